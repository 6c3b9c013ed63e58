#include <Window.h>

#include <Message.h>
#include <MessageQueue.h>
#include <View.h>

#include <RegionAccess.h>
#include <WindowData.h>

#include <string.h>

#include <algorithm>
#include <vector>

// The update cycle: where each view shows, what waits to be drawn, the
// update pass, scrolling by moving pixels, and the window's pixels.

using kit::RoundCoordinate;

void
BWindow::_LayoutChanged()
{
	fData->generation++;
}

void
BWindow::_UpdateVisible() const
{
	if (fData->visibleGeneration == fData->generation)
		return;
	fData->visibleGeneration = fData->generation;
	BRegion all(fData->buffer.Bounds());
	_ComputeVisible(fTopView, all, BPoint(0, 0));
}

// A view shows where its frame meets what its parent leaves it; later
// siblings lie over earlier ones, and children over their parent.
void
BWindow::_ComputeVisible(BView* view, const BRegion& available, BPoint parentOrigin)
{
	BPoint leftTop = parentOrigin + view->fFrame.LeftTop();
	BRegion frame(BRect(leftTop.x, leftTop.y, leftTop.x + view->fFrame.Width(),
		leftTop.y + view->fFrame.Height()));
	view->fVisible = available;
	view->fVisible.IntersectWith(&frame);
	view->fOwnVisible = view->fVisible;

	BPoint origin = leftTop - view->fScroll;
	BView* last = view->fFirstChild;
	while (last != NULL && last->fNextSibling != NULL)
		last = last->fNextSibling;
	BRegion covered;
	for (BView* child = last; child != NULL; child = child->fPreviousSibling) {
		if (child->fShowLevel > 0) {
			_ClearVisible(child);
			continue;
		}
		BRegion left(view->fVisible);
		left.Exclude(&covered);
		_ComputeVisible(child, left, origin);
		BPoint childLeftTop = origin + child->fFrame.LeftTop();
		BRegion childFrame(BRect(childLeftTop.x, childLeftTop.y,
			childLeftTop.x + child->fFrame.Width(), childLeftTop.y + child->fFrame.Height()));
		covered.Include(&childFrame);
		view->fOwnVisible.Exclude(&childFrame);
	}
}

void
BWindow::_ClearVisible(BView* view)
{
	view->fVisible.MakeEmpty();
	view->fOwnVisible.MakeEmpty();
	for (BView* child = view->fFirstChild; child != NULL; child = child->fNextSibling)
		_ClearVisible(child);
}

BView*
BWindow::_ViewAt(BPoint where) const
{
	_UpdateVisible();
	BView* view = fTopView;
	if (!view->fVisible.Contains(where))
		return NULL;
	for (;;) {
		BView* last = view->fFirstChild;
		while (last != NULL && last->fNextSibling != NULL)
			last = last->fNextSibling;
		BView* under = NULL;
		for (BView* child = last; child != NULL; child = child->fPreviousSibling) {
			if (child->fShowLevel <= 0 && child->fVisible.Contains(where)) {
				under = child;
				break;
			}
		}
		if (under == NULL)
			return view;
		view = under;
	}
}

void
BWindow::_Invalidate(const BRegion& windowRegion)
{
	if (windowRegion.CountRects() == 0)
		return;
	fData->dirty.Include(&windowRegion);
	WakeUp();
}

bool
BWindow::NeedsUpdate() const
{
	return fData->dirty.CountRects() > 0;
}

void
BWindow::UpdateIfNeeded()
{
	if (find_thread(NULL) == Thread())
		_DrawPending();
}

bigtime_t
BWindow::QueueDrained()
{
	_DrawPending();
	return B_INFINITE_TIMEOUT;
}

// One pass over the tree draws everything invalidated so far; what is
// invalidated while it runs waits for the next pass.
void
BWindow::_DrawPending()
{
	kit::WindowData& data = *fData;
	if (data.dirty.CountRects() > 0 && !data.inUpdate) {
		_UpdateVisible();
		data.updating = data.dirty;
		data.dirty.MakeEmpty();
		data.inUpdate = true;
		data.updateCount++;
		_DrawTree(fTopView, data.updating);
		data.inUpdate = false;
		data.damage.Include(&data.updating);
		data.updating.MakeEmpty();
	}
	_FlushDamage();
	if (data.showPending && fShowLevel <= 0) {
		data.showPending = false;
		data.link->SetHidden(false);
	}
}

void
BWindow::_ServeDesktop()
{
	std::vector<int64> syncs;
	BMessageQueue* queue = MessageQueue();
	if (queue->Lock()) {
		for (int32 i = 0; BMessage* message = queue->FindMessage(i);) {
			int64 sync;
			if (!fData->link->IsSyncRequest(*message, &sync)) {
				i++;
				continue;
			}
			queue->RemoveMessage(message);
			delete message;
			syncs.push_back(sync);
		}
		queue->Unlock();
	}
	_DrawPending();
	for (int64 sync : syncs)
		fData->link->Synced(sync);
}

void
BWindow::_DrawTree(BView* view, const BRegion& dirty)
{
	if (view->fShowLevel > 0 || !view->fVisible.Intersects(dirty.Frame()))
		return;
	BRegion update(view->fOwnVisible);
	update.IntersectWith(&dirty);
	if (update.CountRects() > 0) {
		kit::Painter* painter = _PainterFor(view);
		if (view->fViewColor != B_TRANSPARENT_COLOR) {
			// The view colour ignores the view's own clipping constraint.
			painter->ConstrainClipping(NULL);
			painter->SetHighColor(view->fViewColor);
			painter->SetDrawingMode(B_OP_COPY);
			painter->FillRect(view->Bounds());
			fData->painterGeneration = 0;
		}
		if ((view->fFlags & B_WILL_DRAW) != 0) {
			BPoint offset = view->fScroll - view->_LeftTopInWindow();
			view->Draw(update.Frame().OffsetByCopy(offset.x, offset.y));
		}
	}
	for (BView* child = view->fFirstChild; child != NULL; child = child->fNextSibling)
		_DrawTree(child, dirty);
}

// The painter, set up for a view: its coordinates, its clipping (and,
// during an update, what the update draws), its colours and modes. NULL
// sets it up for the whole window in window coordinates.
kit::Painter*
BWindow::_PainterFor(BView* view)
{
	kit::WindowData& data = *fData;
	kit::Painter& painter = data.painter;
	uint32 update = data.inUpdate ? data.updateCount : 0;
	if (data.painterView != view || data.painterGeneration != data.generation
		|| data.painterUpdate != update) {
		_UpdateVisible();
		if (view == NULL) {
			painter.SetOrigin(BPoint(0, 0));
			painter.SetScrollOffset(BPoint(0, 0));
			painter.SetClipping(NULL);
			painter.ConstrainClipping(NULL);
		} else {
			painter.SetOrigin(view->_LeftTopInWindow());
			painter.SetScrollOffset(view->fScroll);
			BRegion clipping(view->fOwnVisible);
			if (data.inUpdate)
				clipping.IntersectWith(&data.updating);
			painter.SetClipping(&clipping);
			painter.ConstrainClipping(view->fConstrained ? &view->fConstraint : NULL);
		}
		data.painterView = view;
		data.painterGeneration = data.generation;
		data.painterUpdate = update;
	}
	if (view != NULL) {
		painter.SetHighColor(view->fHighColor);
		painter.SetLowColor(view->fLowColor);
		painter.SetDrawingMode(view->fDrawingMode);
		painter.SetBlendingMode(view->fSourceAlpha, view->fAlphaFunction);
	}
	return &painter;
}

void
BWindow::_Drawn(BRect windowRect)
{
	// An update reports all it drew at its end.
	if (!fData->inUpdate)
		fData->damage.Include(windowRect);
}

void
BWindow::_FlushDamage() const
{
	kit::WindowData& data = *fData;
	if (data.damage.CountRects() == 0)
		return;
	BRegion bounds(data.buffer.Bounds());
	data.damage.IntersectWith(&bounds);
	if (data.damage.CountRects() > 0)
		data.link->Damage(data.damage);
	data.damage.MakeEmpty();
}

void
BWindow::Flush() const
{
	_FlushDamage();
}

void
BWindow::Sync() const
{
	_FlushDamage();
	fData->link->Sync();
}

// Scrolling keeps the pixels that stay in view and moves them; only what
// comes into view is drawn again. Invalidated parts move with the content.
void
BWindow::_ScrollView(BView* view, float dx, float dy)
{
	_UpdateVisible();
	BPoint before = view->_LeftTopInWindow() - view->fScroll;
	view->fScroll += BPoint(dx, dy);
	BPoint after = view->_LeftTopInWindow() - view->fScroll;
	int32 shiftX = RoundCoordinate(after.x) - RoundCoordinate(before.x);
	int32 shiftY = RoundCoordinate(after.y) - RoundCoordinate(before.y);
	BRegion visible(view->fVisible);
	_LayoutChanged();
	if (visible.CountRects() == 0 || (shiftX == 0 && shiftY == 0))
		return;

	BRegion kept(visible);
	kept.OffsetBy(shiftX, shiftY);
	kept.IntersectWith(&visible);
	if (kept.CountRects() > 0) {
		kit::Painter* painter = _PainterFor(NULL);
		painter->SetClipping(&kept);
		BRect to = kept.Frame();
		painter->CopyBits(to.OffsetByCopy(-shiftX, -shiftY), to);
		fData->painterGeneration = 0;
		fData->damage.Include(&kept);
	}

	BRegion& dirty = fData->dirty;
	BRegion moved(dirty);
	moved.IntersectWith(&visible);
	moved.OffsetBy(shiftX, shiftY);
	moved.IntersectWith(&visible);
	dirty.Exclude(&visible);
	dirty.Include(&moved);

	BRegion exposed(visible);
	exposed.Exclude(&kept);
	_Invalidate(exposed);
	WakeUp();
}

// The pixels follow the frame's size; what the old ones held is kept where
// it still fits, and the window is drawn anew.
void
BWindow::_ResizeBuffer()
{
	kit::WindowData& data = *fData;
	int32 width = RoundCoordinate(fFrame.Width()) + 1;
	int32 height = RoundCoordinate(fFrame.Height()) + 1;
	width = std::max(width, (int32)1);
	height = std::max(height, (int32)1);
	if (data.pixels.IsValid() && data.pixels.Width() == width && data.pixels.Height() == height)
		return;

	kit::SharedPixels next;
	if (next.Allocate(width, height) != B_OK)
		return;
	bool hadPixels = data.pixels.IsValid();
	if (hadPixels) {
		int32 rows = std::min(height, data.pixels.Height());
		size_t bytes = (size_t)std::min(width, data.pixels.Width()) * 4;
		for (int32 y = 0; y < rows; y++) {
			memcpy((uint8*)next.Bits() + (size_t)y * next.BytesPerRow(),
				(uint8*)data.pixels.Bits() + (size_t)y * data.pixels.BytesPerRow(), bytes);
		}
	}
	data.buffer.SetTo(next.Bits(), width, height, next.BytesPerRow(), B_RGB32);
	data.painter.SetTarget(&data.buffer);
	data.painterGeneration = 0;
	if (hadPixels)
		data.link->SetPixels(next);
	data.pixels.Swap(next);
	_LayoutChanged();
}
