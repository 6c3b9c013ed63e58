#ifndef _STRING_ITEM_H
#define _STRING_ITEM_H

#include <ListItem.h>

// A list row that shows one line of text, indented by its outline level,
// on the selection colour when selected and greyed when disabled.
class BStringItem : public BListItem {
public:
	BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
	virtual ~BStringItem();

	virtual void DrawItem(BView* owner, BRect frame, bool complete = false);
	virtual void SetText(const char* text);
	const char* Text() const;
	// A height of the font's ascent, descent and leading with a pixel above
	// and below; the baseline one pixel and the ascent below the top.
	virtual void Update(BView* owner, const BFont* font);
	float BaselineOffset() const;

private:
	char* fText;
	float fBaselineOffset;
};

#endif
