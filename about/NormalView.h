#ifndef NORMAL_VIEW_H
#define NORMAL_VIEW_H

#include <View.h>

// A plain view, the about window's background.
class NormalView : public BView {
public:
	NormalView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
};

#endif
