/*
 * Turns views and bitmaps into Pixels that tests can compare, and writes bitmaps as JPEG files.
 * Render() and Cut() both drop the alpha byte, so Differences() can compare a drawn reference with
 * a piece of the screen exactly. Near() is the looser check, for colours changed by compression or
 * scaling.
 */
#include "TestPictures.h"

#include <Bitmap.h>
#include <BitmapStream.h>
#include <File.h>
#include <TranslatorFormats.h>
#include <TranslatorRoster.h>
#include <View.h>
#include <Window.h>

#include <WindowAccess.h>

#include <stdlib.h>

Pixels
Render(BView* view)
{
	BRect bounds = view->Bounds();
	view->MoveTo(0, 0);
	BWindow* window = new BWindow(bounds.OffsetToCopy(0, 0), "reference", B_TITLED_WINDOW, 0);
	window->AddChild(view);
	// Makes the window draw now, since it is never shown.
	kit::WindowAccess::DrawPending(window);
	Pixels pixels;
	// A BRect includes both its edges, so 210 to 423 is 213 wide but covers 214 pixels.
	pixels.width = bounds.IntegerWidth() + 1;
	pixels.height = bounds.IntegerHeight() + 1;
	const kit::PixelBuffer& buffer = kit::WindowAccess::Buffer(window);
	for (int32 y = 0; y < pixels.height; y++) {
		for (int32 x = 0; x < pixels.width; x++)
			pixels.rgb.push_back(buffer.PixelAt(x, y) & 0xffffff);
	}
	// Quit() destroys the window, its buffer and the view, so the pixels are copied before.
	window->Quit();
	return pixels;
}

Pixels
Cut(const BBitmap* picture, BRect area)
{
	Pixels pixels;
	pixels.width = area.IntegerWidth() + 1;
	pixels.height = area.IntegerHeight() + 1;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		// Rows are found by bytes, as BytesPerRow() may include padding.
		const uint32* row = (const uint32*)((const uint8*)picture->Bits()
			+ (size_t)y * picture->BytesPerRow());
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++)
			pixels.rgb.push_back(row[x] & 0xffffff);
	}
	return pixels;
}

int32
Differences(const Pixels& a, const Pixels& b)
{
	// Also keeps the loop below from reading past the shorter vector.
	if (a.width != b.width || a.height != b.height)
		return std::max(a.width * a.height, b.width * b.height);
	int32 count = 0;
	for (size_t i = 0; i < a.rgb.size(); i++)
		count += a.rgb[i] != b.rgb[i];
	return count;
}

bool
WriteJpeg(const std::string& hostPath, BBitmap* picture)
{
	BBitmapStream stream(picture);
	BFile file(hostPath.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	status_t status = BTranslatorRoster::Default()->Translate(&stream, NULL, NULL, &file,
		B_JPEG_FORMAT);
	BBitmap* back = NULL;
	// Takes the bitmap back from the stream, which would otherwise delete it as well.
	stream.DetachBitmap(&back);
	delete back;
	return status == B_OK;
}

bool
WriteQuartersJpeg(const std::string& hostPath, int32 width, int32 height,
	const rgb_color quarters[4])
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	for (int32 y = 0; y < height; y++) {
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + (size_t)y * bitmap->BytesPerRow());
		for (int32 x = 0; x < width; x++) {
			// In a 40 by 40 picture, (25, 5) gives 0 + 1, the top right quarter.
			const rgb_color& color = quarters[(y >= height / 2 ? 2 : 0) + (x >= width / 2)];
			row[x] = 0xff000000u | Rgb(color);
		}
	}
	return WriteJpeg(hostPath, bitmap);
}

bool
Near(uint32 a, uint32 b, int tolerance)
{
	for (int shift : { 16, 8, 0 }) {
		// The components become int first, so a negative difference does not wrap around.
		if (abs((int)((a >> shift) & 0xff) - (int)((b >> shift) & 0xff)) > tolerance)
			return false;
	}
	return true;
}

uint32
Rgb(rgb_color color)
{
	return ((uint32)color.red << 16) | ((uint32)color.green << 8) | color.blue;
}
