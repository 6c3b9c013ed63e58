/*
 * Picks an output by name from one table, which also supplies the names for the usage text, so a
 * new row serves both.
 */
#include "OutputBackend.h"

#include "headless/HeadlessOutput.h"
#include "sdl/SdlOutput.h"

namespace {

struct Backend {
	const char* name;
	std::unique_ptr<OutputBackend> (*create)();
};

const Backend kBackends[] = {
	{ "headless", CreateHeadlessOutput },
	{ "sdl", CreateSdlOutput },
};

}	// namespace

std::unique_ptr<OutputBackend>
OutputBackend::Create(const std::string& name)
{
	for (const Backend& backend : kBackends) {
		if (name == backend.name)
			return backend.create();
	}
	// An unknown name gives null, which the caller must check for.
	return nullptr;
}

std::vector<std::string>
OutputBackend::Names()
{
	std::vector<std::string> names;
	for (const Backend& backend : kBackends)
		names.push_back(backend.name);
	return names;
}
