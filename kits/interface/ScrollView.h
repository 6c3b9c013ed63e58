#ifndef _SCROLL_VIEW_H
#define _SCROLL_VIEW_H

#include <ScrollBar.h>
#include <View.h>

// A frame around a target view with scroll bars beside it.
//
// The scroll view grows around the target: its frame is the target's
// frame enlarged by the border on every side (two pixels for
// B_FANCY_BORDER, one for B_PLAIN_BORDER, none for B_NO_BORDER), and by
// B_V_SCROLL_BAR_WIDTH to the right for a vertical bar and
// B_H_SCROLL_BAR_HEIGHT at the bottom for a horizontal one. The target
// keeps its size and its place on screen, inside the border at its
// top-left; the bars lie beside it within the border, and the target
// follows the scroll view's size. The fancy border's inner line shows the
// keyboard focus of the target (SetBorderHighlighted()).
class BScrollView : public BView {
public:
	BScrollView(const char* name, BView* target,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = 0,
		bool horizontal = false, bool vertical = false,
		border_style border = B_FANCY_BORDER);
	virtual ~BScrollView();

	virtual void Draw(BRect updateRect);
	// The mouse wheel over the target (which passes it on to its parent)
	// scrolls it by the bars, three small steps a notch.
	virtual void MessageReceived(BMessage* message);

	BScrollBar* ScrollBar(orientation posture) const;
	BView* Target() const;

	border_style Border() const;
	virtual status_t SetBorderHighlighted(bool highlighted);
	bool IsBorderHighlighted() const;

private:
	static BRect _Frame(BView* target, bool horizontal, bool vertical, border_style border);

	BView* fTarget;
	BScrollBar* fHorizontal;
	BScrollBar* fVertical;
	border_style fBorder;
	bool fHighlighted;
};

#endif
