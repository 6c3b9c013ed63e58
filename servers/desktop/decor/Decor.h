#ifndef DESKTOP_DECOR_H
#define DESKTOP_DECOR_H

#include <string>

#include <Font.h>

#include <ServerProtocol.h>

#include "DecorCanvas.h"
#include "DecorColors.h"

// What surrounds a window's content.
enum DecorLook {
	kDecorTitled,	// a tab with the title and buttons, and a border
	kDecorModal,	// a border, no tab
	kDecorBordered,	// a one-pixel line
	kDecorNone		// nothing: menus, the desktop
};

enum DecorPart {
	kPartNone,
	kPartContent,
	kPartTab,
	kPartClose,
	kPartZoom,
	kPartBorder
};

struct DecorParameters {
	pixman_box32_t content;	// screen pixels of the content
	DecorLook look = kDecorTitled;
	uint32 flags = 0;	// the window's flags: kWindowNotClosable, kWindowNotZoomable
	int32 titleWidth = 0;	// pixels, in the title font
};

// Where the parts of one window's decor lie, in screen pixels. Absent parts
// have empty boxes.
struct DecorLayout {
	DecorLook look = kDecorNone;
	pixman_box32_t content;
	pixman_box32_t outer;	// the content with its border
	pixman_box32_t tab;
	pixman_box32_t close;
	pixman_box32_t zoom;
	pixman_box32_t title;	// where the title text starts and may extend to
	PixelRegion shape;		// every pixel the window covers, content included
};

struct DecorPaint {
	bool active = false;
	DecorColors colors;
	std::string title;
	const BFont* font = NULL;	// NULL: no title text
	DecorPart pressed = kPartNone;
};

// One of the four looks of titled and modal windows, selected by the decor
// number; bordered and borderless windows look the same in all four.
class Decor {
public:
	static const int32 kCount = 4;

	virtual ~Decor() = default;

	// Numbers outside 0 to kCount - 1 give look 0.
	static const Decor& ForNumber(int32 number);

	const char* Name() const { return fName; }
	int32 BorderWidth() const { return fBorderWidth; }
	int32 TabHeight() const { return fTabHeight; }

	// The title as it fits in `room` pixels: whole, or its beginning and
	// an ellipsis (only the ellipsis when nothing more fits).
	static std::string FitTitle(const std::string& title, const BFont& font, float room);

	void Layout(const DecorParameters& setup, DecorLayout* layout) const;
	void Draw(DecorCanvas& canvas, const DecorLayout& layout, const DecorPaint& paint) const;
	DecorPart HitTest(const DecorLayout& layout, int32 x, int32 y) const;

protected:
	Decor(const char* name, int32 borderWidth, int32 tabHeight)
		:
		fName(name),
		fBorderWidth(borderWidth),
		fTabHeight(tabHeight)
	{
	}

	// The parts of the tab (tab, close, zoom, title) for a titled window,
	// given the outer box already laid out, and the tab's covered pixels.
	virtual void LayoutTab(const DecorParameters& setup, DecorLayout* layout,
		PixelRegion* tabShape) const = 0;
	virtual void DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const = 0;
	virtual void DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const = 0;

	// Helpers shared by the looks.
	static rgb_color TabColor(const DecorPaint& paint);
	static rgb_color BorderColor(const DecorPaint& paint);
	static rgb_color TitleColor(const DecorPaint& paint);
	// The title in the title box, vertically centred in the tab.
	static void DrawTitle(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint);
	// A square button at `box`, sunk while pressed.
	static void DrawButton(DecorCanvas& canvas, const pixman_box32_t& box, rgb_color face,
		rgb_color frame, bool pressed);

private:
	const char* fName;
	int32 fBorderWidth;
	int32 fTabHeight;
};

#endif
