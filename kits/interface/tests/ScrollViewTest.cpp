#include <AppDefs.h>
#include <ListView.h>
#include <Message.h>
#include <ScrollView.h>

#include <ControlLook.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

using namespace kit::look;

namespace {

class ScrollViewTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	MessageLog fLog;
};

// A view with contents of a given height, as a bar's target.
class TallView : public BView {
public:
	TallView(BRect frame)
		:
		BView(frame, "tall", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
};

}	// namespace


TEST_F(ScrollViewTest, TheFrameGrowsAroundTheTargetByBorderAndBars)
{
	struct Case {
		border_style border;
		bool horizontal;
		bool vertical;
		BRect frame;
	};
	// Around a target at (10, 180, 155, 455).
	const Case cases[] = {
		{ B_FANCY_BORDER, false, true, BRect(8, 178, 171, 457) },
		{ B_PLAIN_BORDER, false, true, BRect(9, 179, 170, 456) },
		{ B_NO_BORDER, false, true, BRect(10, 180, 169, 455) },
		{ B_FANCY_BORDER, true, false, BRect(8, 178, 157, 471) },
		{ B_FANCY_BORDER, true, true, BRect(8, 178, 171, 471) },
		{ B_PLAIN_BORDER, false, false, BRect(9, 179, 156, 456) },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.border << " " << c.horizontal << c.vertical);
		BView* target = new BView(BRect(10, 180, 155, 455), "target", B_FOLLOW_NONE, 0);
		BScrollView scroller("scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, c.horizontal,
			c.vertical, c.border);
		EXPECT_EQ(c.frame, scroller.Frame());
		float size = BorderSize(c.border);
		EXPECT_EQ(BRect(size, size, size + 145, size + 275), target->Frame());
		EXPECT_EQ(BPoint(10, 180), scroller.ConvertToParent(target->Frame().LeftTop()));
		EXPECT_EQ(&scroller, target->Parent());
		EXPECT_EQ(c.vertical, scroller.ScrollBar(B_VERTICAL) != NULL);
		EXPECT_EQ(c.horizontal, scroller.ScrollBar(B_HORIZONTAL) != NULL);
		if (BScrollBar* bar = scroller.ScrollBar(B_VERTICAL)) {
			EXPECT_EQ(BRect(size + 146, size, size + 145 + B_V_SCROLL_BAR_WIDTH, size + 275),
				bar->Frame());
			EXPECT_EQ(bar, target->ScrollBar(B_VERTICAL));
			EXPECT_EQ(target, bar->Target());
		}
		if (BScrollBar* bar = scroller.ScrollBar(B_HORIZONTAL)) {
			EXPECT_EQ(BRect(size, size + 276, size + 145, size + 275 + B_H_SCROLL_BAR_HEIGHT),
				bar->Frame());
		}
	}
}

TEST_F(ScrollViewTest, BordersAreDrawnAtTheEdgeAndShowTheFocus)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 299, 299), &fLog));
	BListView* list = new BListView(BRect(20, 20, 99, 99), "list");
	BScrollView* fancy = new BScrollView("fancy", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0,
		false, true, B_FANCY_BORDER);
	BView* text = new BView(BRect(130, 20, 179, 99), "text", B_FOLLOW_NONE, B_WILL_DRAW);
	BScrollView* plain = new BScrollView("plain", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0,
		false, false, B_PLAIN_BORDER);
	window->Lock();
	window->AddChild(fancy);
	window->AddChild(plain);
	window->Unlock();
	Settle(window.Get());

	auto pixels = [&]() {
		window->Lock();
		std::vector<uint32> seen = { PixelAt(window.Get(), 18, 50), PixelAt(window.Get(), 19, 50),
			PixelAt(window.Get(), 50, 19), PixelAt(window.Get(), 50, 101),
			PixelAt(window.Get(), 129, 50), PixelAt(window.Get(), 180, 50),
			PixelAt(window.Get(), 20, 50) };
		window->Unlock();
		return seen;
	};
	// Outer line sunken (shadow top-left, shine bottom-right), the inner
	// line dark; the plain border one dark line; the list inside is white.
	EXPECT_EQ((std::vector<uint32>{ Rgb(kShadow), Rgb(kDarkShadow), Rgb(kDarkShadow),
		Rgb(kShine), Rgb(kDarkShadow), Rgb(kDarkShadow), 0xffffff }), pixels());

	window->Lock();
	list->MakeFocus();
	window->Unlock();
	Settle(window.Get());
	EXPECT_EQ((std::vector<uint32>{ Rgb(kShadow), Rgb(kNavigation), Rgb(kNavigation),
		Rgb(kShine), Rgb(kDarkShadow), Rgb(kDarkShadow), 0xffffff }), pixels());
	window->Lock();
	list->MakeFocus(false);
	window->Unlock();
	Settle(window.Get());
	EXPECT_EQ(Rgb(kDarkShadow), pixels()[1]);
}

TEST_F(ScrollViewTest, TheBarDragsStepsPagesAndTakesTheWheel)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 299, 299), &fLog));
	TallView* target = new TallView(BRect(10, 10, 109, 109));
	BScrollView* scroller = new BScrollView("scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0,
		false, true, B_NO_BORDER);
	BScrollBar* bar = scroller->ScrollBar(B_VERTICAL);
	window->Lock();
	window->AddChild(scroller);
	// 1000 pixels of content in a 100-pixel view: a thumb of a tenth of
	// the track.
	bar->SetRange(0, 900);
	bar->SetProportion(0.1f);
	bar->SetSteps(10, 90);
	BRect barFrame = bar->ConvertToParent(bar->Bounds());
	barFrame = scroller->ConvertToParent(barFrame);
	window->Unlock();
	float x = (barFrame.left + barFrame.right) / 2;
	// The track runs from 14 below the top to 14 above the bottom: 72
	// pixels, with a thumb no shorter than the arrows: 58 pixels of room.
	float trackTop = barFrame.top + 14;

	auto top = [&]() {
		window->Lock();
		float value = target->Bounds().top;
		EXPECT_EQ(value, bar->Value());
		window->Unlock();
		return value;
	};
	PostClick(window.Get(), BPoint(x, barFrame.bottom - 3));
	Settle(window.Get());
	EXPECT_EQ(10, top());
	PostClick(window.Get(), BPoint(x, barFrame.top + 3));
	Settle(window.Get());
	EXPECT_EQ(0, top());
	PostClick(window.Get(), BPoint(x, trackTop + 40));
	Settle(window.Get());
	EXPECT_EQ(90, top());

	// The thumb at the top, taken and dragged down by half the room.
	window->Lock();
	bar->SetValue(0);
	window->Unlock();
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(x, trackTop + 3), B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_MOVED, BPoint(x, trackTop + 3 + 29), B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_UP, BPoint(x, trackTop + 3 + 29), 0);
	Settle(window.Get());
	EXPECT_EQ(450, top());
	// Dragged far past the end: held at the maximum.
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(x, trackTop + 36), B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_MOVED, BPoint(x, trackTop + 500), B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_UP, BPoint(x, trackTop + 500), 0);
	Settle(window.Get());
	EXPECT_EQ(900, top());

	// The wheel over the target: three small steps a notch.
	BMessage wheel(B_MOUSE_WHEEL_CHANGED);
	wheel.AddFloat("be:wheel_delta_x", 0);
	wheel.AddFloat("be:wheel_delta_y", -2);
	PostPointer(window.Get(), B_MOUSE_MOVED, BPoint(50, 50), 0);
	window->PostMessage(&wheel);
	Settle(window.Get());
	EXPECT_EQ(840, top());

	// The target scrolled by itself moves the bar.
	window->Lock();
	target->ScrollTo(0, 123);
	EXPECT_EQ(123, bar->Value());
	// A shorter range brings the target back within it.
	bar->SetRange(0, 50);
	EXPECT_EQ(50, target->Bounds().top);
	window->Unlock();
}
