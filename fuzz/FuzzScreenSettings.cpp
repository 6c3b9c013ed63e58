// The desktop server's stored settings, read from arbitrary text: the
// workspaces file and the window look file (the data split at its first NUL
// byte). Whatever the text, the state read stays within its bounds.

#include "ScreenSettings.h"
#include "ScreenState.h"

#include "FuzzText.h"

#include <string>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text((const char*)data, size);
	size_t split = text.find('\0');
	std::string workspaces = text.substr(0, split);
	std::string look = split == std::string::npos ? "" : text.substr(split + 1);

	ScreenState state;
	ScreenSettings::ParseWorkspaces(workspaces, state);
	ScreenSettings::ParseWindowLook(look, state);
	FUZZ_CHECK(state.WorkspaceCount() >= 1
		&& state.WorkspaceCount() <= kit::protocol::kMaxWorkspaces);
	FUZZ_CHECK(state.CurrentWorkspace() >= 0 && state.CurrentWorkspace() < state.WorkspaceCount());
	FUZZ_CHECK(state.Decor() >= 0 && state.Decor() < kit::protocol::kDecorCount);
	for (int32 i = 0; i < kit::protocol::kMaxWorkspaces; i++)
		FUZZ_CHECK(state.DesktopColor(i).alpha == 255);
	return 0;
}
