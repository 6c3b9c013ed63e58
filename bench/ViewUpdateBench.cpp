// The window's update cycle: a whole 450x500 window laid out like the main
// window (a picture at natural size, a picture scaled into the preview,
// lines of text, buttons), a button-sized part of it, and a 400x150 view of
// text lines scrolled by one pixel, each beside a plain memcpy of the same
// pixels in the same run. The window is off screen, so only the kit's own
// work is measured. Prints the median and the fastest of many runs.

#include <Bitmap.h>
#include <View.h>
#include <Window.h>

#include <OffscreenLink.h>
#include <WindowAccess.h>
#include <WindowLink.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "BenchClock.h"

namespace {

const int kRuns = 300;

void
Measure(const char* what, const std::function<void()>& run)
{
	std::vector<double> times = SortedMilliseconds(kRuns, run);
	printf("%-52s median %7.3f ms   fastest %7.3f ms\n", what, times[times.size() / 2],
		times.front());
}

BBitmap*
Picture(int32 width, int32 height)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	for (int32 y = 0; y < height; y++) {
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + y * bitmap->BytesPerRow());
		for (int32 x = 0; x < width; x++)
			row[x] = 0xff000000 | ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | 0x40;
	}
	return bitmap;
}

// Draws text lines 16 pixels apart, only those the update reaches.
class LinesView : public BView {
public:
	LinesView(BRect frame, const char* name, int32 lines)
		:
		BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW),
		fLines(lines)
	{
	}

	void Draw(BRect update) override
	{
		int32 first = std::max((int32)0, (int32)(update.top / 16));
		int32 last = std::min(fLines - 1, (int32)(update.bottom / 16) + 1);
		for (int32 i = first; i <= last; i++)
			DrawString("The quick brown fox jumps over the lazy dog", BPoint(4, 13 + i * 16));
	}

private:
	int32 fLines;
};

class PictureView : public BView {
public:
	PictureView(BRect frame, BBitmap* picture, bool scaled)
		:
		BView(frame, "picture", B_FOLLOW_NONE, B_WILL_DRAW),
		fPicture(picture),
		fScaled(scaled)
	{
	}

	void Draw(BRect) override
	{
		if (fScaled)
			DrawBitmap(fPicture, Bounds());
		else
			DrawBitmap(fPicture, BPoint(90, 0));
		StrokeRect(Bounds(), B_SOLID_LOW);
	}

private:
	BBitmap* fPicture;
	bool fScaled;
};

class ButtonView : public BView {
public:
	ButtonView(BRect frame, const char* label)
		:
		BView(frame, label, B_FOLLOW_NONE, B_WILL_DRAW),
		fLabel(label)
	{
		SetViewColor(make_color(216, 216, 216));
	}

	void Draw(BRect) override
	{
		SetHighColor(make_color(96, 96, 96));
		StrokeRect(Bounds());
		SetHighColor(make_color(0, 0, 0));
		DrawString(fLabel, BPoint(12, 19));
	}

private:
	const char* fLabel;
};

}	// namespace

int
main()
{
	kit::SetWindowLinkFactory([](BWindow* window) {
		return std::make_unique<kit::OffscreenLink>(window);
	});
	std::unique_ptr<BBitmap> logo(Picture(270, 170));
	std::unique_ptr<BBitmap> preview(Picture(640, 480));

	BWindow* window = new BWindow(BRect(0, 0, 450, 500), "bench", B_TITLED_WINDOW, 0);
	BView* main = new PictureView(window->Bounds(), logo.get(), false);
	main->SetViewColor(make_color(0, 0, 0));
	window->AddChild(main);
	main->AddChild(new LinesView(BRect(10, 180, 155, 455), "list", 17));
	main->AddChild(new ButtonView(BRect(10, 465, 140, 495), "Activate the Theme"));
	main->AddChild(new ButtonView(BRect(160, 465, 290, 495), "Save current Theme"));
	BView* revert = new ButtonView(BRect(310, 465, 440, 495), "Revert");
	main->AddChild(revert);
	main->AddChild(new LinesView(BRect(200, 345, 420, 455), "description", 7));
	window->AddChild(new PictureView(BRect(210, 180, 423, 340), preview.get(), true));
	kit::WindowAccess::DrawPending(window);

	const kit::PixelBuffer& pixels = kit::WindowAccess::Buffer(window);
	std::vector<uint32> copy((size_t)pixels.Width() * pixels.Height());
	Measure("memcpy of the 451x501 window", [&] {
		memcpy(copy.data(), pixels.Bits(), copy.size() * 4);
	});
	Measure("update of the whole 451x501 window", [&] {
		window->FindView("picture")->Invalidate();
		main->Invalidate();
		kit::WindowAccess::DrawPending(window);
	});
	Measure("update of one 131x31 button", [&] {
		revert->Invalidate();
		kit::WindowAccess::DrawPending(window);
	});
	window->Quit();

	BWindow* about = new BWindow(BRect(0, 0, 399, 149), "scroll", B_TITLED_WINDOW, 0);
	BView* credits = new LinesView(about->Bounds(), "credits", 1 << 20);
	credits->SetViewColor(make_color(0, 0, 0));
	credits->SetHighColor(make_color(0, 255, 0));
	about->AddChild(credits);
	kit::WindowAccess::DrawPending(about);
	const kit::PixelBuffer& aboutPixels = kit::WindowAccess::Buffer(about);
	std::vector<uint32> aboutCopy((size_t)aboutPixels.Width() * aboutPixels.Height());
	Measure("memcpy of the 400x150 view", [&] {
		memcpy(aboutCopy.data(), aboutPixels.Bits(), aboutCopy.size() * 4);
	});
	Measure("400x150 view of text scrolled by one pixel, drawn", [&] {
		credits->ScrollBy(0, 1);
		kit::WindowAccess::DrawPending(about);
	});
	about->Quit();
	return 0;
}
