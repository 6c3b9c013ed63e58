// Composing the desktop: a full 1024x768 screen (desktop window, six
// overlapping titled windows with their decor and titles, the cursor) and a
// small damaged square, each beside a plain memcpy of the whole screen in
// the same run. Prints the median and the fastest of many runs.

#include <Compositor.h>
#include <ServerWindow.h>
#include <WindowStack.h>
#include <SharedPixels.h>

#include <Font.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <vector>

#include "BenchClock.h"

namespace {

const int kRuns = 400;
const int32 kWidth = 1024;
const int32 kHeight = 768;

void
Measure(const char* what, const std::function<void()>& run)
{
	// With 400 sorted times the median taken is index 200, the upper of the two middle ones.
	std::vector<double> times = SortedMilliseconds(kRuns, run);
	printf("%-44s median %7.3f ms   fastest %7.3f ms\n", what, times[times.size() / 2],
		times.front());
}

}	// namespace

int
main()
{
	Compositor compositor(kWidth, kHeight);
	WindowStack stack;
	SceneLook look;
	look.desktopColor = make_color(51, 102, 152);
	look.decor = &Decor::ForNumber(0);
	look.colors = { make_color(255, 203, 0), make_color(0, 0, 0), make_color(128, 128, 128),
		make_color(216, 216, 216), make_color(235, 235, 235), make_color(152, 152, 152) };
	BFont font(be_bold_font);
	font.SetSize(12);
	look.titleFont = &font;

	std::vector<std::unique_ptr<SharedPixels>> buffers;
	// Builds one window with its pixels and puts it in the stack. The number passed first is the
	// count of buffers so far plus one, so the desktop gets 1 and the six titled windows get 2 to
	// 7. The pixels stay in `buffers` until the program ends.
	auto add = [&](BRect frame, DecorLook decorLook, WindowLayer layer, const char* title) {
		auto window = std::make_unique<ServerWindow>(buffers.size() + 1, 1, 1, 0);
		window->SetFrame(frame);
		window->SetLook(decorLook);
		window->SetLayer(layer);
		window->SetTitle(title);
		window->SetTitleWidth((int32)font.StringWidth(title));
		window->SetHidden(false);
		// BRect edges are inclusive, so a frame from 0 to 1023 needs 1024 pixels. Each window is
		// filled with a darker grey than the one before, from 0xe0e0e0 down to 0x808080 for the
		// seventh.
		auto pixels = std::make_unique<SharedPixels>(frame.IntegerWidth() + 1,
			frame.IntegerHeight() + 1, 0xe0e0e0 - buffers.size() * 0x101010);
		std::unique_ptr<WindowBuffer> buffer;
		WindowBuffer::Map(pixels->Duplicate(), pixels->Width(), pixels->Height(),
			pixels->BytesPerRow(), &buffer);
		window->SetBuffer(std::move(buffer));
		// Comes after the frame, look and title width are set, so that the layout is made from the
		// final values.
		window->UpdateLayout(*look.decor);
		buffers.push_back(std::move(pixels));
		stack.Add(std::move(window));
	};
	add(BRect(0, 0, kWidth - 1, kHeight - 1), kDecorNone, kDesktopLayer, "Desktop");
	const char* titles[] = { "Dravell", "Tracker", "The Window", "Terminal", "Preview", "Notes" };
	// Each window is 450 by 300 and lies 110 right of and 70 below the one before. The last spans
	// 610 to 1059, so it runs past the screen's right edge at 1023.
	for (int i = 0; i < 6; i++) {
		add(BRect(60 + i * 110, 60 + i * 70, 60 + i * 110 + 449, 60 + i * 70 + 299),
			kDecorTitled, kNormalLayer, titles[i]);
	}
	compositor.SetCursor(500, 400, NULL);
	// The number given to the last window added, "Notes".
	look.activeWindow = 7;
	std::vector<ServerWindow*> visible = stack.Visible(0);

	std::vector<uint32> copy((size_t)kWidth * kHeight);
	const uint32* screen = (const uint32*)pixman_image_get_data(compositor.Display());
	Measure("memcpy of the 1024x768 screen", [&] {
		// The vector counts pixels of four bytes: 786,432 of them make 3 MiB.
		memcpy(copy.data(), screen, copy.size() * 4);
	});
	Measure("full compose, 1024x768, 7 windows + cursor", [&] {
		compositor.InvalidateAll();
		compositor.Compose(visible, look, NULL);
	});
	Measure("damaged 64x64 square", [&] {
		// The square lies within the frame of the third titled window, 280 to 729 by 200 to 499,
		// and overlaps the first two as well.
		compositor.Invalidate(MakeBox(300, 300, 364, 364));
		compositor.Compose(visible, look, NULL);
	});
	Measure("cursor moved by one pixel", [&] {
		// Static, so the position carries over between runs. The first run goes from 500 to 501
		// and the next back, so the cursor really moves each time.
		static int32 x = 500;
		x = x == 500 ? 501 : 500;
		compositor.SetCursor(x, 400, NULL);
		compositor.Compose(visible, look, NULL);
	});
	return 0;
}
