#ifndef KIT_CONTROL_LOOK_H
#define KIT_CONTROL_LOOK_H

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BView;

namespace kit {

// The colours and the bevelled shapes that the controls share, so that
// buttons, fields, lists, scroll bars, menus and alerts look of one piece.
namespace look {

const rgb_color kPanel = { 216, 216, 216, 255 };
const rgb_color kFace = { 232, 232, 232, 255 };
const rgb_color kPressedFace = { 184, 184, 184, 255 };
const rgb_color kShine = { 255, 255, 255, 255 };
const rgb_color kShadow = { 152, 152, 152, 255 };
const rgb_color kDarkShadow = { 108, 108, 108, 255 };
const rgb_color kOutline = { 72, 72, 72, 255 };
const rgb_color kLabel = { 0, 0, 0, 255 };
const rgb_color kDisabledLabel = { 150, 150, 150, 255 };
const rgb_color kDisabledOutline = { 168, 168, 168, 255 };
// Keyboard focus: the marks of the view that takes the keys.
const rgb_color kNavigation = { 0, 0, 229, 255 };
const rgb_color kDocument = { 255, 255, 255, 255 };
// Selected rows of lists and selected text.
const rgb_color kSelection = { 184, 200, 232, 255 };
const rgb_color kMenu = { 236, 236, 236, 255 };
const rgb_color kMenuSelection = { 168, 184, 220, 255 };

enum {
	kPressed = 0x01,
	kDisabled = 0x02,
	kDefault = 0x04
};

// A button's rounded, bevelled face filling `frame`: a one-pixel outline
// with open corners (two pixels for the default button), light edges
// top-left and dark ones bottom-right (the other way round when pressed).
// Returns the rectangle inside the bevel.
BRect DrawButtonFrame(BView* view, BRect frame, uint32 flags);

// A frame around a document area (a list, a text field): B_FANCY_BORDER
// two pixels, sunken, its inner line in kNavigation when `highlighted`;
// B_PLAIN_BORDER one dark line. Returns the rectangle inside it.
BRect DrawBorder(BView* view, BRect frame, border_style border, bool highlighted);

// How wide a border is on each side.
float BorderSize(border_style border);

// One-pixel edges: `topLeft` along the top and left, `bottomRight` along
// the bottom and right.
void DrawBevel(BView* view, BRect frame, rgb_color topLeft, rgb_color bottomRight);

}	// namespace look
}	// namespace kit

#endif
