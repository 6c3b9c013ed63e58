/*
 * Checks how views behave inside windows: resizing, coordinate conversion, tree order, attach and
 * detach hooks, and archiving. The tests build small trees of views, change them through the
 * parent or the window, and compare the resulting frames, points, pixels or hook log with values
 * worked out by hand. HookView turns hook calls into lines of a log that its views share, so the
 * order across several views can be compared as one list. Rectangles include their right and
 * bottom edges, so a width of 99 means 100 pixels.
 */
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <WindowAccess.h>

#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its hooks in a shared log as "name:hook".
class HookView : public BView {
public:
	// The log is borrowed, so it must outlive the views that write to it.
	HookView(const char* name, std::vector<std::string>* log, BRect frame = BRect(0, 0, 9, 9))
		:
		BView(frame, name, B_FOLLOW_NONE, 0),
		fLog(log)
	{
	}

	void AttachedToWindow() override
	{
		_Log("attached");
		// The own line is logged first, so whatever the callback attaches appears after it. An
		// empty callback is skipped.
		if (onAttached)
			onAttached(this);
	}
	void AllAttached() override { _Log("all attached"); }
	void DetachedFromWindow() override { _Log("detached"); }
	void AllDetached() override { _Log("all detached"); }

	// Runs inside the attach hook, while the window is still walking the tree, which lets a test
	// change the tree at that moment.
	std::function<void(BView*)> onAttached;

private:
	void _Log(const char* hook) { fLog->push_back(std::string(Name()) + ":" + hook); }

	std::vector<std::string>* fLog;
};

}	// namespace


TEST(ViewTreeTest, ChildrenFollowTheirResizingModesWhenTheParentResizes)
{
	// The parent grows by 20 across and 10 down. Following both sides stretches the child, as in
	// 10..29 becoming 10..49. Following only right or bottom shifts it by the full amount, and
	// centring shifts it by half, so 10,10 becomes 20,15.
	struct Case {
		uint32 mode;
		BRect expected;
	} cases[] = {
		{ B_FOLLOW_NONE, BRect(10, 10, 29, 19) },
		{ B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 19) },
		{ B_FOLLOW_ALL_SIDES, BRect(10, 10, 49, 29) },
		{ B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(30, 20, 49, 29) },
		{ B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 10, 49, 19) },
		{ B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(10, 10, 29, 29) },
		{ B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(20, 15, 39, 24) },
	};
	for (const Case& c : cases) {
		BView parent(BRect(0, 0, 99, 49), "parent", B_FOLLOW_NONE, 0);
		BView* child = new BView(BRect(10, 10, 29, 19), "child", c.mode, 0);
		// Shows that resizing passes down a level: the grandchild moves only when the child's
		// width changes, not when the child merely moves.
		BView* grandchild = new BView(BRect(0, 0, 4, 4), "grandchild", B_FOLLOW_RIGHT, 0);
		parent.AddChild(child);
		child->AddChild(grandchild);
		parent.ResizeBy(20, 10);
		EXPECT_EQ(c.expected, child->Frame()) << "mode 0x" << std::hex << c.mode;
		// The child starts with width 19 and the grandchild at its left edge, so the grandchild's
		// new left is the growth. A child of width 39 puts it at 20..24.
		EXPECT_EQ(BRect(c.expected.Width() - 19, 0, c.expected.Width() - 15, 4),
			grandchild->Frame()) << "mode 0x" << std::hex << c.mode;
	}
	// Pins the numeric values as well as the behaviour, so renumbering the mode constants fails
	// here.
	EXPECT_EQ(0x1234u, (uint32)B_FOLLOW_ALL);
	EXPECT_EQ(0x1212u, (uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP));
}

TEST(ViewTreeTest, ResizingTheWindowResizesItsViewsAndItsPixels)
{
	OffscreenWindow window(BRect(50, 60, 499, 559));
	BView* main = new DrawingView(BRect(0, 0, 449, 499), "main", make_color(0, 0, 0), nullptr,
		B_FOLLOW_ALL_SIDES);
	window->AddChild(main);
	window->ResizeBy(1, 2);
	EXPECT_EQ(BRect(50, 60, 500, 561), window->Frame());
	EXPECT_EQ(BRect(0, 0, 450, 501), window->Bounds());
	EXPECT_EQ(BRect(0, 0, 450, 501), main->Frame());
	window.Update();
	const kit::PixelBuffer& pixels = kit::WindowAccess::Buffer(window.Get());
	// Bounds of 0..450 by 0..501 hold one more pixel each way than their width and height.
	EXPECT_EQ(451, pixels.Width());
	EXPECT_EQ(502, pixels.Height());
	EXPECT_EQ(0u, window.At(450, 501));
}

TEST(ViewTreeTest, CoordinatesConvertBetweenViewParentWindowAndScreen)
{
	OffscreenWindow window(BRect(100, 50, 299, 249));
	BView* parent = new BView(BRect(10, 20, 109, 119), "parent", B_FOLLOW_NONE, 0);
	BView* child = new BView(BRect(3, 4, 22, 23), "child", B_FOLLOW_NONE, 0);
	window->AddChild(parent);
	parent->AddChild(child);
	// Scrolling moves the origin of the parent's bounds to 5,5 and so shifts its children by -5,-5
	// on the screen.
	parent->ScrollTo(5, 5);

	// Screen origin, parent, child and scrolling add up: 100 + 10 + 3 - 5 = 108 and 50 + 20 + 4 -
	// 5 = 69.
	EXPECT_EQ(BPoint(108, 69), child->ConvertToScreen(BPoint(0, 0)));
	EXPECT_EQ(BPoint(0, 0), child->ConvertFromScreen(BPoint(108, 69)));
	EXPECT_EQ(BRect(109, 71, 111, 73), child->ConvertToScreen(BRect(1, 2, 3, 4)));
	EXPECT_EQ(BRect(1, 2, 3, 4), child->ConvertFromScreen(BRect(109, 71, 111, 73)));
	// The child itself is not scrolled, so only its frame origin 3,4 is added.
	EXPECT_EQ(BPoint(4, 5), child->ConvertToParent(BPoint(1, 1)));
	EXPECT_EQ(BPoint(1, 1), child->ConvertFromParent(BPoint(4, 5)));
	// The parent's own scrolling takes it back to the window.
	EXPECT_EQ(BPoint(10, 20), parent->ConvertToParent(BPoint(5, 5)));
	EXPECT_EQ(BRect(5, 5, 104, 104), parent->Bounds());
	EXPECT_EQ(BPoint(110, 70), window->ConvertToScreen(BPoint(10, 20)));
	EXPECT_EQ(BRect(0, 0, 10, 10), window->ConvertFromScreen(BRect(100, 50, 110, 60)));
	// Hit testing follows the same coordinates.
	EXPECT_EQ(child, window->FindView(BPoint(12, 22)));
	// After scrolling, the child covers 8,19 to 27,38 in the window, so 50,50 hits only the
	// parent.
	EXPECT_EQ(parent, window->FindView(BPoint(50, 50)));
	EXPECT_EQ(NULL, window->FindView(BPoint(5, 5)));
	// Within the child's frame but outside its parent, so not shown there.
	EXPECT_EQ(NULL, window->FindView(BPoint(9, 30)));
}

TEST(ViewTreeTest, TheTreeKeepsOrderParentsAndNames)
{
	OffscreenWindow window;
	BView* first = new BView(BRect(0, 0, 5, 5), "first", B_FOLLOW_NONE, 0);
	BView* last = new BView(BRect(0, 0, 5, 5), "last", B_FOLLOW_NONE, 0);
	BView* middle = new BView(BRect(0, 0, 5, 5), "middle", B_FOLLOW_NONE, 0);
	BView* inner = new BView(BRect(0, 0, 2, 2), "inner", B_FOLLOW_NONE, 0);
	window->AddChild(first);
	window->AddChild(last);
	// The second argument names the sibling to insert before, which puts middle between the other
	// two.
	window->AddChild(middle, last);
	middle->AddChild(inner);

	ASSERT_EQ(3, window->CountChildren());
	EXPECT_EQ(first, window->ChildAt(0));
	EXPECT_EQ(middle, window->ChildAt(1));
	EXPECT_EQ(last, window->ChildAt(2));
	EXPECT_EQ(NULL, window->ChildAt(3));
	EXPECT_EQ(middle, first->NextSibling());
	EXPECT_EQ(first, middle->PreviousSibling());
	EXPECT_EQ(NULL, last->NextSibling());
	// Views of the window itself have no parent view.
	EXPECT_EQ(NULL, first->Parent());
	EXPECT_EQ(middle, inner->Parent());
	EXPECT_EQ(window.Get(), inner->Window());
	EXPECT_EQ(inner, window->FindView("inner"));
	EXPECT_EQ(inner, middle->FindView("inner"));
	EXPECT_EQ(NULL, first->FindView("inner"));

	// A view has one parent; a stranger is not removed.
	window->AddChild(inner);
	// Adding a view that already has a parent leaves it where it was.
	EXPECT_EQ(middle, inner->Parent());
	EXPECT_FALSE(first->RemoveChild(inner));
	EXPECT_TRUE(inner->RemoveSelf());
	EXPECT_EQ(NULL, inner->Window());
	EXPECT_EQ(NULL, inner->Parent());
	// Once removed, the view belongs to the caller and no window will delete it.
	delete inner;
}

TEST(ViewTreeTest, AttachingAndDetachingCallTheHooksInTreeOrderOnce)
{
	OffscreenWindow window;
	std::vector<std::string> log;
	HookView* parent = new HookView("parent", &log);
	HookView* child = new HookView("child", &log);
	parent->AddChild(child);
	// A child added while its parent is being attached is attached once.
	parent->onAttached = [&](BView* view) {
		view->AddChild(new HookView("late", &log));
	};
	window->AddChild(parent);
	// The late view gets both hooks inside its parent's hook. The walk then reaches it again as a
	// child of parent and must pass over it.
	EXPECT_EQ((std::vector<std::string>{ "parent:attached", "late:attached", "late:all attached",
		"child:attached", "child:all attached", "parent:all attached" }), log);

	log.clear();
	window->RemoveChild(parent);
	// Detaching visits the whole tree from the top before the second round of hooks, which runs
	// children first and ends with parent.
	EXPECT_EQ((std::vector<std::string>{ "parent:detached", "child:detached", "late:detached",
		"child:all detached", "late:all detached", "parent:all detached" }), log);
	EXPECT_EQ(NULL, child->Window());
	log.clear();
	// The tree is already detached, so deleting it must not call the hooks again.
	delete parent;
	EXPECT_TRUE(log.empty());
}

TEST(ViewTreeTest, ArchivesKeepTheViewAndDeepOnesItsChildren)
{
	BView view(BRect(1, 2, 30, 40), "outer", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_PULSE_NEEDED);
	view.SetViewColor(make_color(40, 80, 80, 0));
	view.SetHighColor(make_color(255, 0, 0));
	view.SetLowColor(make_color(1, 2, 3));
	view.AddChild(new BView(BRect(0, 0, 5, 5), "inner", B_FOLLOW_ALL, B_NAVIGABLE));

	BMessage deep;
	ASSERT_EQ(B_OK, view.Archive(&deep, true));
	// Instantiate picks the class from the archive, hence the cast. The assertion below stops the
	// test before a null copy is used.
	BView* copy = dynamic_cast<BView*>(BView::Instantiate(&deep));
	ASSERT_NE(nullptr, copy);
	EXPECT_STREQ("outer", copy->Name());
	EXPECT_EQ(BRect(1, 2, 30, 40), copy->Frame());
	EXPECT_EQ((uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP), copy->ResizingMode());
	EXPECT_EQ(B_WILL_DRAW | B_PULSE_NEEDED, copy->Flags());
	EXPECT_EQ(make_color(40, 80, 80, 0), copy->ViewColor());
	EXPECT_EQ(make_color(255, 0, 0), copy->HighColor());
	EXPECT_EQ(make_color(1, 2, 3), copy->LowColor());
	ASSERT_EQ(1, copy->CountChildren());
	EXPECT_STREQ("inner", copy->ChildAt(0)->Name());
	EXPECT_EQ((uint32)B_FOLLOW_ALL, copy->ChildAt(0)->ResizingMode());
	EXPECT_EQ(B_NAVIGABLE, copy->ChildAt(0)->Flags());
	delete copy;

	BMessage shallow;
	ASSERT_EQ(B_OK, view.Archive(&shallow, false));
	EXPECT_FALSE(shallow.HasMessage("_views"));
	// The archive constructor is called directly here, without the class lookup.
	BView* bare = new BView(&shallow);
	EXPECT_EQ(0, bare->CountChildren());
	delete bare;

	// An archive naming another class must be refused with null.
	BMessage other;
	other.AddString("class", "BWindow");
	EXPECT_EQ(nullptr, BView::Instantiate(&other));
}
