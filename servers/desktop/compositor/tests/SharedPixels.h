#ifndef DESKTOP_TEST_SHARED_PIXELS_H
#define DESKTOP_TEST_SHARED_PIXELS_H

#include <SupportDefs.h>

// A client's side of a window buffer: sealed shared memory holding B_RGB32
// pixels, filled with one colour.
class SharedPixels {
public:
	SharedPixels(int32 width, int32 height, uint32 color);
	~SharedPixels();

	SharedPixels(const SharedPixels&) = delete;
	SharedPixels& operator=(const SharedPixels&) = delete;

	// A new descriptor of the memory, for the server to take.
	int Duplicate() const;
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	int32 BytesPerRow() const { return fWidth * 4; }
	void Fill(uint32 color);
	void Set(int32 x, int32 y, uint32 color) { fPixels[y * fWidth + x] = color; }

private:
	int fFd;
	int32 fWidth;
	int32 fHeight;
	uint32* fPixels;
};

#endif
