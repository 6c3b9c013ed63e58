#ifndef TOOLS_ICON_PICTURE_H
#define TOOLS_ICON_PICTURE_H

#include <Bitmap.h>

#include <memory>
#include <string>
#include <vector>

// Pictures that the project's tools read from PNG source files.

struct RgbaPicture {
	int width = 0;
	int height = 0;
	std::vector<uint8> pixels;	// red, green, blue, alpha; row after row
};

// Decodes a PNG file; false with a one-line reason on failure.
bool ReadPng(const std::string& path, RgbaPicture* picture, std::string* error);

// A PNG icon as a B_CMAP8 bitmap in the system palette, converted by the
// interface kit (BBitmap::ImportBits); pixels less than half opaque become
// the transparent index. The picture must be `size` pixels square (32 or
// 16). Null with a reason on failure.
std::unique_ptr<BBitmap> ReadIcon(const std::string& path, int size, std::string* error);

#endif
