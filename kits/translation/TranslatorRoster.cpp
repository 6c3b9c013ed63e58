/*
 * Identifies pictures by their first bytes and translates them through a fixed table of built-in
 * translators. Requests look at the stream with PeekType and then pick the first table entry that
 * reads the found type and writes the wanted one. Translate goes on to decode a picture into the
 * bitmap stream format, or to encode a bitmap stream as JPEG. The roster object holds no state of
 * its own: the table is a constant built on first use, and the format pointers handed out point
 * into it.
 */
#include <TranslatorRoster.h>

#include <Bitmap.h>
#include <BitmapStream.h>
#include <BitsFormat.h>
#include <JpegCodec.h>
#include <PictureReader.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The arrays have room for two formats, but only the first inputCount or outputCount entries are
// filled in; loops must stop there.
struct BuiltIn {
	translator_id id;
	const char* name;
	const char* info;
	translation_format input[2];
	int32 inputCount;
	translation_format output[2];
	int32 outputCount;
};

const translation_format kBits = { B_TRANSLATOR_BITMAP, B_TRANSLATOR_BITMAP, 0.4f, 0.4f,
	"image/x-be-bitmap", "Be Bitmap Format" };

// The empty strings zero both arrays, and copying at most one byte less than their size keeps the
// last zero, so a long name is cut but still terminated.
translation_format
Format(uint32 type, const char* mime, const char* name)
{
	translation_format format = { type, B_TRANSLATOR_BITMAP, 0.8f, 0.8f, "", "" };
	strncpy(format.MIME, mime, sizeof(format.MIME) - 1);
	strncpy(format.name, name, sizeof(format.name) - 1);
	return format;
}

// The vector is never changed after it is built, so pointers to its entries stay valid until the
// program ends. The order matters, because FindFor returns the first match.
const std::vector<BuiltIn>&
Translators()
{
	static const std::vector<BuiltIn> sTranslators = {
		{ 1, "JPEG images", "Reads and writes JPEG pictures.",
			{ Format(B_JPEG_FORMAT, "image/jpeg", "JPEG image"), kBits }, 2,
			{ Format(B_JPEG_FORMAT, "image/jpeg", "JPEG image"), kBits }, 2 },
		{ 2, "PNG images", "Reads PNG pictures.",
			{ Format(B_PNG_FORMAT, "image/png", "PNG image") }, 1, { kBits }, 1 },
		{ 3, "BMP images", "Reads BMP pictures.",
			{ Format(B_BMP_FORMAT, "image/bmp", "BMP image") }, 1, { kBits }, 1 },
		{ 4, "GIF images", "Reads GIF pictures.",
			{ Format(B_GIF_FORMAT, "image/gif", "GIF image") }, 1, { kBits }, 1 },
	};
	return sTranslators;
}

const BuiltIn*
Find(translator_id id)
{
	for (const BuiltIn& translator : Translators()) {
		if (translator.id == id)
			return &translator;
	}
	return NULL;
}

// The translator that reads `type` and, when asked, writes `wanted`.
const BuiltIn*
FindFor(uint32 type, uint32 wanted)
{
	// JPEG data with `bits` wanted gives entry 1. PNG data with JPEG wanted gives NULL, since the
	// entry that reads PNG writes only `bits`.
	for (const BuiltIn& translator : Translators()) {
		bool reads = false, writes = wanted == 0;
		for (int32 i = 0; i < translator.inputCount; i++)
			reads = reads || translator.input[i].type == type;
		for (int32 i = 0; i < translator.outputCount; i++)
			writes = writes || translator.output[i].type == wanted;
		if (reads && writes)
			return &translator;
	}
	return NULL;
}

// Reads at the current position without moving it, so a later translation starts at the same byte.
// An empty or failing stream gives 0, the same as unknown content; a short one is judged by the
// bytes it has.
uint32
PeekType(BPositionIO* source)
{
	uint8 head[kit::kBitsHeaderSize];
	off_t position = source->Position();
	ssize_t got = source->ReadAt(position, head, sizeof(head));
	if (got <= 0)
		return 0;
	return kit::IdentifyPicture(head, (size_t)got);
}

void
FillInfo(const BuiltIn& translator, uint32 type, translator_info* info)
{
	// Zeroing first terminates both strings, as the copies below leave the last byte alone.
	memset(info, 0, sizeof(*info));
	info->type = type;
	info->translator = translator.id;
	info->group = B_TRANSLATOR_BITMAP;
	for (int32 i = 0; i < translator.inputCount; i++) {
		const translation_format& format = translator.input[i];
		if (format.type != type)
			continue;
		info->quality = format.quality;
		info->capability = format.capability;
		strncpy(info->name, format.name, sizeof(info->name) - 1);
		strncpy(info->MIME, format.MIME, sizeof(info->MIME) - 1);
	}
}

}	// namespace


BTranslatorRoster::BTranslatorRoster() = default;
BTranslatorRoster::~BTranslatorRoster() = default;

// The one shared roster, created on the first call; callers must not delete it.
BTranslatorRoster*
BTranslatorRoster::Default()
{
	static BTranslatorRoster sDefault;
	return &sDefault;
}

// Only the content and wantType decide; the extension and both hints are ignored. On failure
// *_info is left untouched.
status_t
BTranslatorRoster::Identify(BPositionIO* source, BMessage*, translator_info* _info, uint32,
	const char*, uint32 wantType)
{
	if (source == NULL || _info == NULL)
		return B_BAD_VALUE;
	uint32 type = PeekType(source);
	// A bitmap stream is only worth translating into something else.
	uint32 wanted = wantType;
	if (wantType == 0 && type == B_TRANSLATOR_BITMAP)
		wanted = B_JPEG_FORMAT;
	const BuiltIn* translator = type != 0 ? FindFor(type, wanted) : NULL;
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	FillInfo(*translator, type, _info);
	return B_OK;
}

// The array is allocated only after Identify succeeds, so on an error the outputs are unchanged
// and there is nothing to delete.
status_t
BTranslatorRoster::GetTranslators(BPositionIO* source, BMessage* ioExtension,
	translator_info** _info, int32* _numInfo, uint32 hintType, const char* hintMIME,
	uint32 wantType)
{
	if (_info == NULL || _numInfo == NULL)
		return B_BAD_VALUE;
	translator_info info;
	status_t status = Identify(source, ioExtension, &info, hintType, hintMIME, wantType);
	if (status != B_OK)
		return status;
	*_info = new translator_info[1];
	(*_info)[0] = info;
	*_numInfo = 1;
	return B_OK;
}

// The caller gets a new[] array of ids, in table order, and must delete[] it.
status_t
BTranslatorRoster::GetAllTranslators(translator_id** _list, int32* _count)
{
	if (_list == NULL || _count == NULL)
		return B_BAD_VALUE;
	const std::vector<BuiltIn>& translators = Translators();
	*_list = new translator_id[translators.size()];
	for (size_t i = 0; i < translators.size(); i++)
		(*_list)[i] = translators[i].id;
	*_count = (int32)translators.size();
	return B_OK;
}

// Each output may be NULL when it isn't wanted. The strings belong to the table and must not be
// freed.
status_t
BTranslatorRoster::GetTranslatorInfo(translator_id id, const char** _name, const char** _info,
	int32* _version)
{
	const BuiltIn* translator = Find(id);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (_name != NULL)
		*_name = translator->name;
	if (_info != NULL)
		*_info = translator->info;
	if (_version != NULL)
		*_version = 100;
	return B_OK;
}

// Hands out a pointer into the table, valid for *_numFormats entries and not to be freed. An
// unknown id is reported before NULL outputs are.
status_t
BTranslatorRoster::GetInputFormats(translator_id id, const translation_format** _formats,
	int32* _numFormats)
{
	const BuiltIn* translator = Find(id);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (_formats == NULL || _numFormats == NULL)
		return B_BAD_VALUE;
	*_formats = translator->input;
	*_numFormats = translator->inputCount;
	return B_OK;
}

status_t
BTranslatorRoster::GetOutputFormats(translator_id id, const translation_format** _formats,
	int32* _numFormats)
{
	const BuiltIn* translator = Find(id);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (_formats == NULL || _numFormats == NULL)
		return B_BAD_VALUE;
	*_formats = translator->output;
	*_numFormats = translator->outputCount;
	return B_OK;
}

status_t
BTranslatorRoster::Translate(BPositionIO* source, const translator_info* info,
	BMessage* ioExtension, BPositionIO* destination, uint32 wantOutType, uint32 hintType,
	const char* hintMIME)
{
	if (source == NULL || destination == NULL)
		return B_BAD_VALUE;
	translator_info found;
	// A given info supplies only its translator id; the overload below looks at the stream's type
	// again.
	if (info == NULL) {
		status_t status = Identify(source, ioExtension, &found, hintType, hintMIME,
			wantOutType);
		if (status != B_OK)
			return status;
		info = &found;
	}
	return Translate(info->translator, source, ioExtension, destination, wantOutType);
}

status_t
BTranslatorRoster::Translate(translator_id id, BPositionIO* source, BMessage*,
	BPositionIO* destination, uint32 wantOutType)
{
	if (source == NULL || destination == NULL)
		return B_BAD_VALUE;
	uint32 type = PeekType(source);
	const BuiltIn* translator = Find(id);
	// The id must be the very entry FindFor would choose. PNG data with id 1 is refused, because
	// the search yields entry 2.
	if (translator == NULL || type == 0 || FindFor(type, wantOutType) != translator)
		return B_NO_TRANSLATOR;

	if (type == B_TRANSLATOR_BITMAP) {
		// Entry 1 lists `bits` as both input and output, so a request for `bits`, or for 0, passes
		// the search above and has to be stopped here.
		if (wantOutType != B_JPEG_FORMAT)
			return B_NO_TRANSLATOR;
		// A bitmap stream lends its bitmap; any other stream is read.
		BBitmapStream* stream = dynamic_cast<BBitmapStream*>(source);
		// The whole bitmap stands for the stream only when reading would begin at its header,
		// hence the test for position 0.
		if (stream != NULL && stream->Position() == 0 && stream->Bitmap() != NULL)
			return kit::EncodeJpeg(stream->Bitmap(), destination, 90);
		status_t status;
		std::unique_ptr<BBitmap> bitmap(kit::ReadBitsStream(source, &status));
		if (bitmap == NULL)
			return status;
		return kit::EncodeJpeg(bitmap.get(), destination, 90);
	}

	// JPEG to JPEG passes the search, as entry 1 lists it on both sides, but only the bitmap
	// stream format is written from here on.
	if (wantOutType != B_TRANSLATOR_BITMAP && wantOutType != 0)
		return B_NO_TRANSLATOR;
	status_t status;
	std::unique_ptr<BBitmap> bitmap(kit::ReadPicture(source, 0, 0, &status));
	if (bitmap == NULL)
		return status;
	return kit::WriteBitsStream(bitmap.get(), destination);
}
