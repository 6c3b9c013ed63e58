/*
 * Registers as a backend that accepts any screen state, shows nothing, and leaves the base class's
 * no-op defaults in place.
 */
#include "HeadlessOutput.h"

#include "../OutputBackend.h"

namespace {

class HeadlessOutput : public OutputBackend {
public:
	status_t Open(const ScreenState&) override { return B_OK; }
	void ScreenChanged(const ScreenState&) override {}
};

}	// namespace

std::unique_ptr<OutputBackend>
CreateHeadlessOutput()
{
	return std::make_unique<HeadlessOutput>();
}
