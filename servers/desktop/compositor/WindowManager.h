#ifndef DESKTOP_WINDOW_MANAGER_H
#define DESKTOP_WINDOW_MANAGER_H

#include <functional>
#include <memory>

#include <Font.h>
#include <Message.h>

#include "Compositor.h"
#include "WindowStack.h"

// What the screen shows besides the windows.
struct DesktopLook {
	int32 workspace = 0;
	rgb_color desktopColor = { 51, 102, 152, 255 };
	DecorColors colors = {};
	int32 decor = 0;
};

// The desktop's windows: their stack, which one is active, the look they
// are drawn in, the events sent to them, and the composed screen. Every
// change that shows invalidates what it touches; Compose() then draws it.
class WindowManager {
public:
	// Sends a message to a window's connection.
	typedef std::function<void(int client, const BMessage& message)> Sender;

	WindowManager(int32 width, int32 height, Sender sender);

	Compositor& Screen() { return fCompositor; }
	const Compositor& Screen() const { return fCompositor; }
	const WindowStack& Stack() const { return fStack; }
	ServerWindow* Find(int32 id) const { return fStack.Find(id); }
	ServerWindow* Active() const { return fStack.Find(fActive); }
	const DesktopLook& Look() const { return fLook; }
	const Decor& CurrentDecor() const { return Decor::ForNumber(fLook.decor); }

	// Workspace, colours or decor changed: every window is laid out and
	// drawn again.
	void SetLook(const DesktopLook& look);

	ServerWindow* Add(std::unique_ptr<ServerWindow> window);
	void Remove(ServerWindow* window);
	void RemoveClient(int client);

	void SetFrame(ServerWindow* window, BRect frame);
	// Moves the window as the user does, and tells it.
	void MoveBy(ServerWindow* window, int32 dx, int32 dy);
	// Gives the window another frame as the user does, and tells it what
	// changed: B_WINDOW_RESIZED, and B_WINDOW_MOVED when its left-top moved.
	void ResizeTo(ServerWindow* window, BRect frame);
	void SetTitle(ServerWindow* window, const std::string& title);
	void SetStyle(ServerWindow* window, DecorLook look, WindowLayer layer, uint32 flags);
	void SetWorkspaces(ServerWindow* window, uint32 workspaces);
	void SetHidden(ServerWindow* window, bool hidden);
	void SetBuffer(ServerWindow* window, std::unique_ptr<WindowBuffer> buffer);
	// A rectangle of the content changed, in window coordinates.
	void Damage(ServerWindow* window, BRect rect);

	// Raises the window in its layer and gives it the focus, unless it
	// avoids focus (then it is only raised).
	void Activate(ServerWindow* window);
	// The shown modal window of the same application that takes this
	// window's input, or NULL.
	ServerWindow* ModalBlocking(const ServerWindow* window) const;
	bool IsShown(const ServerWindow* window) const;

	// A decor button held down, drawn sunk; NULL for none.
	void SetPressed(ServerWindow* window, DecorPart part);

	// Sends the window an event through its connection.
	void Send(const ServerWindow& window, const BMessage& message);

	// Composes what changed; `changed` receives the display pixels that did.
	void Compose(PixelRegion* changed);

private:
	void _Invalidate(const ServerWindow& window);
	void _Relayout(ServerWindow* window);
	// Gives the focus to the topmost shown window that takes it, when the
	// active one is gone, hidden or on another workspace.
	void _ActivateNext();
	void _SetActive(ServerWindow* window);

	Sender fSender;
	Compositor fCompositor;
	WindowStack fStack;
	DesktopLook fLook;
	BFont fTitleFont;
	int32 fActive;
	int32 fPressedWindow;
	DecorPart fPressedPart;
};

#endif
