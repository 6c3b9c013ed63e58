/*
 * Keeps the state that drawing uses (colours, modes, pen, font, clipping constraint) in the view
 * itself, so it can be set before the view is in a window. A drawing call takes its arguments in
 * view coordinates, gets the painter from _Painter(), draws, and passes a bounding rectangle to
 * _Drawn(), which turns it into window coordinates. Without a window there is no painter: nothing
 * is drawn, though lines and text still move the pen. Convenience overloads funnel into one full
 * version each, and ellipses and round rectangles become regions for _FillShape(). Invalidate()
 * draws nothing and only hands the window an area to redraw later.
 */
#include <View.h>

#include <Bitmap.h>
#include <Window.h>

#include <Painter.h>
#include <RegionAccess.h>
#include <ShapeRegions.h>
#include <WindowData.h>

#include <algorithm>
#include <stdint.h>
#include <string.h>

// The drawing state and the drawing calls of BView. Each call sets the
// window's painter up for this view and reports what it may have changed,
// so that the desktop learns of it at the next flush.

void
BView::SetViewColor(rgb_color color)
{
	// Only stores the colour. It shows once an update next fills the view, so a caller that wants
	// it sooner has to call Invalidate() as well.
	fViewColor = color;
}

void
BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	// Goes through the virtual overload, so a subclass that overrides that one sees this call too.
	// The high and low colours work the same way.
	SetViewColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::ViewColor() const
{
	return fViewColor;
}

void
BView::SetHighColor(rgb_color color)
{
	fHighColor = color;
}

void
BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetHighColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::HighColor() const
{
	return fHighColor;
}

void
BView::SetLowColor(rgb_color color)
{
	fLowColor = color;
}

void
BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetLowColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::LowColor() const
{
	return fLowColor;
}

void
BView::SetDrawingMode(drawing_mode mode)
{
	fDrawingMode = mode;
}

drawing_mode
BView::DrawingMode() const
{
	return fDrawingMode;
}

void
BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	fSourceAlpha = srcAlpha;
	fAlphaFunction = alphaFunc;
}

void
BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
	// Either pointer may be NULL when the caller wants just the other value.
	if (srcAlpha != NULL)
		*srcAlpha = fSourceAlpha;
	if (alphaFunc != NULL)
		*alphaFunc = fAlphaFunction;
}

void
BView::MovePenTo(BPoint where)
{
	fPen = where;
}

void
BView::MovePenTo(float x, float y)
{
	fPen = BPoint(x, y);
}

void
BView::MovePenBy(float x, float y)
{
	fPen += BPoint(x, y);
}

BPoint
BView::PenLocation() const
{
	return fPen;
}

void
BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;
	// The full mask copies the font whole. With another mask, the attributes whose bits are not
	// set keep the view's present values.
	if (mask == B_FONT_ALL) {
		fFont = *font;
		return;
	}
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0)
		fFont.SetFamilyAndStyle(font->FamilyAndStyle());
	if ((mask & B_FONT_SIZE) != 0)
		fFont.SetSize(font->Size());
	if ((mask & B_FONT_SHEAR) != 0)
		fFont.SetShear(font->Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		fFont.SetRotation(font->Rotation());
	if ((mask & B_FONT_SPACING) != 0)
		fFont.SetSpacing(font->Spacing());
	if ((mask & B_FONT_ENCODING) != 0)
		fFont.SetEncoding(font->Encoding());
	if ((mask & B_FONT_FACE) != 0)
		fFont.SetFace(font->Face());
	if ((mask & B_FONT_FLAGS) != 0)
		fFont.SetFlags(font->Flags());
}

void
BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = fFont;
}

void
BView::SetFontSize(float size)
{
	fFont.SetSize(size);
}

void
BView::GetFontHeight(font_height* height) const
{
	fFont.GetHeight(height);
}

float
BView::StringWidth(const char* string) const
{
	return string != NULL ? fFont.StringWidth(string) : 0;
}

float
BView::StringWidth(const char* string, int32 length) const
{
	return string != NULL ? fFont.StringWidth(string, length) : 0;
}

void
BView::ConstrainClippingRegion(BRegion* region)
{
	// The region is copied, so the caller keeps its own. fConstrained is needed besides
	// fConstraint because an empty region passed in and no constraint at all both leave
	// fConstraint empty.
	fConstrained = region != NULL;
	if (region != NULL)
		fConstraint = *region;
	else
		fConstraint.MakeEmpty();
	// The window's painter may have been set up with the previous constraint, so its generation is
	// reset whenever the constraint changes.
	if (fWindow != NULL)
		fWindow->fData->painterGeneration = 0;
}

void
BView::GetClippingRegion(BRegion* region) const
{
	if (region == NULL)
		return;
	// Emptied first, so that a view without a window answers an empty region and not what the
	// caller had in it.
	region->MakeEmpty();
	kit::Painter* painter = const_cast<BView*>(this)->_Painter();
	if (painter == NULL)
		return;
	*region = painter->Clipping();
	// The painter's clipping is in window coordinates. With the view's left-top at (20, 30) and
	// scrolled to (0, 50), the offset is (20, -20), and the window's y 30 becomes 50, the top of
	// Bounds(). Negating after rounding makes this the exact reverse of the shift in
	// Invalidate(const BRegion*).
	BPoint offset = _LeftTopInWindow() - fScroll;
	region->OffsetBy(-kit::RoundCoordinate(offset.x), -kit::RoundCoordinate(offset.y));
}


// #pragma mark - Drawing

kit::Painter*
BView::_Painter()
{
	// Ask again for each drawing call and don't keep the pointer: the painter is the window's, and
	// another view's call sets it up for that view.
	return fWindow != NULL ? fWindow->_PainterFor(this) : NULL;
}

void
BView::_Drawn(BRect rect)
{
	if (fWindow != NULL)
		fWindow->_Drawn(_ToWindow(rect));
}

void
BView::StrokeLine(BPoint end, pattern fill)
{
	StrokeLine(fPen, end, fill);
}

void
BView::StrokeLine(BPoint start, BPoint end, pattern fill)
{
	// Moved before the painter is tested, so the pen ends up in the same place with or without a
	// window. The one-argument overload passes fPen by value, so this does not disturb `start`.
	fPen = end;
	kit::Painter* painter = _Painter();
	if (painter == NULL)
		return;
	painter->StrokeLine(start, end, fill);
	// A line may run in either direction, but a valid rectangle needs its left-top first: from
	// (10, 5) to (2, 9) reports (2, 5, 10, 9).
	_Drawn(BRect(std::min(start.x, end.x), std::min(start.y, end.y),
		std::max(start.x, end.x), std::max(start.y, end.y)));
}

void
BView::StrokeRect(BRect rect, pattern fill)
{
	if (kit::Painter* painter = _Painter()) {
		painter->StrokeRect(rect, fill);
		_Drawn(rect);
	}
}

void
BView::FillRect(BRect rect, pattern fill)
{
	if (kit::Painter* painter = _Painter()) {
		painter->FillRect(rect, fill);
		_Drawn(rect);
	}
}

void
BView::FillRegion(BRegion* region, pattern fill)
{
	if (region == NULL)
		return;
	if (kit::Painter* painter = _Painter()) {
		painter->FillRegion(region, fill);
		// The frame also covers gaps between the parts: rectangles (0, 0, 9, 9) and (90, 0, 99, 9)
		// report (0, 0, 99, 9).
		_Drawn(region->Frame());
	}
}

void
BView::InvertRect(BRect rect)
{
	if (kit::Painter* painter = _Painter()) {
		// Set on the painter and not in fDrawingMode, so DrawingMode() answers the same after the
		// call.
		painter->SetDrawingMode(B_OP_INVERT);
		painter->FillRect(rect);
		_Drawn(rect);
	}
}

void
BView::_FillShape(const BRegion& shape, const pattern& fill)
{
	if (kit::Painter* painter = _Painter()) {
		painter->FillRegion(&shape, fill);
		_Drawn(shape.Frame());
	}
}

void
BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern fill)
{
	// Centre (50, 50) with radii 20 and 10 gives the rectangle (30, 40, 70, 60).
	StrokeEllipse(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius,
		center.y + yRadius), fill);
}

void
BView::StrokeEllipse(BRect rect, pattern fill)
{
	_FillShape(kit::EllipseOutline(rect), fill);
}

void
BView::FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill)
{
	FillEllipse(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius,
		center.y + yRadius), fill);
}

void
BView::FillEllipse(BRect rect, pattern fill)
{
	_FillShape(kit::EllipseRegion(rect), fill);
}

void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern fill)
{
	_FillShape(kit::RoundRectOutline(rect, xRadius, yRadius), fill);
}

void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill)
{
	_FillShape(kit::RoundRectRegion(rect, xRadius, yRadius), fill);
}

void
BView::DrawString(const char* string)
{
	// INT32_MAX stands for the whole string; the full version cuts it down to the terminator.
	DrawString(string, INT32_MAX, fPen);
}

void
BView::DrawString(const char* string, BPoint where)
{
	DrawString(string, INT32_MAX, where);
}

void
BView::DrawString(const char* string, int32 length)
{
	DrawString(string, length, fPen);
}

void
BView::DrawString(const char* string, int32 length, BPoint where)
{
	// The pen goes to `where` even when there is no text to draw.
	fPen = where;
	if (string == NULL || length <= 0)
		return;
	// Stops at the terminator or at `length`, whichever comes first, so a length beyond the end is
	// fine and the text need not be terminated within it.
	length = (int32)strnlen(string, (size_t)length);
	kit::Painter* painter = _Painter();
	// Without a painter the font's own width stands in, so that a run of calls still advances the
	// pen.
	float advance = painter != NULL ? painter->DrawString(string, length, where, fFont)
		: fFont.StringWidth(string, length);
	fPen.x += advance;
	if (painter == NULL)
		return;
	// Glyphs may reach beyond the advance (italics, overhangs).
	font_height height;
	fFont.GetHeight(&height);
	// With size 12 the margin is 8. Text at (10, 20) with advance 30, ascent 9 and descent 3 then
	// reports (2, 9, 48, 25).
	float margin = fFont.Size() / 2 + 2;
	_Drawn(BRect(where.x - margin, where.y - height.ascent - 2, where.x + advance + margin,
		where.y + height.descent + 2));
}

void
BView::DrawChar(char c)
{
	// A single char has no terminator after it; the length of 1 keeps the string functions from
	// reading past it.
	DrawString(&c, 1, fPen);
}

void
BView::DrawChar(char c, BPoint where)
{
	DrawString(&c, 1, where);
}

void
BView::DrawBitmap(const BBitmap* bitmap)
{
	// Unlike text, a bitmap leaves the pen where it is.
	DrawBitmap(bitmap, fPen);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	if (kit::Painter* painter = _Painter()) {
		painter->DrawBitmap(bitmap, where);
		// Keeps the bitmap's size and puts its left-top at `where`: bounds of (0, 0, 31, 31) drawn
		// at (10, 20) report (10, 20, 41, 51).
		_Drawn(bitmap->Bounds().OffsetToCopy(where));
	}
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect destination)
{
	if (bitmap == NULL)
		return;
	if (kit::Painter* painter = _Painter()) {
		painter->DrawBitmap(bitmap, destination);
		_Drawn(destination);
	}
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (bitmap == NULL)
		return;
	if (kit::Painter* painter = _Painter()) {
		painter->DrawBitmap(bitmap, source, destination);
		_Drawn(destination);
	}
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap)
{
	// Drawing goes into the window's buffer at once, so the asynchronous calls have nothing to put
	// off and are the same as the plain ones.
	DrawBitmap(bitmap);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect destination)
{
	DrawBitmap(bitmap, destination);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination)
{
	DrawBitmap(bitmap, source, destination);
}

void
BView::CopyBits(BRect source, BRect destination)
{
	if (kit::Painter* painter = _Painter()) {
		painter->CopyBits(source, destination);
		// Only the destination is reported, since the copy changes no pixels outside it.
		_Drawn(destination);
	}
}


// #pragma mark - Updates

void
BView::Invalidate()
{
	Invalidate(Bounds());
}

void
BView::Invalidate(BRect rect)
{
	if (fWindow == NULL || !rect.IsValid())
		return;
	// fVisible may be out of date after a layout change, so it is refreshed before it is used for
	// clipping.
	fWindow->_UpdateVisible();
	BRegion region(_ToWindow(rect));
	// fVisible and not fOwnVisible: it includes the area of the children, which have to be redrawn
	// where the parent is filled beneath them.
	region.IntersectWith(&fVisible);
	fWindow->_Invalidate(region);
}

void
BView::Invalidate(const BRegion* region)
{
	if (fWindow == NULL || region == NULL)
		return;
	fWindow->_UpdateVisible();
	BRegion inWindow(*region);
	BPoint offset = _LeftTopInWindow() - fScroll;
	// Regions hold whole coordinates, hence the rounding. The shift is done on a copy because the
	// caller's region is const and stays in view coordinates.
	inWindow.OffsetBy(kit::RoundCoordinate(offset.x), kit::RoundCoordinate(offset.y));
	inWindow.IntersectWith(&fVisible);
	fWindow->_Invalidate(inWindow);
}

void
BView::Flush() const
{
	if (fWindow != NULL)
		fWindow->Flush();
}

void
BView::Sync() const
{
	if (fWindow != NULL)
		fWindow->Sync();
}
