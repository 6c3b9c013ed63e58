#ifndef TRACKER_PICTURE_CACHE_H
#define TRACKER_PICTURE_CACHE_H

#include <Bitmap.h>

#include <map>
#include <memory>
#include <string>

namespace tracker {

// The background pictures, each read once (through the translation kit,
// whatever its format) the first time a workspace shows it. A picture that
// cannot be read is remembered as missing.
class PictureCache {
public:
	std::shared_ptr<BBitmap> Get(const std::string& path);

private:
	std::map<std::string, std::shared_ptr<BBitmap>> fPictures;
};

}	// namespace tracker

#endif
