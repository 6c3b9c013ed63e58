/*
 * Looks a picture up by path and loads it on a miss; a failed load is stored as null, so it is not
 * tried again.
 */
#include "PictureCache.h"

#include <TranslationUtils.h>

namespace tracker {

std::shared_ptr<BBitmap>
PictureCache::Get(const std::string& path)
{
	auto found = fPictures.find(path);
	if (found != fPictures.end())
		return found->second;
	std::shared_ptr<BBitmap> picture(BTranslationUtils::GetBitmap(path.c_str()));
	if (picture && picture->InitCheck() != B_OK)
		picture.reset();
	fPictures[path] = picture;
	return picture;
}

}	// namespace tracker
