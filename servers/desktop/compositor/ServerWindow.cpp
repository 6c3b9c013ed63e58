/*
 * Keeps a window's content area as whole screen pixels and has the decor work out its parts from
 * it. Changing the frame leaves the layout stale until UpdateLayout runs.
 */
#include "ServerWindow.h"

#include <math.h>

#include <algorithm>

namespace {

int32
Round(float value)
{
	// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
	return (int32)floorf(value + 0.5f);
}

}	// namespace

ServerWindow::ServerWindow(int32 id, int client, team_id team, int32 target)
	:
	fID(id),
	fClient(client),
	fTeam(team),
	fTarget(target),
	fContent(MakeBox(0, 0, 1, 1)),
	fTitleWidth(0),
	fLook(kDecorTitled),
	fLayer(kNormalLayer),
	fFlags(0),
	fWorkspaces(1),
	fHidden(true)
{
}

BRect
ServerWindow::Frame() const
{
	return BRect(fContent.x1, fContent.y1, fContent.x2 - 1, fContent.y2 - 1);
}

void
ServerWindow::SetFrame(BRect frame)
{
	int32 left = Round(frame.left);
	int32 top = Round(frame.top);
	// At least one pixel, whatever the rectangle says.
	int32 right = std::max(Round(frame.right), left);
	int32 bottom = std::max(Round(frame.bottom), top);
	// BRect edges are included, so 0 to 99 is stored as 0 to 100, and Frame takes the one off
	// again.
	fContent = MakeBox(left, top, right + 1, bottom + 1);
}

void
ServerWindow::MoveBy(int32 dx, int32 dy)
{
	fContent = MakeBox(fContent.x1 + dx, fContent.y1 + dy, fContent.x2 + dx, fContent.y2 + dy);
}

void
ServerWindow::UpdateLayout(const Decor& decor)
{
	DecorParameters setup;
	setup.content = fContent;
	setup.look = fLook;
	setup.flags = fFlags;
	setup.titleWidth = fTitleWidth;
	decor.Layout(setup, &fLayout);
}
