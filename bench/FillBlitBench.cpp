// A full 1024x768 screen: filling it and blitting a window-sized picture
// over it through the painter (the compositor's budget for a frame is
// 2 ms), beside a plain memcpy of the screen's bytes.
#include <Bitmap.h>
#include <Painter.h>
#include <PixelBuffer.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchClock.h"

// Each timed step works on a whole 1024x768 screen at four bytes per pixel, 3,145,728 bytes in
// all. The painter keeps its mode and colour between calls, so a step that depends on one sets it
// itself.
int
main()
{
	const int32 width = 1024, height = 768;
	kit::PixelBuffer screen(width, height);
	kit::Painter painter(&screen);
	std::unique_ptr<BBitmap> window(new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGB32));
	std::unique_ptr<BBitmap> overlay(new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGBA32));
	uint32* bits = (uint32*)window->Bits();
	uint32* overlayBits = (uint32*)overlay->Bits();
	for (int32 i = 0; i < width * height; i++) {
		// The product wraps at 32 bits and the shift leaves its top 24 bits as the colour under an
		// opaque alpha: i = 1 gives 0xff9e3779.
		bits[i] = 0xff000000u | (uint32)(i * 2654435761u >> 8);
		// Odd pixels are half-transparent red and even ones fully transparent, so the blend meets
		// both cases in turn along each row.
		overlayBits[i] = (i & 1) ? 0x80ff0000u : 0;
	}
	// The vector zeroes its bytes here, so its memory has been touched before the copy is timed.
	std::vector<uint8> target((size_t)width * height * 4);

	const int rounds = 50;
	double fill = BestMilliseconds(rounds, [&]() {
		painter.SetHighColor(make_color(51, 102, 152));
		painter.FillRect(screen.Bounds());
	});
	double fillBlit = BestMilliseconds(rounds, [&]() {
		painter.SetDrawingMode(B_OP_COPY);
		painter.SetHighColor(make_color(51, 102, 152));
		painter.FillRect(screen.Bounds());
		painter.DrawBitmap(window.get(), B_ORIGIN);
	});
	// The screen is not refilled between rounds, so each round blends over the result of the one
	// before.
	double alphaBlit = BestMilliseconds(rounds, [&]() {
		painter.SetDrawingMode(B_OP_ALPHA);
		painter.DrawBitmap(overlay.get(), B_ORIGIN);
	});
	double copy = BestMilliseconds(rounds, [&]() {
		memcpy(target.data(), screen.Bits(), target.size());
	});

	printf("screen 1024x768 (%zu bytes)\n", target.size());
	printf("  fill:                              %6.3f ms\n", fill);
	printf("  fill + blit of a full-screen copy: %6.3f ms\n", fillBlit);
	printf("  alpha blend of a full-screen RGBA: %6.3f ms\n", alphaBlit);
	printf("  memcpy of the screen:              %6.3f ms\n", copy);
	return 0;
}
