#ifndef COUNTED_BITMAP_H
#define COUNTED_BITMAP_H

#include <Bitmap.h>

// A picture that counts its deletions, to see who releases it and how often.
class CountedBitmap : public BBitmap {
public:
	CountedBitmap(BRect bounds, int* deletions)
		:
		BBitmap(bounds, B_RGBA32),
		fDeletions(deletions)
	{
	}

	~CountedBitmap() override { (*fDeletions)++; }

private:
	int* fDeletions;
};

#endif
