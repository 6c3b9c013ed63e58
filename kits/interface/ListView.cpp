/*
 * Manages the items, layout, scroll bar and selection of a list. Changes to items or font clear
 * fLayoutValid, and _Layout() rebuilds the item tops when a position is next needed. Selection
 * changes go through the items' own flags, and _SelectionDone() then calls the hook and sends the
 * selection message. Both that message and the invocation message pass through Invoke(), which
 * adds the selected indices.
 */
#include <ListView.h>

#include <List.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <Invocation.h>

#include <algorithm>

BListView::BListView(BRect frame, const char* name, list_view_type type, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fLayoutValid(false),
	fListType(type),
	fSelectionMessage(NULL),
	fAnchor(-1),
	fLastClicked(-1),
	fTracking(false),
	fFocusWanted(false)
{
}

BListView::~BListView()
{
	delete fSelectionMessage;
}

void
BListView::AttachedToWindow()
{
	// A target set before attaching is kept; only without a valid one does the window become the
	// target.
	if (!Messenger().IsValid())
		SetTarget(Window());
	_FixupScrollBar();
	if (fFocusWanted) {
		fFocusWanted = false;
		MakeFocus(true);
	}
}

void
BListView::FrameResized(float, float)
{
	_FixupScrollBar();
}

void
BListView::SetFont(const BFont* font, uint32 mask)
{
	// The base class must take the font first, because _UpdateItem() reads it back with GetFont().
	BView::SetFont(font, mask);
	for (BListItem* item : fItems)
		_UpdateItem(item);
	fLayoutValid = false;
	_FixupScrollBar();
	Invalidate();
}


// #pragma mark - Items

void
BListView::_UpdateItem(BListItem* item)
{
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
}

bool
BListView::AddItem(BListItem* item)
{
	return AddItem(item, CountItems());
}

bool
BListView::AddItem(BListItem* item, int32 atIndex)
{
	if (item == NULL || atIndex < 0 || atIndex > CountItems())
		return false;
	fItems.insert(fItems.begin() + atIndex, item);
	// The item needs its height before the layout below is rebuilt, since _Layout() sums up the
	// heights.
	_UpdateItem(item);
	fLayoutValid = false;
	// An insertion at or before the anchor pushes the anchored item down: with the anchor at 3,
	// inserting at 2 makes it 4.
	if (fAnchor >= atIndex)
		fAnchor++;
	_FixupScrollBar();
	// Everything from the new item to the bottom has moved, so all of it is redrawn.
	if (Window() != NULL)
		Invalidate(BRect(Bounds().left, ItemFrame(atIndex).top, Bounds().right,
			Bounds().bottom));
	return true;
}

bool
BListView::AddList(BList* newItems)
{
	if (newItems == NULL)
		return false;
	// Stops at the first item that is refused; those added before it stay in the list.
	for (int32 i = 0; i < newItems->CountItems(); i++) {
		if (!AddItem((BListItem*)newItems->ItemAt(i)))
			return false;
	}
	return true;
}

bool
BListView::RemoveItem(BListItem* item)
{
	return RemoveItem(IndexOf(item)) != NULL;
}

BListItem*
BListView::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BListItem* item = fItems[index];
	// Must come before the erase, as the frame is looked up by the index the item still has.
	if (Window() != NULL)
		Invalidate(BRect(Bounds().left, ItemFrame(index).top, Bounds().right,
			Bounds().bottom));
	fItems.erase(fItems.begin() + index);
	fLayoutValid = false;
	if (fAnchor == index)
		fAnchor = -1;
	else if (fAnchor > index)
		fAnchor--;
	// With no last clicked item, the keys start from the first selected one.
	fLastClicked = -1;
	_FixupScrollBar();
	return item;
}

bool
BListView::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || count < 0 || index + count > CountItems())
		return false;
	// The items after a removed one move up, so the same index is removed each time:
	// RemoveItems(2, 3) takes out the former items 2, 3 and 4.
	for (int32 i = 0; i < count; i++)
		RemoveItem(index);
	return true;
}

void
BListView::MakeEmpty()
{
	if (fItems.empty())
		return;
	// Drops the pointers only; the items still belong to the caller.
	fItems.clear();
	fLayoutValid = false;
	fAnchor = -1;
	fLastClicked = -1;
	_FixupScrollBar();
	Invalidate();
}

BListItem*
BListView::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fItems[index] : NULL;
}

BListItem*
BListView::FirstItem() const
{
	return ItemAt(0);
}

BListItem*
BListView::LastItem() const
{
	return ItemAt(CountItems() - 1);
}

int32
BListView::IndexOf(BListItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found != fItems.end() ? (int32)(found - fItems.begin()) : -1;
}

int32
BListView::IndexOf(BPoint point) const
{
	_Layout();
	if (fItems.empty() || point.y < 0 || point.y >= fTops.back())
		return -1;
	// Finds the first top below the point; the item before it is the one hit. With tops 0, 15, 30,
	// y = 15 finds 30 at position 2 and gives item 1. The x coordinate plays no part.
	auto after = std::upper_bound(fTops.begin(), fTops.end(), point.y);
	return (int32)(after - fTops.begin()) - 1;
}

bool
BListView::HasItem(BListItem* item) const
{
	return IndexOf(item) >= 0;
}

int32
BListView::CountItems() const
{
	return (int32)fItems.size();
}

bool
BListView::IsEmpty() const
{
	return fItems.empty();
}

// Builds one more entry than there are items, so that fTops[i + 1] is the end of item i even for
// the last, and an empty list still has a total height of 0. It is const because it only refreshes
// the mutable cache.
void
BListView::_Layout() const
{
	if (fLayoutValid)
		return;
	fTops.resize(fItems.size() + 1);
	float top = 0;
	for (size_t i = 0; i < fItems.size(); i++) {
		fTops[i] = top;
		top += fItems[i]->Height();
	}
	fTops[fItems.size()] = top;
	fLayoutValid = true;
}

float
BListView::_TotalHeight() const
{
	_Layout();
	return fTops.back();
}

BRect
BListView::ItemFrame(int32 index)
{
	if (index < 0 || index >= CountItems())
		return BRect();
	_Layout();
	BRect bounds = Bounds();
	// Rectangles include their last pixel, hence the - 1: an item 15 high at the top spans 0 to
	// 14. An item of height 0 gets an invalid frame, which InvalidateItem() skips.
	return BRect(bounds.left, fTops[index], bounds.right, fTops[index + 1] - 1);
}

void
BListView::InvalidateItem(int32 index)
{
	BRect frame = ItemFrame(index);
	if (frame.IsValid())
		Invalidate(frame);
}

// The bar's value is the scrolling offset: from 0 to what is left over
// when a page shows.
void
BListView::_FixupScrollBar()
{
	BScrollBar* bar = ScrollBar(B_VERTICAL);
	if (bar == NULL)
		return;
	// Bounds of height 99 show 100 pixels. With 20 items of 15 the total is 300, so the range is 0
	// to 200, the proportion a third, and the steps 15 and 85; a page step keeps one row in view.
	float page = Bounds().Height() + 1;
	float total = _TotalHeight();
	bar->SetRange(0, std::max(0.0f, total - page));
	bar->SetProportion(total > 0 ? std::min(1.0f, page / total) : 1.0f);
	float step = fItems.empty() ? 20 : std::max(1.0f, fItems[0]->Height());
	bar->SetSteps(step, std::max(step, page - step));
}


// #pragma mark - Messages

void
BListView::SetSelectionMessage(BMessage* message)
{
	if (message != fSelectionMessage)
		delete fSelectionMessage;
	fSelectionMessage = message;
}

void
BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}

BMessage*
BListView::SelectionMessage() const
{
	return fSelectionMessage;
}

uint32
BListView::SelectionCommand() const
{
	return fSelectionMessage != NULL ? fSelectionMessage->what : 0;
}

BMessage*
BListView::InvocationMessage() const
{
	return Message();
}

uint32
BListView::InvocationCommand() const
{
	return Command();
}

// InvokeNotify() also arrives here, because Invoke() is virtual, so selection messages get their
// "index" fields too.
status_t
BListView::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	BMessage copy(*message);
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsSelected())
			copy.AddInt32("index", i);
	}
	// Passes the list's own address. BInvoker::Invoke() would send that of the BInvoker base,
	// which differs from it.
	return kit::SendInvocation(*this, copy, static_cast<BListView*>(this));
}

void
BListView::SelectionChanged()
{
}

// Called once per change, after the item flags are final. The message is looked up after the hook,
// so one set by the hook is the one sent.
void
BListView::_SelectionDone()
{
	SelectionChanged();
	if (fSelectionMessage != NULL)
		InvokeNotify(fSelectionMessage, B_CONTROL_MODIFIED);
}


// #pragma mark - Selection

void
BListView::SetListType(list_view_type type)
{
	if (type == fListType)
		return;
	fListType = type;
	if (type == B_SINGLE_SELECTION_LIST) {
		int32 first = CurrentSelection(0);
		// With two or more items selected only the first stays. fListType is already set, so
		// _Select() applies the single-selection rule.
		if (first >= 0 && CurrentSelection(1) >= 0 && _Select(first, first, false))
			_SelectionDone();
	}
}

list_view_type
BListView::ListType() const
{
	return fListType;
}

// Touches only items whose state differs, which keeps redrawing small. Selecting 2 to 4 without
// `extend` while 1 and 3 are selected deselects 1, selects 2 and 4 and leaves 3 alone. Notifying
// is left to the caller.
bool
BListView::_Select(int32 from, int32 to, bool extend)
{
	if (fListType == B_SINGLE_SELECTION_LIST) {
		extend = false;
		to = from;
	}
	bool changed = false;
	for (int32 i = 0; i < CountItems(); i++) {
		bool wanted = (i >= from && i <= to) || (extend && fItems[i]->IsSelected());
		if (wanted == fItems[i]->IsSelected())
			continue;
		if (wanted)
			fItems[i]->Select();
		else
			fItems[i]->Deselect();
		InvalidateItem(i);
		changed = true;
	}
	return changed;
}

void
BListView::Select(int32 index, bool extend)
{
	Select(index, index, extend);
}

void
BListView::Select(int32 from, int32 to, bool extend)
{
	if (from < 0 || from >= CountItems() || to < from)
		return;
	to = std::min(to, CountItems() - 1);
	// Set even when the selection stays the same, so later range selections and keys start from
	// here.
	fAnchor = fLastClicked = from;
	if (_Select(from, to, extend))
		_SelectionDone();
}

bool
BListView::IsItemSelected(int32 index) const
{
	BListItem* item = ItemAt(index);
	return item != NULL && item->IsSelected();
}

int32
BListView::CurrentSelection(int32 index) const
{
	if (index < 0)
		return -1;
	for (int32 i = 0; i < CountItems(); i++) {
		// The count goes down only at selected items. With 2, 5 and 7 selected, index 1 passes
		// over 2 and returns 5.
		if (fItems[i]->IsSelected() && index-- == 0)
			return i;
	}
	return -1;
}

void
BListView::Deselect(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == NULL || !item->IsSelected())
		return;
	item->Deselect();
	InvalidateItem(index);
	_SelectionDone();
}

void
BListView::DeselectAll()
{
	// The range from 0 to -1 is empty, so no item is spared.
	DeselectExcept(0, -1);
}

void
BListView::DeselectExcept(int32 exceptFrom, int32 exceptTo)
{
	bool changed = false;
	for (int32 i = 0; i < CountItems(); i++) {
		if (!fItems[i]->IsSelected() || (i >= exceptFrom && i <= exceptTo))
			continue;
		fItems[i]->Deselect();
		InvalidateItem(i);
		changed = true;
	}
	// However many items were deselected, there is one notification.
	if (changed)
		_SelectionDone();
}

void
BListView::ScrollToSelection()
{
	_ScrollToItem(CurrentSelection(0));
}

// Scrolls no further than needed to show the item. With bounds from 0 to 99, an item ending at 164
// scrolls to 65, which shows 65 to 164. An invalid index has an invalid frame and does nothing.
void
BListView::_ScrollToItem(int32 index)
{
	BRect frame = ItemFrame(index);
	if (!frame.IsValid())
		return;
	BRect bounds = Bounds();
	if (frame.top < bounds.top)
		ScrollTo(bounds.left, frame.top);
	else if (frame.bottom > bounds.bottom)
		ScrollTo(bounds.left, std::max(0.0f, frame.bottom - bounds.Height()));
}
