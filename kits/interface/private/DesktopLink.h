#ifndef KIT_DESKTOP_LINK_H
#define KIT_DESKTOP_LINK_H

#include <WindowLink.h>

namespace kit {

// A window of the desktop server, over this process's server link. Its
// events come back as kWindowEvent messages, which are put into the
// window's queue by the looper token the window was made with.
class DesktopLink : public WindowLink {
public:
	explicit DesktopLink(BWindow* window);
	~DesktopLink() override;

	status_t Open(const WindowSettings& settings, const SharedPixels& pixels,
		uint32* workspaces) override;
	void SetPixels(const SharedPixels& pixels) override;
	void SetFrame(BRect frame) override;
	void SetTitle(const char* title) override;
	void SetLook(WindowFrameLook look, WindowLayer layer, uint32 flags) override;
	uint32 SetWorkspaces(uint32 workspaces) override;
	void SetHidden(bool hidden) override;
	void Activate() override;
	void Damage(const BRegion& region) override;
	void SetCursor(const BCursor* cursor) override;
	void Sync() override;
	bool IsSyncRequest(const BMessage& message, int64* sync) const override;
	void Synced(int64 sync) override;

	// Routes the server's window events to the windows' queues; once per
	// process, before the first window is made.
	static void RouteEvents();

private:
	void _Send(BMessage& message);

	int32 fTarget;
	int32 fWindow;
};

}	// namespace kit

#endif
