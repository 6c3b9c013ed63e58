#ifndef MKTHEME_JPEG_ENCODER_H
#define MKTHEME_JPEG_ENCODER_H

#include "IconPicture.h"

#include <vector>

// Encodes a picture as a baseline JPEG at the given quality (libjpeg);
// transparent parts come out black. False when libjpeg fails.
bool EncodeJpeg(const RgbaPicture& picture, int quality, std::vector<uint8>* jpeg);

#endif
