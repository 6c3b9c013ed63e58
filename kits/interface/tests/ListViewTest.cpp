/*
 * Drives BListView by posted clicks and keys, by direct calls and by reading back drawn pixels.
 * Selection and invocation messages reach the log through the test window, and Sent() turns them
 * into lines such as "Prev 1 3" that are compared in order. Posted events are handled later, so
 * Settle() has to come before the log is read. Direct changes to a list in a running window are
 * made with the window locked. Removed items are not deleted by the list, so the tests do that
 * themselves.
 */
#include <ListView.h>
#include <Message.h>
#include <ScrollView.h>

#include <ControlLook.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

#include <math.h>

using namespace kit::look;

namespace {

class ListViewTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	MessageLog fLog;

	// The default frame covers 100 by 100 pixels and starts at (10, 10), so window coordinates are
	// the list's own plus 10 until it scrolls.
	BListView* NewList(list_view_type type, int32 count, BRect frame = BRect(10, 10, 109, 109))
	{
		BListView* list = new BListView(frame, "Themes", type);
		for (int32 i = 0; i < count; i++)
			list->AddItem(new BStringItem(("theme " + std::to_string(i)).c_str()));
		list->SetSelectionMessage(new BMessage('Prev'));
		list->SetInvocationMessage(new BMessage('them'));
		return list;
	}

	static void DeleteItems(BListView* list)
	{
		// The cast picks the overload that takes an index; a plain 0 could also be meant as a null
		// item pointer. The loop ends when the empty list returns NULL.
		while (BListItem* item = list->RemoveItem((int32)0))
			delete item;
	}

	// The messages that came: code and indexes, each checked to come from
	// `list`.
	std::vector<std::string> Sent(BListView* list)
	{
		std::vector<std::string> lines;
		for (const BMessage& message : fLog.Take()) {
			EXPECT_EQ(list, PointerAt(message, "source"));
			EXPECT_TRUE(message.HasInt64("when"));
			// A message without indexes gives the bare code, so "Prev" alone means that the
			// selection became empty.
			std::string line = Code(message.what);
			for (int32 index : Indexes(message))
				line += " " + std::to_string(index);
			lines.push_back(line);
		}
		return lines;
	}
};

typedef std::vector<std::string> Lines;

BPoint
RowPoint(BListView* list, int32 index)
{
	// ItemFrame() is in the list's coordinates while clicks are posted in the window's. One
	// conversion is enough only because the list is a direct child of the window.
	BRect frame = list->ItemFrame(index);
	return list->ConvertToParent(BPoint(frame.left + 20, (frame.top + frame.bottom) / 2));
}

}	// namespace


TEST_F(ListViewTest, ClicksKeysAndDoubleClicksSendSelectionAndInvocation)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 299, 299), &fLog));
	BListView* list = NewList(B_SINGLE_SELECTION_LIST, 5);
	window->Lock();
	window->AddChild(list);
	BPoint second = RowPoint(list, 1);
	window->Unlock();

	// Ten events give eight messages. The click selects 1 and the double click invokes it; two
	// downs reach 3, enter invokes it, up goes to 2 and home to 0. Up at the first row sends
	// nothing, end goes to 4, and down at the last row again sends nothing.
	PostClick(window.Get(), second);
	PostClick(window.Get(), second, 2);
	PostKey(window.Get(), "\x1f");
	PostKey(window.Get(), "\x1f");
	PostKey(window.Get(), "\n");
	PostKey(window.Get(), "\x1e");
	PostKey(window.Get(), "\x01");
	PostKey(window.Get(), "\x1e");
	PostKey(window.Get(), "\x04");
	PostKey(window.Get(), "\x1f");
	Settle(window.Get());
	EXPECT_EQ((Lines{ "Prev 1", "them 1", "Prev 2", "Prev 3", "them 3", "Prev 2", "Prev 0",
		"Prev 4" }), Sent(list));

	window->Lock();
	EXPECT_TRUE(list->IsFocus());
	EXPECT_EQ(4, list->CurrentSelection(0));
	EXPECT_EQ(-1, list->CurrentSelection(1));
	// Selecting what is selected changes nothing and says nothing.
	list->Select(4);
	list->Select(2);
	// The first call empties the selection and sends a "Prev" without indexes; the second finds
	// nothing to change and stays silent.
	list->DeselectAll();
	list->DeselectAll();
	EXPECT_EQ(-1, list->CurrentSelection(0));
	window->Unlock();
	Settle(window.Get());
	EXPECT_EQ((Lines{ "Prev 2", "Prev" }), Sent(list));

	// A double click on an item that the first click did not select is
	// a selection, not an invocation.
	PostClick(window.Get(), RowPoint(list, 3), 2);
	Settle(window.Get());
	EXPECT_EQ((Lines{ "Prev 3" }), Sent(list));

	window->Lock();
	DeleteItems(list);
	window->Unlock();
}

TEST_F(ListViewTest, MultipleSelectionExtendsAndToggles)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 299, 299), &fLog));
	BListView* list = NewList(B_MULTIPLE_SELECTION_LIST, 6);
	window->Lock();
	window->AddChild(list);
	list->Select(1);
	list->Select(3, true);
	EXPECT_EQ(1, list->CurrentSelection(0));
	EXPECT_EQ(3, list->CurrentSelection(1));
	EXPECT_EQ(-1, list->CurrentSelection(2));
	BPoint fifth = RowPoint(list, 4);
	BPoint second = RowPoint(list, 1);
	window->Unlock();
	Settle(window.Get());
	EXPECT_EQ((Lines{ "Prev 1", "Prev 1 3" }), Sent(list));

	// The click leaves only 1, and the shift click extends it to 1 2 3 4. The command click takes
	// 2 out again but makes it the start of the next range, so shift and down replace the
	// selection with 2 3.
	PostClick(window.Get(), second);
	PostClick(window.Get(), fifth, 1, B_SHIFT_KEY);
	PostClick(window.Get(), RowPoint(list, 2), 1, B_COMMAND_KEY);
	PostKey(window.Get(), "\x1f", B_SHIFT_KEY);
	Settle(window.Get());
	EXPECT_EQ((Lines{ "Prev 1", "Prev 1 2 3 4", "Prev 1 3 4", "Prev 2 3" }), Sent(list));

	// Made single, the list keeps the first selected item.
	window->Lock();
	list->SetListType(B_SINGLE_SELECTION_LIST);
	window->Unlock();
	Settle(window.Get());
	EXPECT_EQ((Lines{ "Prev 2" }), Sent(list));
	window->Lock();
	DeleteItems(list);
	window->Unlock();
}

TEST_F(ListViewTest, TheSelectedRowIsDrawnInTheHighlightColour)
{
	OffscreenWindow window(BRect(0, 0, 149, 149));
	BListView* list = NewList(B_SINGLE_SELECTION_LIST, 3, BRect(10, 10, 109, 109));
	window->AddChild(list);
	list->Select(1);
	window.Update();

	font_height height;
	be_plain_font->GetHeight(&height);
	// Text height rounded up to whole pixels, plus 2: a sum of 14.2 would give rows of 17, with
	// tops at 0, 17 and 34.
	float rowHeight = ceilf(height.ascent + height.descent + height.leading) + 2;
	for (int32 i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		BRect frame = list->ItemFrame(i);
		EXPECT_EQ(i * rowHeight, frame.top);
		// Height() is bottom minus top, one less than the number of pixel rows covered.
		EXPECT_EQ(rowHeight, frame.Height() + 1);
		// The right end of each row lies beyond its text.
		uint32 background = i == 1 ? Rgb(kSelection) : 0xffffff;
		for (float y = frame.top; y <= frame.bottom; y++)
			EXPECT_EQ(background, window.At(10 + 98, 10 + (int32)y)) << y;
		BRect ink = InkBounds(window.Get(), frame.OffsetByCopy(10, 10), IsDark);
		ASSERT_TRUE(ink.IsValid());
		EXPECT_LE(ink.left, 10 + 6);
	}
	// Below the last row the list is empty.
	EXPECT_EQ(0xffffffu, window.At(60, 10 + (int32)(3 * rowHeight) + 1));
	while (BListItem* item = list->RemoveItem((int32)0))
		delete item;
}

TEST_F(ListViewTest, ItemsInsertRemoveAndFindByPoint)
{
	BListView list(BRect(0, 0, 99, 99), "list");
	// These items live on the stack, so neither RemoveItem() nor MakeEmpty() may delete them.
	BStringItem a("a"), b("b"), c("c");
	EXPECT_TRUE(list.AddItem(&a));
	EXPECT_TRUE(list.AddItem(&c));
	EXPECT_TRUE(list.AddItem(&b, 1));
	EXPECT_FALSE(list.AddItem(&b, 5));
	EXPECT_FALSE(list.AddItem(NULL));
	EXPECT_EQ(3, list.CountItems());
	EXPECT_EQ(&b, list.ItemAt(1));
	EXPECT_EQ(NULL, list.ItemAt(3));
	EXPECT_EQ(NULL, list.ItemAt(-1));
	EXPECT_EQ(2, list.IndexOf(&c));
	float row = a.Height();
	// Both sides of each edge: with rows of 17, y 16 is row 0, 17 is row 1, 50 is row 2, and 51
	// and -1 hit nothing.
	const std::pair<float, int32> points[] = { { 0, 0 }, { row - 1, 0 }, { row, 1 },
		{ 3 * row - 1, 2 }, { 3 * row, -1 }, { -1, -1 } };
	for (const auto& point : points)
		EXPECT_EQ(point.second, list.IndexOf(BPoint(5, point.first))) << point.first;

	// The selection follows the item, not the index: c is selected at 2 and moves to 1 when b is
	// removed.
	list.Select(2);
	EXPECT_EQ(&b, list.RemoveItem((int32)1));
	EXPECT_EQ(1, list.CurrentSelection(0));
	EXPECT_TRUE(list.RemoveItem(&a));
	EXPECT_FALSE(list.RemoveItem(&a));
	EXPECT_EQ(&c, list.FirstItem());
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(-1, list.CurrentSelection(0));
	list.Select(0);
	EXPECT_EQ(-1, list.CurrentSelection(0));
}

TEST_F(ListViewTest, KeysScrollToTheSelectionAndTheBarFollows)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 299, 299), &fLog));
	BListView* list = NewList(B_SINGLE_SELECTION_LIST, 40, BRect(10, 10, 109, 109));
	BScrollView* scroller = new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0,
		false, true);
	window->Lock();
	window->AddChild(scroller);
	list->MakeFocus();
	BScrollBar* bar = scroller->ScrollBar(B_VERTICAL);
	float min, max;
	bar->GetRange(&min, &max);
	// Rectangle bottoms are inclusive, hence the 1. With rows of 17 the total is 680, so the bar
	// runs to 580 and its proportion is 100 / 680, about 0.147.
	float total = list->ItemFrame(39).bottom + 1;
	EXPECT_EQ(0, min);
	EXPECT_EQ(total - 100, max);
	EXPECT_NEAR(100 / total, bar->Proportion(), 0.001);
	window->Unlock();

	PostKey(window.Get(), "\x04");
	Settle(window.Get());
	window->Lock();
	// The end key scrolls just far enough for the last row to touch the bottom edge, which is also
	// the bar's maximum.
	EXPECT_EQ(list->ItemFrame(39).bottom, list->Bounds().bottom);
	EXPECT_EQ(max, bar->Value());
	list->Select(0);
	list->ScrollToSelection();
	EXPECT_EQ(0, list->Bounds().top);
	EXPECT_EQ(0, bar->Value());
	// The bar scrolls the list.
	bar->SetValue(30);
	EXPECT_EQ(30, list->Bounds().top);
	window->Unlock();
	fLog.Take();
	window->Lock();
	DeleteItems(list);
	window->Unlock();
}
