#ifndef DESKTOP_SCREEN_STATE_H
#define DESKTOP_SCREEN_STATE_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <ServerProtocol.h>

// What the screen shows, apart from windows: its frame, the workspaces with
// their desktop colours, and the window look (six colours and the decor).
// The setters check their values; they do not store or announce anything.
class ScreenState {
public:
	static const rgb_color kDefaultDesktopColor;

	explicit ScreenState(BRect frame = BRect(0, 0, 1023, 767));

	BRect Frame() const { return fFrame; }

	int32 WorkspaceCount() const { return fWorkspaceCount; }
	int32 CurrentWorkspace() const { return fCurrent; }
	// 1 to kMaxWorkspaces; the current workspace moves down when it goes.
	status_t SetWorkspaceCount(int32 count);
	status_t ActivateWorkspace(int32 workspace);

	// The colour shown, and the colour kept on disk ("stuck").
	rgb_color DesktopColor(int32 workspace) const;
	rgb_color StoredDesktopColor(int32 workspace) const;
	status_t SetDesktopColor(int32 workspace, rgb_color color, bool stick);
	// A stuck colour read back at start, for any workspace there may be.
	status_t RestoreDesktopColor(int32 workspace, rgb_color color);

	rgb_color WindowColor(kit::protocol::WindowColorIndex which) const { return fWindowColors[which]; }
	void SetWindowColor(kit::protocol::WindowColorIndex which, rgb_color color);
	int32 Decor() const { return fDecor; }
	status_t SetDecor(int32 decor);

private:
	BRect fFrame;
	int32 fWorkspaceCount;
	int32 fCurrent;
	rgb_color fDesktopColors[kit::protocol::kMaxWorkspaces];
	rgb_color fStoredColors[kit::protocol::kMaxWorkspaces];
	rgb_color fWindowColors[kit::protocol::kWindowColorCount];
	int32 fDecor;
};

#endif
