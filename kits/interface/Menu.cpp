/*
 * Keeps a menu's items, lays them out in a row or column and turns mouse and keys into a choice.
 * Pointer events go through _Track(), which finds the item and highlights it with _Select(); a
 * release or a key then leads to _Choose(), which closes the surrounding MenuWindow with the
 * item's index, or -1 for none. Changes to items or font clear fLayoutValid, and _Layout()
 * recomputes the frames before they are used. The menu owns its items until they are removed.
 */
#include <Menu.h>

#include <Message.h>
#include <MenuItem.h>
#include <Window.h>

#include <ControlLook.h>
#include <MenuWindow.h>

#include <string.h>

#include <algorithm>

using namespace kit::look;

BMenu::BMenu(const char* name, menu_layout layout)
	:
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fLayout(layout),
	fSelected(-1),
	fLayoutValid(false),
	fEnabled(true),
	fRadioMode(false),
	fLabelFromMarked(false),
	fPressed(false),
	fWidth(0),
	fHeight(0)
{
	SetViewColor(kMenu);
	SetLowColor(kMenu);
}

BMenu::~BMenu()
{
	// Items still in the menu are deleted with it; take out those that must live on.
	for (BMenuItem* item : fItems)
		delete item;
}

void
BMenu::AttachedToWindow()
{
	_Layout();
}


// #pragma mark - Items

bool
BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An item can be in one menu at a time, so it has to be removed from its old menu first.
	if (item == NULL || item->Menu() != NULL || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	item->_SetMenu(this);
	// Keeps the highlight on the same item when one is inserted at or before it.
	if (fSelected >= index)
		fSelected++;
	// An item that arrives marked takes the mark from the others in radio mode.
	if (fRadioMode && item->IsMarked())
		_MarkChanged(item);
	_Invalidate();
	return true;
}

bool
BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem());
}

bool
BMenu::RemoveItem(BMenuItem* item)
{
	return RemoveItem(IndexOf(item)) != NULL;
}

// Hands the item back to the caller, who owns it from then on. Clearing its menu lets it be added
// elsewhere, and clearing its selection keeps it from carrying over a stale highlight.
BMenuItem*
BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BMenuItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	item->_SetMenu(NULL);
	item->fSelected = false;
	if (fSelected == index)
		fSelected = -1;
	else if (fSelected > index)
		fSelected--;
	_Invalidate();
	return item;
}

bool
BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	if (index < 0 || count < 0 || index + count > CountItems())
		return false;
	for (int32 i = 0; i < count; i++) {
		// Later items move up after each removal, so the index stays the same. Without
		// `deleteItems` the caller needs own pointers to the items, as they are not returned.
		BMenuItem* item = RemoveItem(index);
		if (deleteItems)
			delete item;
	}
	return true;
}

BMenuItem*
BMenu::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fItems[index] : NULL;
}

int32
BMenu::CountItems() const
{
	return (int32)fItems.size();
}

int32
BMenu::IndexOf(BMenuItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found != fItems.end() ? (int32)(found - fItems.begin()) : -1;
}

BMenuItem*
BMenu::FindItem(const char* label) const
{
	if (label == NULL)
		return NULL;
	for (BMenuItem* item : fItems) {
		if (strcmp(item->Label(), label) == 0)
			return item;
	}
	return NULL;
}

BMenuItem*
BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		// Items without a message don't match, not even when looking for command 0.
		if (item->Message() != NULL && item->Command() == command)
			return item;
	}
	return NULL;
}

BMenuItem*
BMenu::FindMarked() const
{
	return ItemAt(FindMarkedIndex());
}

int32
BMenu::FindMarkedIndex() const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsMarked())
			return i;
	}
	return -1;
}

status_t
BMenu::SetTargetForItems(BHandler* target)
{
	status_t status = B_OK;
	for (BMenuItem* item : fItems) {
		status_t itemStatus = item->SetTarget(target);
		// A failure doesn't stop the loop; the remaining items still get the target, and the last
		// error is returned.
		if (itemStatus != B_OK)
			status = itemStatus;
	}
	return status;
}

status_t
BMenu::SetTargetForItems(BMessenger messenger)
{
	for (BMenuItem* item : fItems)
		item->SetTarget(messenger);
	return B_OK;
}

void
BMenu::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	Invalidate();
}

bool
BMenu::IsEnabled() const
{
	return fEnabled;
}

void
BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	if (on) {
		// If several items are marked already, the first one keeps its mark. Switching the mode
		// off leaves marks alone.
		if (BMenuItem* marked = FindMarked())
			_MarkChanged(marked);
	}
}

bool
BMenu::IsRadioMode() const
{
	return fRadioMode;
}

void
BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	// A label needs a single marked item. Turning this off again leaves radio mode on.
	if (on)
		SetRadioMode(true);
}

bool
BMenu::IsLabelFromMarked() const
{
	return fLabelFromMarked;
}

menu_layout
BMenu::Layout() const
{
	return fLayout;
}

// In radio mode the newly marked item is the only one.
void
BMenu::_MarkChanged(BMenuItem* item)
{
	if (!fRadioMode)
		return;
	for (BMenuItem* other : fItems) {
		if (other != item && other->IsMarked())
			other->SetMarked(false);
	}
}


// #pragma mark - Layout and drawing

void
BMenu::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	_Invalidate();
}

void
BMenu::_Invalidate()
{
	fLayoutValid = false;
	Invalidate();
}

// Items lie inside a one-pixel outline: one under the other, as wide as
// the widest, or side by side, as high as the highest.
void
BMenu::_Layout()
{
	if (fLayoutValid)
		return;
	fLayoutValid = true;
	std::vector<std::pair<float, float>> sizes;
	float widest = 0, highest = 0;
	for (BMenuItem* item : fItems) {
		float width, height;
		item->_PreferredSize(&width, &height);
		sizes.emplace_back(width, height);
		widest = std::max(widest, width);
		highest = std::max(highest, height);
	}
	// Starts at 1 to leave room for the outline. In a column, items of 40x15 and 60x15 get the
	// frames (1, 1, 60, 15) and (1, 16, 60, 30); y ends at 31, so the menu is 62 wide and 32 high.
	float x = 1, y = 1;
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fLayout == B_ITEMS_IN_ROW) {
			fItems[i]->fFrame = BRect(x, 1, x + sizes[i].first - 1, highest);
			x += sizes[i].first;
		} else {
			fItems[i]->fFrame = BRect(1, y, widest, y + sizes[i].second - 1);
			y += sizes[i].second;
		}
	}
	if (fLayout == B_ITEMS_IN_ROW) {
		fWidth = x + 1;
		fHeight = highest + 2;
	} else {
		fWidth = widest + 2;
		fHeight = y + 1;
	}
	// An empty menu still shows as a small box.
	fWidth = std::max(fWidth, 20.0f);
	fHeight = std::max(fHeight, 6.0f);
}

void
BMenu::GetPreferredSize(float* width, float* height)
{
	_Layout();
	// fWidth and fHeight count pixels, while a view's size is the distance between its edges, one
	// less: 62 pixels are reported as 61.
	if (width != NULL)
		*width = fWidth - 1;
	if (height != NULL)
		*height = fHeight - 1;
}

void
BMenu::Draw(BRect updateRect)
{
	_Layout();
	for (BMenuItem* item : fItems) {
		if (item->fFrame.Intersects(updateRect))
			item->Draw();
	}
	// The outline comes last so that no item can draw over it.
	SetDrawingMode(B_OP_COPY);
	SetHighColor(kDarkShadow);
	StrokeRect(Bounds());
}


// #pragma mark - Choosing

int32
BMenu::_ItemAt(BPoint where)
{
	_Layout();
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->fFrame.Contains(where))
			return i;
	}
	return -1;
}

// Moves the highlight, with -1 for none. A disabled item counts as none, so pointing at one clears
// the highlight.
void
BMenu::_Select(int32 index)
{
	if (index >= 0 && !fItems[index]->IsEnabled())
		index = -1;
	if (index == fSelected)
		return;
	if (BMenuItem* old = ItemAt(fSelected))
		old->Highlight(false);
	fSelected = index;
	if (BMenuItem* item = ItemAt(index))
		item->Highlight(true);
}

// Finds the next enabled item, wrapping around at the ends: with 3 items, 2 goes forward to 0 and
// 0 goes back to 2. From -1 it starts at the first or last item, depending on the direction. At
// most `count` tries are made, so a menu without enabled items gives -1.
int32
BMenu::_Next(int32 from, int32 step) const
{
	int32 count = CountItems();
	int32 index = from;
	for (int32 i = 0; i < count; i++) {
		index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
		if (fItems[index]->IsEnabled())
			return index;
	}
	return -1;
}

// Chosen or dismissed: the window the menu lies in closes it.
void
BMenu::_Choose(int32 index)
{
	// A negative index passes as a dismissal; a missing or disabled item is ignored and the menu
	// stays open.
	if (index >= 0 && (ItemAt(index) == NULL || !fItems[index]->IsEnabled()))
		return;
	if (kit::MenuWindow* window = dynamic_cast<kit::MenuWindow*>(Window()))
		window->Close(index);
}

void
BMenu::_Track(BPoint where, bool released, bool fromOpener)
{
	int32 index = _ItemAt(where);
	_Select(index);
	if (!released)
		return;
	// For a press made in the menu itself, a release off the items neither chooses nor dismisses.
	if (!fromOpener) {
		if (index >= 0)
			_Choose(index);
		return;
	}
	// The release of the button that opened the menu: a choice once the
	// pointer has gone somewhere; without that the menu waits for a click.
	kit::MenuSession* session = fSession.get();
	if (session == NULL || !session->moved)
		return;
	if (index >= 0)
		_Choose(index);
	else if (!Bounds().Contains(where) && !session->openAnyway)
		_Choose(-1);
}

void
BMenu::MouseDown(BPoint where)
{
	// MouseUp() acts only after a press seen here, so a stray release chooses nothing.
	fPressed = true;
	SetMouseEventMask(B_POINTER_EVENTS);
	_Track(where, false, false);
}

void
BMenu::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	if (transit == B_EXITED_VIEW || transit == B_OUTSIDE_VIEW) {
		_Select(-1);
		return;
	}
	_Track(where, false, false);
}

void
BMenu::MouseUp(BPoint where)
{
	if (!fPressed)
		return;
	fPressed = false;
	_Track(where, true, false);
}

void
BMenu::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	bool row = fLayout == B_ITEMS_IN_ROW;
	switch (bytes[0]) {
		case B_ESCAPE:
			_Choose(-1);
			break;
		case B_ENTER:
		case B_SPACE:
			if (fSelected >= 0)
				_Choose(fSelected);
			break;
		case B_UP_ARROW:
		case B_LEFT_ARROW:
			// Only arrows along the layout move the highlight. In a column `row` is false, so Up
			// matches and Left doesn't; in a row it is the other way round. The arrow that doesn't
			// match is swallowed.
			if ((bytes[0] == B_LEFT_ARROW) == row)
				_Select(_Next(fSelected, -1));
			break;
		case B_DOWN_ARROW:
		case B_RIGHT_ARROW:
			if ((bytes[0] == B_RIGHT_ARROW) == row)
				_Select(_Next(fSelected, 1));
			break;
		default:
			BView::KeyDown(bytes, numBytes);
	}
}
