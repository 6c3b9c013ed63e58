/*
 * Passes its arguments straight to BView and adds no behaviour.
 */
#include "NormalView.h"

NormalView::NormalView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags)
{
}
