#ifndef _SCREEN_H
#define _SCREEN_H

#include <GraphicsDefs.h>
#include <Rect.h>

class BBitmap;
class BWindow;

typedef struct {
	int32 id;
} screen_id;

extern const screen_id B_MAIN_SCREEN_ID;

// The desktop's screen as the desktop server shows it. There is one screen,
// the main one. Without a server the screen is not valid and its calls do
// nothing.
class BScreen {
public:
	BScreen(screen_id id = B_MAIN_SCREEN_ID);
	BScreen(BWindow* window);
	~BScreen();

	bool IsValid();
	status_t SetToNext();
	screen_id ID();

	color_space ColorSpace();
	BRect Frame();

	// The desktop colour of the current workspace, or of one workspace.
	// With `stick` the colour is kept and comes back after a restart.
	rgb_color DesktopColor();
	rgb_color DesktopColor(uint32 workspace);
	void SetDesktopColor(rgb_color color, bool stick = true);
	void SetDesktopColor(rgb_color color, uint32 workspace, bool stick = true);

	// The 256-colour system palette.
	const color_map* ColorMap();
	uint8 IndexForColor(rgb_color color);
	uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ColorForIndex(uint8 index);
	uint8 InvertIndex(uint8 index);

	// A picture of the whole screen (or of `frame`), in a new bitmap that
	// the caller owns; ReadBitmap fills one the caller has.
	status_t GetBitmap(BBitmap** screenShot, bool drawCursor = true, BRect* frame = NULL);
	status_t ReadBitmap(BBitmap* bitmap, bool drawCursor = true, BRect* frame = NULL);

private:
	screen_id fID;
};

#endif
