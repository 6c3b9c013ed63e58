#ifndef _TRANSLATOR_ROSTER_H
#define _TRANSLATOR_ROSTER_H

#include <DataIO.h>
#include <TranslationDefs.h>
#include <TranslatorFormats.h>

class BMessage;

// The translators of the system. Built in here: JPEG (read and write),
// PNG, BMP and GIF (read), each to and from the bitmap stream format.
class BTranslatorRoster {
public:
	BTranslatorRoster();
	virtual ~BTranslatorRoster();

	static BTranslatorRoster* Default();

	// Finds the translator for the stream's content (its name plays no
	// part) that gives `wantType`, or any type when it is 0. The stream's
	// position is left where it was.
	status_t Identify(BPositionIO* source, BMessage* ioExtension, translator_info* _info,
		uint32 hintType = 0, const char* hintMIME = NULL, uint32 wantType = 0);
	// The same, as a new[] array of one entry that the caller deletes.
	status_t GetTranslators(BPositionIO* source, BMessage* ioExtension,
		translator_info** _info, int32* _numInfo, uint32 hintType = 0,
		const char* hintMIME = NULL, uint32 wantType = 0);
	status_t GetAllTranslators(translator_id** _list, int32* _count);
	status_t GetTranslatorInfo(translator_id translator, const char** _name,
		const char** _info, int32* _version);
	status_t GetInputFormats(translator_id translator, const translation_format** _formats,
		int32* _numFormats);
	status_t GetOutputFormats(translator_id translator, const translation_format** _formats,
		int32* _numFormats);

	// Translates the source from its position on into `destination` as
	// `wantOutType`: a picture into the bitmap stream format, or a bitmap
	// stream into JPEG (quality 90). With no `info` the roster identifies
	// the source first.
	status_t Translate(BPositionIO* source, const translator_info* info,
		BMessage* ioExtension, BPositionIO* destination, uint32 wantOutType,
		uint32 hintType = 0, const char* hintMIME = NULL);
	status_t Translate(translator_id translator, BPositionIO* source, BMessage* ioExtension,
		BPositionIO* destination, uint32 wantOutType);
};

#endif
