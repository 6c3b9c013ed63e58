#ifndef KIT_OFFSCREEN_LINK_H
#define KIT_OFFSCREEN_LINK_H

#include <WindowLink.h>

#include <Messenger.h>

namespace kit {

// A window with no desktop server: its pixels stay where they are drawn.
// Activation is kept among this process's windows, one active at a time,
// told to the windows as B_WINDOW_ACTIVATED like the desktop tells them.
class OffscreenLink : public WindowLink {
public:
	explicit OffscreenLink(BWindow* window);
	~OffscreenLink() override;

	status_t Open(const WindowSettings& settings, const SharedPixels& pixels,
		uint32* workspaces) override;
	void SetPixels(const SharedPixels&) override {}
	void SetFrame(BRect) override {}
	void SetTitle(const char*) override {}
	void SetLook(WindowFrameLook, WindowLayer, uint32 flags) override;
	uint32 SetWorkspaces(uint32 workspaces) override;
	void SetHidden(bool hidden) override;
	void Activate() override;
	void Damage(const BRegion&) override {}
	void SetCursor(const BCursor*) override {}
	void Sync() override {}
	bool IsSyncRequest(const BMessage&, int64*) const override { return false; }
	void Synced(int64) override {}

private:
	BMessenger fWindow;
	uint32 fFlags;
	bool fHidden;
};

}	// namespace kit

#endif
