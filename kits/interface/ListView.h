#ifndef _LIST_VIEW_H
#define _LIST_VIEW_H

#include <Invoker.h>
#include <ListItem.h>
#include <View.h>

#include <vector>

class BList;

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST
};

// A column of items, one or several of them selected.
//
// The list does not own its items: removing or emptying leaves them to the
// caller. Item heights come from the list's font (BListItem::Update) when
// items are added and when the font changes.
//
// Messages: the selection message goes out whenever the selection changes
// through Select(), Deselect(), DeselectAll() or the user, and the
// invocation message when the user double-clicks an item or presses Enter
// (Invoke()). Both carry "when", "source" (the list) and one "index"
// (int32) per selected item, in order. Removing items changes the
// selection silently. Targets are the window unless set.
//
// The focus asked for before the list has a window is taken when it is
// attached.
//
// Keys: up and down arrows move the selection (with shift they extend it in
// a multiple-selection list), Home and End go to the ends, Page Up and Page
// Down by a page; the view scrolls to show the selection.
class BListView : public BView, public BInvoker {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	virtual ~BListView();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);

	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 atIndex);
	virtual bool AddList(BList* newItems);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 index);
	virtual bool RemoveItems(int32 index, int32 count);
	virtual void MakeEmpty();

	BListItem* ItemAt(int32 index) const;
	BListItem* FirstItem() const;
	BListItem* LastItem() const;
	int32 IndexOf(BListItem* item) const;
	// The item under a point in view coordinates, or -1.
	int32 IndexOf(BPoint point) const;
	bool HasItem(BListItem* item) const;
	int32 CountItems() const;
	bool IsEmpty() const;
	// The item's rectangle in view coordinates (invalid for no item).
	BRect ItemFrame(int32 index);
	void InvalidateItem(int32 index);

	// Takes ownership of the messages.
	virtual void SetSelectionMessage(BMessage* message);
	virtual void SetInvocationMessage(BMessage* message);
	BMessage* SelectionMessage() const;
	uint32 SelectionCommand() const;
	BMessage* InvocationMessage() const;
	uint32 InvocationCommand() const;

	virtual void SetListType(list_view_type type);
	list_view_type ListType() const;

	// Without `extend` (or in a single-selection list) the item becomes
	// the only one selected.
	void Select(int32 index, bool extend = false);
	void Select(int32 from, int32 to, bool extend = false);
	bool IsItemSelected(int32 index) const;
	// The index-th selected item's index, or -1.
	int32 CurrentSelection(int32 index = 0) const;
	void Deselect(int32 index);
	void DeselectAll();
	void DeselectExcept(int32 exceptFrom, int32 exceptTo);
	void ScrollToSelection();

	// Sends the invocation message (or `message`) with "index" fields.
	virtual status_t Invoke(BMessage* message = NULL);
	// Hook: the selection has changed, before the selection message goes.
	virtual void SelectionChanged();

private:
	void _Layout() const;
	float _TotalHeight() const;
	void _UpdateItem(BListItem* item);
	void _FixupScrollBar();
	// Sets the selection to [from, to] (plus what was selected, with
	// `extend`); tells when anything changed.
	bool _Select(int32 from, int32 to, bool extend);
	void _SelectionDone();
	void _SelectByUser(int32 index, uint32 modifiers);
	void _MoveSelection(int32 index, bool extend);
	void _ScrollToItem(int32 index);
	int32 _PageSize() const;

	std::vector<BListItem*> fItems;
	// Top of each item, and the bottom of the last; laid out again only
	// when items or their heights change.
	mutable std::vector<float> fTops;
	mutable bool fLayoutValid;
	list_view_type fListType;
	BMessage* fSelectionMessage;
	// Where a range selection starts, and the item the keys move from.
	int32 fAnchor;
	int32 fLastClicked;
	bool fTracking;
	// Asked for the focus before it had a window: taken when attached.
	bool fFocusWanted;
};

#endif
