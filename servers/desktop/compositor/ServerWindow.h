#ifndef DESKTOP_SERVER_WINDOW_H
#define DESKTOP_SERVER_WINDOW_H

#include <memory>
#include <string>

#include <OS.h>
#include <Rect.h>

#include "../decor/Decor.h"
#include "CursorImage.h"
#include "WindowBuffer.h"

// The layers windows are stacked in, bottom to top.
enum WindowLayer {
	kDesktopLayer,
	kNormalLayer,
	kFloatingLayer,
	kModalLayer,
	kMenuLayer,
	kLayerCount
};

// One window as the server keeps it: who owns it, where it is, how it
// looks, and its content.
class ServerWindow {
public:
	ServerWindow(int32 id, int client, team_id team, int32 target);

	int32 ID() const { return fID; }
	// The connection that made it, its process, and the token of its looper
	// in that process, which events are addressed to.
	int Client() const { return fClient; }
	team_id Team() const { return fTeam; }
	int32 Target() const { return fTarget; }

	// The content area in screen coordinates, edges included as in BRect.
	BRect Frame() const;
	void SetFrame(BRect frame);
	// The same as screen pixels, right and bottom exclusive.
	const pixman_box32_t& Content() const { return fContent; }
	void MoveBy(int32 dx, int32 dy);

	const std::string& Title() const { return fTitle; }
	void SetTitle(const std::string& title) { fTitle = title; }
	int32 TitleWidth() const { return fTitleWidth; }
	void SetTitleWidth(int32 width) { fTitleWidth = width; }

	DecorLook Look() const { return fLook; }
	void SetLook(DecorLook look) { fLook = look; }
	WindowLayer Layer() const { return fLayer; }
	void SetLayer(WindowLayer layer) { fLayer = layer; }
	// The platform's window flag bits (the protocol's kWindow* flags).
	uint32 Flags() const { return fFlags; }
	void SetFlags(uint32 flags) { fFlags = flags; }
	bool IsMovable() const { return (fFlags & kit::protocol::kWindowNotMovable) == 0; }
	bool AvoidsFocus() const { return (fFlags & kit::protocol::kWindowAvoidFocus) != 0; }

	uint32 Workspaces() const { return fWorkspaces; }
	void SetWorkspaces(uint32 workspaces) { fWorkspaces = workspaces; }
	bool IsOnWorkspace(int32 workspace) const { return (fWorkspaces & (1u << workspace)) != 0; }
	bool IsHidden() const { return fHidden; }
	void SetHidden(bool hidden) { fHidden = hidden; }

	WindowBuffer* Buffer() const { return fBuffer.get(); }
	void SetBuffer(std::unique_ptr<WindowBuffer> buffer) { fBuffer = std::move(buffer); }

	// NULL: the pointer shows the default cursor over this window.
	const CursorImage* Cursor() const { return fCursor.get(); }
	void SetCursor(std::unique_ptr<CursorImage> cursor) { fCursor = std::move(cursor); }

	// Where the decor put its parts, for the current decor; redone by
	// UpdateLayout whenever frame, look, flags, title or decor change.
	const DecorLayout& Layout() const { return fLayout; }
	void UpdateLayout(const Decor& decor);

private:
	int32 fID;
	int fClient;
	team_id fTeam;
	int32 fTarget;
	pixman_box32_t fContent;
	std::string fTitle;
	int32 fTitleWidth;
	DecorLook fLook;
	WindowLayer fLayer;
	uint32 fFlags;
	uint32 fWorkspaces;
	bool fHidden;
	std::unique_ptr<WindowBuffer> fBuffer;
	std::unique_ptr<CursorImage> fCursor;
	DecorLayout fLayout;
};

#endif
