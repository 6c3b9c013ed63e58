#ifndef DESKTOP_TEST_X_WINDOW_PIXELS_H
#define DESKTOP_TEST_X_WINDOW_PIXELS_H

#include <string>
#include <vector>

#include <SupportDefs.h>

// What the shown top-level window of that size on an X display holds, as
// 0xrrggbb pixels; empty when there is no such window (yet).
std::vector<uint32> HostWindowPixels(const std::string& display, int32 width, int32 height);

#endif
