#ifndef KIT_WINDOW_DATA_H
#define KIT_WINDOW_DATA_H

#include <Cursor.h>
#include <Painter.h>
#include <PixelBuffer.h>
#include <Region.h>
#include <SharedPixels.h>
#include <WindowLink.h>

#include <memory>

class BView;

namespace kit {

// What a BWindow keeps out of its public header.
struct WindowData {
	std::unique_ptr<WindowLink> link;
	SharedPixels pixels;
	PixelBuffer buffer;
	Painter painter;

	// Any change of the tree, of a frame, of scrolling or of hiding bumps
	// the generation; the views' visible regions are made again when they
	// are next needed.
	uint32 generation = 1;
	uint32 visibleGeneration = 0;
	// The painter is set up for this view (NULL: the whole window) as of
	// this generation and update; a generation of 0 makes it set up anew.
	const BView* painterView = NULL;
	uint32 painterGeneration = 0;
	uint32 painterUpdate = 0;

	// Invalidated, waiting for the next update (window coordinates).
	BRegion dirty;
	// Being drawn by the update under way.
	BRegion updating;
	bool inUpdate = false;
	uint32 updateCount = 0;
	// Drawn, not yet reported to the desktop.
	BRegion damage;

	// The pointer as the window last heard of it.
	BPoint mouse;
	uint32 buttons = 0;
	// The cursor last given to the desktop, so that only changes are sent.
	BCursor sentCursor{ NULL };
	bool cursorSent = false;

	// Shown, but not yet told to the desktop: that waits for the first
	// update, so that the window never shows before its content.
	bool showPending = false;
};

}	// namespace kit

#endif
