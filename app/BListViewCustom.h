#ifndef B_LIST_VIEW_CUSTOM_H
#define B_LIST_VIEW_CUSTOM_H

#include <ListView.h>

// The theme list: a list view that holds DravellItems only.
class BListViewCustom : public BListView {
public:
	BListViewCustom(BRect frame, const char* name, list_view_type type, uint32 resizingMode,
		uint32 flags);
	virtual ~BListViewCustom();
};

#endif
