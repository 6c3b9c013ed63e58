#ifndef KIT_SHARED_PIXELS_H
#define KIT_SHARED_PIXELS_H

#include <SupportDefs.h>

namespace kit {

// B_RGB32 pixels in an anonymous memory file, so that the desktop server
// can map them: a window's content. The file is sealed against shrinking,
// which the server requires before it maps a client's memory.
class SharedPixels {
public:
	SharedPixels() = default;
	~SharedPixels();

	SharedPixels(const SharedPixels&) = delete;
	SharedPixels& operator=(const SharedPixels&) = delete;

	// Replaces what was held; the new pixels are white.
	status_t Allocate(int32 width, int32 height);
	void Unset();
	void Swap(SharedPixels& other);

	bool IsValid() const { return fBits != NULL; }
	int FileDescriptor() const { return fFD; }
	uint32* Bits() const { return fBits; }
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	int32 BytesPerRow() const { return fWidth * 4; }

private:
	int fFD = -1;
	uint32* fBits = NULL;
	size_t fSize = 0;
	int32 fWidth = 0;
	int32 fHeight = 0;
};

}	// namespace kit

#endif
