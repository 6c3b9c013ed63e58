#ifndef DESKTOP_COMPOSITOR_H
#define DESKTOP_COMPOSITOR_H

#include <vector>

#include <GraphicsDefs.h>

#include <pixman.h>

#include <PixelBuffer.h>

#include "../decor/Decor.h"
#include "CursorImage.h"
#include "PixelRegion.h"

class ServerWindow;

// What one composition shows, apart from the windows' own state.
struct SceneLook {
	rgb_color desktopColor;
	const Decor* decor;
	DecorColors colors;
	const BFont* titleFont = NULL;
	int32 activeWindow = -1;
	// A decor button held down, drawn pressed.
	int32 pressedWindow = -1;
	DecorPart pressedPart = kPartNone;
};

// Builds the screen picture from the bottom up: the desktop colour, the
// windows in stacking order with their decor, then the cursor. Only damaged
// pixels are composed again. Two pictures are kept: the scene (without the
// cursor) and the display (the scene with the cursor on it), which is what
// an output shows.
class Compositor {
public:
	Compositor(int32 width, int32 height);
	~Compositor();

	Compositor(const Compositor&) = delete;
	Compositor& operator=(const Compositor&) = delete;

	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	pixman_box32_t Bounds() const { return MakeBox(0, 0, fWidth, fHeight); }

	void Invalidate(const PixelRegion& region);
	void Invalidate(const pixman_box32_t& box);
	void InvalidateAll();
	bool HasDamage() const { return !fDamage.IsEmpty() || fCursorMoved; }

	// Where the pointer is and which cursor it shows (NULL: the default).
	void SetCursor(int32 x, int32 y, const CursorImage* cursor);
	int32 CursorX() const { return fCursorX; }
	int32 CursorY() const { return fCursorY; }

	// Composes what is damaged. `windows` are the shown windows of the
	// current workspace, bottom to top. `changed` receives the display
	// pixels that changed (may be NULL).
	void Compose(const std::vector<ServerWindow*>& windows, const SceneLook& look,
		PixelRegion* changed);

	pixman_image_t* Scene() const { return fScene.Image(); }
	pixman_image_t* Display() const { return fDisplay.Image(); }
	// A copy of part of the screen, with or without the cursor, as B_RGB32
	// rows of `bytesPerRow` bytes. The box must lie on the screen.
	void CopyPixels(const pixman_box32_t& box, bool withCursor, void* bits,
		int32 bytesPerRow) const;

private:
	void _ComposeWindow(const ServerWindow& window, const SceneLook& look,
		const PixelRegion& visible);
	pixman_box32_t _CursorBox() const;

	int32 fWidth;
	int32 fHeight;
	kit::PixelBuffer fScene;
	kit::PixelBuffer fDisplay;
	PixelRegion fDamage;

	int32 fCursorX;
	int32 fCursorY;
	const CursorImage* fCursor;
	// Where the cursor was last drawn on the display.
	pixman_box32_t fDrawnCursor;
	bool fCursorMoved;
};

#endif
