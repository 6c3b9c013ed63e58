#ifndef KIT_VIEW_ACCESS_H
#define KIT_VIEW_ACCESS_H

#include <View.h>

namespace kit {

// Internals of a view for the kit.
class ViewAccess {
public:
	// The scroll bars that follow a view's scrolling, set by the bars.
	static void SetScrollBar(BView* target, orientation posture, BScrollBar* bar)
	{
		target->fScrollBars[posture == B_HORIZONTAL ? 0 : 1] = bar;
	}
	// The window's painter set up for the view (NULL outside a window), for
	// kit code that draws through it directly; Drawn() then reports what
	// it changed (view coordinates).
	static Painter* PainterFor(BView* view) { return view->_Painter(); }
	static void Drawn(BView* view, BRect rect) { view->_Drawn(rect); }
};

}	// namespace kit

#endif
