/*
 * Turns damage into pixels in two stages. Invalidate and SetCursor only record what is stale;
 * Compose then redraws the stale part of the scene, copies it to the display and blends the cursor
 * there. Since the cursor never touches the scene, moving it needs a copy from the scene and no
 * window drawing. Regions do the clipping, so the drawing steps rely on the damage lying within
 * the screen.
 */
#include "Compositor.h"

#include "ServerWindow.h"

#include <string.h>

namespace {

pixman_color_t
PixmanColor(rgb_color color)
{
	// Multiplying by 0x101 repeats the byte, so 0x80 becomes 0x8080 and 0xff becomes 0xffff, full
	// scale in 16 bits. The colour's own alpha is ignored and the fill is opaque.
	pixman_color_t result = { (uint16)(color.red * 0x101), (uint16)(color.green * 0x101),
		(uint16)(color.blue * 0x101), 0xffff };
	return result;
}

void
FillRegion(pixman_image_t* target, const PixelRegion& region, rgb_color color)
{
	int count;
	pixman_box32_t* boxes = pixman_region32_rectangles(
		const_cast<pixman_region32_t*>(region.Get()), &count);
	if (count == 0)
		return;
	pixman_color_t fill = PixmanColor(color);
	pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &fill, count, boxes);
}

// Copies the region's pixels from one picture to another at the same place.
void
CopyRegion(pixman_image_t* source, pixman_image_t* target, const PixelRegion& region,
	pixman_op_t op = PIXMAN_OP_SRC, int32 sourceX = 0, int32 sourceY = 0)
{
	int count;
	const pixman_box32_t* boxes = pixman_region32_rectangles(
		const_cast<pixman_region32_t*>(region.Get()), &count);
	for (int i = 0; i < count; i++) {
		const pixman_box32_t& box = boxes[i];
		// The source's top left corner lies at (sourceX, sourceY) in the target. With sourceX 100,
		// a box starting at 120 reads from source column 20.
		pixman_image_composite32(op, source, NULL, target, box.x1 - sourceX, box.y1 - sourceY,
			0, 0, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
	}
}

const rgb_color kNoContent = { 255, 255, 255, 255 };

}	// namespace

Compositor::Compositor(int32 width, int32 height)
	:
	fWidth(width),
	fHeight(height),
	fScene(width, height, B_RGB32),
	fDisplay(width, height, B_RGB32),
	fCursorX(width / 2),
	fCursorY(height / 2),
	fCursor(&CursorImage::Default()),
	fDrawnCursor(MakeBox(0, 0, 0, 0)),
	fCursorMoved(true)
{
	InvalidateAll();
}

Compositor::~Compositor()
{
}

void
Compositor::Invalidate(const PixelRegion& region)
{
	PixelRegion clipped(region);
	clipped.IntersectWith(Bounds());
	fDamage.Include(clipped);
}

void
Compositor::Invalidate(const pixman_box32_t& box)
{
	Invalidate(PixelRegion(box));
}

void
Compositor::InvalidateAll()
{
	fDamage = PixelRegion(Bounds());
}

void
Compositor::SetCursor(int32 x, int32 y, const CursorImage* cursor)
{
	if (cursor == NULL)
		cursor = &CursorImage::Default();
	if (x == fCursorX && y == fCursorY && cursor == fCursor)
		return;
	fCursorX = x;
	fCursorY = y;
	// Only the pointer is kept, so the image must outlive its use here.
	fCursor = cursor;
	fCursorMoved = true;
}

void
Compositor::Compose(const std::vector<ServerWindow*>& windows, const SceneLook& look,
	PixelRegion* changed)
{
	PixelRegion damage(fDamage);
	fDamage.MakeEmpty();

	// Top down, each window takes what is left of the damage under its
	// shape, so no pixel is drawn twice.
	PixelRegion remaining(damage);
	for (auto i = windows.rbegin(); i != windows.rend() && !remaining.IsEmpty(); i++) {
		const ServerWindow& window = **i;
		PixelRegion visible(window.Layout().shape);
		visible.IntersectWith(remaining);
		if (visible.IsEmpty())
			continue;
		_ComposeWindow(window, look, visible);
		// The whole shape goes, content and decor alike, so windows below get only what this one
		// leaves and the desktop colour fills the rest.
		remaining.Exclude(window.Layout().shape);
	}
	FillRegion(fScene.Image(), remaining, look.desktopColor);

	// The display: the scene where it changed or the cursor was or is, and
	// the cursor over it.
	PixelRegion shown(damage);
	pixman_box32_t cursorBox = _CursorBox();
	if (fCursorMoved) {
		// The old box is restored from the scene, which wipes the cursor there; the new box gets
		// it drawn.
		shown.Include(fDrawnCursor);
		shown.Include(cursorBox);
	}
	shown.IntersectWith(Bounds());
	CopyRegion(fScene.Image(), fDisplay.Image(), shown);
	// The cursor is blended only onto pixels just copied from the scene. Blending again over an
	// old cursor would build up its translucent pixels.
	PixelRegion underCursor(shown);
	underCursor.IntersectWith(cursorBox);
	CopyRegion(fCursor->Image(), fDisplay.Image(), underCursor, PIXMAN_OP_OVER,
		fCursorX - fCursor->HotX(), fCursorY - fCursor->HotY());
	fDrawnCursor = cursorBox;
	fCursorMoved = false;

	if (changed != NULL)
		*changed = shown;
}

void
Compositor::_ComposeWindow(const ServerWindow& window, const SceneLook& look,
	const PixelRegion& visible)
{
	const DecorLayout& layout = window.Layout();
	PixelRegion decorPart(visible);
	decorPart.Exclude(layout.content);
	if (!decorPart.IsEmpty()) {
		DecorPaint paint;
		paint.active = window.ID() == look.activeWindow;
		paint.colors = look.colors;
		paint.title = window.Title();
		paint.font = look.titleFont;
		if (window.ID() == look.pressedWindow)
			paint.pressed = look.pressedPart;
		DecorCanvas canvas(fScene, decorPart);
		look.decor->Draw(canvas, layout, paint);
	}

	PixelRegion content(visible);
	content.IntersectWith(layout.content);
	if (content.IsEmpty())
		return;
	const pixman_box32_t& box = layout.content;
	PixelRegion covered;
	if (WindowBuffer* buffer = window.Buffer()) {
		covered = content;
		// A buffer may be smaller or larger than the content. With content 200 wide and a buffer
		// 150 wide, the last 50 columns turn white below; a larger buffer is cut at the content's
		// edge.
		covered.IntersectWith(MakeBox(box.x1, box.y1, box.x1 + buffer->Width(),
			box.y1 + buffer->Height()));
		CopyRegion(buffer->Image(), fScene.Image(), covered, PIXMAN_OP_SRC, box.x1, box.y1);
	}
	content.Exclude(covered);
	FillRegion(fScene.Image(), content, kNoContent);
}

pixman_box32_t
Compositor::_CursorBox() const
{
	int32 left = fCursorX - fCursor->HotX();
	int32 top = fCursorY - fCursor->HotY();
	return MakeBox(left, top, left + fCursor->Width(), top + fCursor->Height());
}

void
Compositor::CopyPixels(const pixman_box32_t& box, bool withCursor, void* bits,
	int32 bytesPerRow) const
{
	const kit::PixelBuffer& source = withCursor ? fDisplay : fScene;
	size_t rowBytes = (size_t)(box.x2 - box.x1) * 4;
	for (int32 y = box.y1; y < box.y2; y++) {
		// Rows in `bits` start `bytesPerRow` apart, and padding beyond the box's width is left
		// untouched.
		memcpy((uint8*)bits + (size_t)(y - box.y1) * bytesPerRow, source.Row(y) + box.x1,
			rowBytes);
	}
}
