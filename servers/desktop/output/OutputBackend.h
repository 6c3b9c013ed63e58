#ifndef DESKTOP_OUTPUT_BACKEND_H
#define DESKTOP_OUTPUT_BACKEND_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

#include <pixman.h>

class PixelRegion;
class ScreenState;

// Where the desktop is shown. One backend per folder beside this file,
// chosen by name when the server starts. The server owns the screen state;
// a backend only shows it and may bring input.
class OutputBackend {
public:
	virtual ~OutputBackend() = default;

	virtual status_t Open(const ScreenState& state) = 0;
	// The state changed (workspace, desktop colour, window look).
	virtual void ScreenChanged(const ScreenState& state) = 0;

	// A descriptor the server polls for the backend, -1 for none; when it is
	// readable the server calls HandleEvents().
	virtual int EventDescriptor() const { return -1; }
	virtual void HandleEvents() {}
	// How often (milliseconds) HandleEvents() must run even when no
	// descriptor says so; -1: never.
	virtual int PollInterval() const { return -1; }

	// The composed screen (B_RGB32, the screen's size) changed in `changed`.
	virtual void Present(pixman_image_t* display, const PixelRegion& changed) {}

	// Where a backend's own mouse and keyboard report, in screen pixels and
	// the protocol's terms (see kInjectMouse and kInjectKey).
	struct Input {
		std::function<void(int32 x, int32 y, int32 buttons)> mouse;
		std::function<void(float dx, float dy)> wheel;
		std::function<void(int32 key, const std::string& bytes, int32 modifiers, bool down)> key;
	};
	virtual void SetInput(const Input& input) {}

	// NULL for an unknown name.
	static std::unique_ptr<OutputBackend> Create(const std::string& name);
	static std::vector<std::string> Names();
};

#endif
