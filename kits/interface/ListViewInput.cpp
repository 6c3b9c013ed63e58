/*
 * Turns drawing requests, mouse events and keys into calls on the list's layout and selection.
 * Clicks go through _SelectByUser() and keys through _MoveSelection(); both end in Select() or
 * _Select(), and so in a notification if anything changed. fAnchor is the fixed end of a range,
 * while fLastClicked follows the latest item.
 */
#include <ListView.h>

#include <Message.h>
#include <ScrollView.h>
#include <Window.h>


#include <algorithm>

// Drawing, the mouse, the keys and the focus of BListView.

void
BListView::Draw(BRect updateRect)
{
	_Layout();
	if (fItems.empty())
		return;
	// Finds the last item starting at or above the update area, leaving out the extra bottom
	// entry. With tops 0 and 15, an area from 20 starts at item 1. An area above all items gives
	// -1, raised to 0.
	auto after = std::upper_bound(fTops.begin(), fTops.end() - 1, updateRect.top);
	int32 first = std::max((int32)0, (int32)(after - fTops.begin()) - 1);
	for (int32 i = first; i < CountItems() && fTops[i] <= updateRect.bottom; i++) {
		if (fItems[i]->Height() <= 0)
			continue;
		fItems[i]->DrawItem(this, ItemFrame(i), false);
	}
}

void
BListView::MakeFocus(bool focus)
{
	if (Window() == NULL) {
		fFocusWanted = focus;
		return;
	}
	BView::MakeFocus(focus);
	// The scroll view around the list shows whether it has the keys.
	if (BScrollView* scroller = dynamic_cast<BScrollView*>(Parent()))
		scroller->SetBorderHighlighted(IsFocus() && Window()->IsActive());
}

void
BListView::WindowActivated(bool active)
{
	if (BScrollView* scroller = dynamic_cast<BScrollView*>(Parent()))
		scroller->SetBorderHighlighted(IsFocus() && active);
}

void
BListView::MouseDown(BPoint where)
{
	if ((Flags() & B_NAVIGABLE) != 0 && !IsFocus())
		MakeFocus(true);
	int32 index = IndexOf(where);
	BMessage* message = Window()->CurrentMessage();
	int32 clicks = 1;
	int32 modifiers = 0;
	if (message != NULL) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("modifiers", &modifiers);
	}
	if (index < 0 || clicks > 2)
		return;
	// The second click of a double click invokes; a third one does not
	// invoke again.
	if (clicks == 2 && index == fLastClicked && IsItemSelected(index)) {
		Invoke();
		return;
	}
	fLastClicked = index;
	_SelectByUser(index, (uint32)modifiers);
	if (fListType == B_SINGLE_SELECTION_LIST) {
		fTracking = true;
		// Pointer events keep coming outside the view, so the release reaches MouseUp() and ends
		// the tracking.
		SetMouseEventMask(B_POINTER_EVENTS);
	}
}

// Dragging with the button held moves the single selection along.
void
BListView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTracking)
		return;
	int32 index = IndexOf(where);
	if (index >= 0 && !IsItemSelected(index)) {
		fLastClicked = index;
		Select(index);
	}
}

void
BListView::MouseUp(BPoint)
{
	fTracking = false;
}

void
BListView::_SelectByUser(int32 index, uint32 modifiers)
{
	if (fListType == B_MULTIPLE_SELECTION_LIST) {
		if ((modifiers & B_SHIFT_KEY) != 0 && fAnchor >= 0) {
			// The anchor stays put, so further shift clicks pivot around it: with anchor 3, a
			// click on 6 selects 3 to 6, then one on 1 selects 1 to 3.
			if (_Select(std::min(fAnchor, index), std::max(fAnchor, index), false))
				_SelectionDone();
			fLastClicked = index;
			return;
		}
		if ((modifiers & B_COMMAND_KEY) != 0) {
			if (IsItemSelected(index))
				Deselect(index);
			else
				Select(index, true);
			// Deselect() doesn't move the anchor, so it is set here for both cases.
			fAnchor = fLastClicked = index;
			return;
		}
	}
	Select(index);
}

int32
BListView::_PageSize() const
{
	float page = Bounds().Height() + 1;
	float itemHeight = fItems.empty() ? 1 : std::max(1.0f, fItems[0]->Height());
	// One row less than fits, so a row stays visible for orientation: 100 / 15 gives 6, hence 5.
	// At least 1, so the keys move even in a tiny view.
	return std::max((int32)1, (int32)(page / itemHeight) - 1);
}

void
BListView::_MoveSelection(int32 index, bool extend)
{
	if (fItems.empty())
		return;
	// Callers may pass indices beyond either end; Up on item 0 asks for -1 and stays at 0.
	index = std::clamp(index, (int32)0, CountItems() - 1);
	if (extend && fListType == B_MULTIPLE_SELECTION_LIST && fAnchor >= 0) {
		if (_Select(std::min(fAnchor, index), std::max(fAnchor, index), false))
			_SelectionDone();
		fLastClicked = index;
	} else {
		Select(index);
	}
	_ScrollToItem(index);
}

void
BListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	int32 modifiers = 0;
	if (BMessage* message = Window()->CurrentMessage())
		message->FindInt32("modifiers", &modifiers);
	bool extend = (modifiers & B_SHIFT_KEY) != 0;
	// The keys move from the item last clicked, moved to or selected.
	int32 current = fLastClicked >= 0 && fLastClicked < CountItems() ? fLastClicked
		: CurrentSelection(0);
	switch (bytes[0]) {
		case B_UP_ARROW:
			_MoveSelection(current < 0 ? CountItems() - 1 : current - 1, extend);
			break;
		case B_DOWN_ARROW:
			_MoveSelection(current < 0 ? 0 : current + 1, extend);
			break;
		case B_HOME:
			_MoveSelection(0, extend);
			break;
		case B_END:
			_MoveSelection(CountItems() - 1, extend);
			break;
		case B_PAGE_UP:
			_MoveSelection(std::max((int32)0, current) - _PageSize(), extend);
			break;
		case B_PAGE_DOWN:
			_MoveSelection(std::max((int32)0, current) + _PageSize(), extend);
			break;
		case B_ENTER:
			if (CurrentSelection(0) >= 0)
				Invoke();
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			break;
	}
}
