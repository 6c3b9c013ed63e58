#include <TranslationUtils.h>

#include <Bitmap.h>
#include <File.h>
#include <PictureReader.h>

BBitmap*
BTranslationUtils::GetBitmap(const char* name, BTranslatorRoster* roster)
{
	return GetBitmapFile(name, roster);
}

BBitmap*
BTranslationUtils::GetBitmapFile(const char* name, BTranslatorRoster* roster)
{
	if (name == NULL)
		return NULL;
	BFile file(name, B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return NULL;
	return GetBitmap(&file, roster);
}

BBitmap*
BTranslationUtils::GetBitmap(BPositionIO* stream, BTranslatorRoster*)
{
	// The built-in translators are the only ones, so any roster reads as
	// the default one does.
	if (stream == NULL)
		return NULL;
	return kit::ReadPicture(stream);
}
