#ifndef TRACKER_TEST_PNG_FILE_H
#define TRACKER_TEST_PNG_FILE_H

#include <SupportDefs.h>

#include <functional>
#include <string>

// Writes a PNG picture whose pixel (x, y) is `pixel(x, y)` as 0xAARRGGBB;
// false when it cannot be written.
bool WritePng(const std::string& hostPath, int32 width, int32 height,
	const std::function<uint32(int32 x, int32 y)>& pixel);

#endif
