#ifndef KIT_WINDOW_LINK_H
#define KIT_WINDOW_LINK_H

#include <Rect.h>
#include <Region.h>

#include <functional>
#include <memory>

class BCursor;
class BMessage;
class BWindow;

namespace kit {

class SharedPixels;

// How a window is shown around its content.
enum class WindowFrameLook {
	kTitled,
	kModal,
	kBordered,
	kNone
};

// Stacking order, bottom to top.
enum class WindowLayer {
	kDesktop,
	kNormal,
	kFloating,
	kModal,
	kMenu
};

struct WindowSettings {
	BRect frame;
	const char* title;
	WindowFrameLook look;
	WindowLayer layer;
	uint32 flags;
	uint32 workspaces;
};

// The desktop side of one window: everything a window tells the desktop
// goes through here. What the desktop tells the window (input, activation,
// moves by the tab, the close box) arrives as messages in the window's
// queue, addressed to the window itself.
class WindowLink {
public:
	virtual ~WindowLink() = default;

	// Makes the window, hidden, showing `pixels`; the workspaces it was put
	// on come back in `workspaces`.
	virtual status_t Open(const WindowSettings& settings, const SharedPixels& pixels,
		uint32* workspaces) = 0;
	// New pixels, after a change of size; the old ones may be released
	// afterwards.
	virtual void SetPixels(const SharedPixels& pixels) = 0;
	virtual void SetFrame(BRect frame) = 0;
	virtual void SetTitle(const char* title) = 0;
	virtual void SetLook(WindowFrameLook look, WindowLayer layer, uint32 flags) = 0;
	virtual uint32 SetWorkspaces(uint32 workspaces) = 0;
	virtual void SetHidden(bool hidden) = 0;
	virtual void Activate() = 0;
	// Pixels changed, in window coordinates.
	virtual void Damage(const BRegion& region) = 0;
	// NULL for the system default.
	virtual void SetCursor(const BCursor* cursor) = 0;
	// Waits until the desktop shows what was reported.
	virtual void Sync() = 0;

	// The desktop asks to hear when the window has drawn everything
	// invalidated before this message: true for such a message, whose
	// answer Synced() gives after drawing.
	virtual bool IsSyncRequest(const BMessage& message, int64* sync) const = 0;
	virtual void Synced(int64 sync) = 0;
};

// The link of a new window: to the desktop server of this boot root, or,
// with no server there, to none (the window is then shown nowhere, and
// activation follows Show() and Activate() within this process).
std::unique_ptr<WindowLink> MakeWindowLink(BWindow* window);

// Makes the links of the windows made from now on (for tests); an empty
// function restores the above.
typedef std::function<std::unique_ptr<WindowLink>(BWindow* window)> WindowLinkFactory;
void SetWindowLinkFactory(WindowLinkFactory factory);

}	// namespace kit

#endif
