#ifndef TEST_PICTURES_H
#define TEST_PICTURES_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <string>
#include <vector>

class BBitmap;
class BView;

// Pixels as 0xRRGGBB, row by row.
struct Pixels {
	int32 width = 0;
	int32 height = 0;
	std::vector<uint32> rgb;

	uint32 At(int32 x, int32 y) const { return rgb[(size_t)y * width + x]; }
};

// What `view` draws (the view is taken), alone at its frame's size in a
// window that is never shown.
Pixels Render(BView* view);
// A part of a B_RGB32 picture (the screen), in its coordinates.
Pixels Cut(const BBitmap* picture, BRect area);
// How many pixels differ; every pixel when the sizes differ.
int32 Differences(const Pixels& a, const Pixels& b);

// Writes a B_RGB32 picture (which is taken) as a JPEG file at a host path.
bool WriteJpeg(const std::string& hostPath, BBitmap* picture);
// A picture of four flat quarters (top left, top right, bottom left,
// bottom right), written as a JPEG file at a host path.
bool WriteQuartersJpeg(const std::string& hostPath, int32 width, int32 height,
	const rgb_color quarters[4]);

// Colours that differ by at most `tolerance` in each component.
bool Near(uint32 a, uint32 b, int tolerance = 12);
uint32 Rgb(rgb_color color);

#endif
