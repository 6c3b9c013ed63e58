#ifndef ABOUT_BOX_H
#define ABOUT_BOX_H

#include <GraphicsDefs.h>
#include <Path.h>

#include "NormalWindow.h"

class BBitmap;
class BMessageRunner;
class BitmapView;
class EffectGLView;
class FancyTextView;
class MidiPlayer;
class linkView;

// The black colour of the about window's background and of every view in it.
extern const rgb_color back_Color_Text_Scroll;

// The program's about window: the logo, a small turning figure in the top
// left corner, the homepage link, and credits in many styles that scroll
// upwards for ever, while a tune plays in a loop until the window closes.
// The scroll runner goes with the window; the player when its tune has
// faded out.
class AboutBox : public NormalWindow {
public:
	enum {
		// The scroll tick.
		kScrollMessage = 'scRL'
	};

	// The program's about window, with every view, the credits and the
	// scrolling; the logo and the music come with SetBitmap().
	AboutBox(BRect frame);
	// A window of the picture at `picturePath` alone, playing "star.mid"
	// from the picture's folder.
	AboutBox(BPath picturePath);
	virtual ~AboutBox();

	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);

	// The logo view takes the picture (deleting the one before); the first
	// call also starts the music.
	void SetBitmap(BBitmap* bitmap);
	void askForMidi(BPath path);
	void noMoreMidi();
	void startRendering();
	void DoTextInsert();
	void DoScroll();

	// Index of the window's last direct child, for FrameMoved(); -1
	// before the first view is made.
	int32 lastChildIndex;
	BitmapView* logoView;
	// The path constructor's picture, owned by logoView.
	BBitmap* logoBitmap;
	EffectGLView* glView;
	linkView* homepageLink;
	// Not deleted with the window: its play thread still uses it while the
	// music fades out. It is released when that thread ends.
	MidiPlayer* player;
	FancyTextView* scroller;
	// Released with the window.
	BMessageRunner* scrollRunner;
	// Points scrolled since the credits were last at the top.
	float scrollCount;
	// The height of the whole credits text.
	float textHeight;
};

#endif
