#ifndef _LIST_ITEM_H
#define _LIST_ITEM_H

#include <Archivable.h>
#include <Rect.h>

class BFont;
class BView;

// One row of a BListView: its size, its state (selected, enabled, its
// outline level and whether it is expanded) and how it draws itself.
class BListItem : public BArchivable {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	virtual ~BListItem();

	// In pixels: Height() rows, from the top of the item's frame.
	float Height() const;
	float Width() const;
	void SetHeight(float height);
	void SetWidth(float width);

	bool IsSelected() const;
	void Select();
	void Deselect();

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	bool IsExpanded() const;
	void SetExpanded(bool expanded);
	uint32 OutlineLevel() const;

	// Draws into the list `owner` in `frame` (its coordinates); `complete`
	// asks for the background too, which the list has filled otherwise.
	virtual void DrawItem(BView* owner, BRect frame, bool complete = false) = 0;
	// Takes the width of the owner and a height from the font.
	virtual void Update(BView* owner, const BFont* font);

private:
	float fWidth;
	float fHeight;
	uint32 fLevel;
	bool fSelected;
	bool fEnabled;
	bool fExpanded;
};

#include <StringItem.h>

#endif
