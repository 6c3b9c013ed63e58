#ifndef BITMAP_VIEW_H
#define BITMAP_VIEW_H

#include <View.h>

class BBitmap;

// Shows one picture at its natural size at the view's origin, drawn over
// the view colour so that its transparent pixels let it show. The view owns
// the picture.
class BitmapView : public BView {
public:
	BitmapView(BBitmap* bitmap, BRect frame, const char* name, uint32 resizingMode,
		uint32 flags);
	virtual ~BitmapView();

	// Takes the parent view's colour; a view added to the window itself has
	// no parent and keeps its own.
	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	// The picture's bounds' width and height (0 and 0 without one, or with
	// an empty copy of none).
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();

	// Still owned by the view.
	BBitmap* GetBitmap();
	// Deletes the current picture and takes the new one (NULL allowed); it
	// shows at the next drawing.
	void SetBitmap(BBitmap* bitmap);

private:
	BBitmap* bitmap;
};

#endif
