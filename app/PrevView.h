#ifndef PREV_VIEW_H
#define PREV_VIEW_H

#include <View.h>

class BBitmap;

// The preview of the selected theme: its picture stretched over the whole
// view, or a placeholder text when there is none, inside an outline.
class PrevView : public BView {
public:
	PrevView(BRect frame);
	virtual ~PrevView();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);

	// Replaces the picture shown (NULL: none) and releases the one before;
	// the view owns it. Redraws.
	void SetPicture(BBitmap* newPicture);

	BBitmap* picture;
};

#endif
