#ifndef DESKTOP_OUTPUT_BACKEND_H
#define DESKTOP_OUTPUT_BACKEND_H

#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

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

	// NULL for an unknown name.
	static std::unique_ptr<OutputBackend> Create(const std::string& name);
	static std::vector<std::string> Names();
};

#endif
