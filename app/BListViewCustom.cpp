/*
 * Constructor and destructor that add nothing to what BListView does.
 */
#include "BListViewCustom.h"

BListViewCustom::BListViewCustom(BRect frame, const char* name, list_view_type type,
	uint32 resizingMode, uint32 flags)
	:
	BListView(frame, name, type, resizingMode, flags)
{
}

BListViewCustom::~BListViewCustom()
{
}
