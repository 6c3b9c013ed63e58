#include "ScreenSettings.h"

#include "ScreenState.h"

#include <BootRoot.h>
#include <Status.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace kit::protocol;

namespace ScreenSettings {

const char* const kWorkspacesFile = "/boot/home/config/settings/desktop/workspaces";
const char* const kWindowLookFile = "/boot/home/config/settings/desktop/window_look";

namespace {

const std::streamsize kMaxFileSize = 64 * 1024;

std::string
ReadSettings(const char* path)
{
	std::ifstream in(kit::HostPath(path), std::ios::binary);
	std::string content(kMaxFileSize, '\0');
	in.read(content.data(), kMaxFileSize);
	content.resize(in.gcount());
	return content;
}

// The new text goes to a file of its own that is renamed over the old one:
// a reader, or the server after any process died, finds the old text or the
// new, never a mix. There is no fsync: once written the text is the
// kernel's, so a crash of a process loses nothing, and a flush would cost
// each setting call a wait on the disk (a theme sets eight colours). What a
// power cut may take are the last changes (ext4 writes a file renamed over
// another before the rename); a file left empty reads as the defaults.
status_t
WriteAtomically(const char* path, const std::string& content)
{
	std::filesystem::path host = kit::HostPath(path);
	std::error_code ignored;
	std::filesystem::create_directories(host.parent_path(), ignored);
	std::string temporary = host.string() + ".new";

	int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
		return kit::StatusFromErrno(errno);
	size_t written = 0;
	int error = 0;
	while (written < content.size() && error == 0) {
		ssize_t count = write(fd, content.data() + written, content.size() - written);
		if (count > 0)
			written += count;
		else if (count == 0 || errno != EINTR)
			error = count == 0 ? EIO : errno;
	}
	close(fd);
	if (error == 0 && rename(temporary.c_str(), host.c_str()) != 0)
		error = errno;
	if (error != 0) {
		unlink(temporary.c_str());
		return kit::StatusFromErrno(error);
	}
	return B_OK;
}

bool
ParseHexColor(const std::string& text, rgb_color* color)
{
	if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
		return false;
	unsigned long value = std::stoul(text, NULL, 16);
	*color = make_color(value >> 16, (value >> 8) & 0xff, value & 0xff);
	return true;
}

std::string
HexColor(rgb_color color)
{
	char text[8];
	snprintf(text, sizeof(text), "%02x%02x%02x", color.red, color.green, color.blue);
	return text;
}

}	// namespace

void
ParseWorkspaces(const std::string& text, ScreenState& state)
{
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		std::string keyword;
		words >> keyword;
		if (keyword == "count") {
			int32 count;
			if (words >> count)
				state.SetWorkspaceCount(count);
		} else if (keyword == "color") {
			int32 workspace;
			int red, green, blue;
			if ((words >> workspace >> red >> green >> blue) && red >= 0 && red < 256
				&& green >= 0 && green < 256 && blue >= 0 && blue < 256)
				state.RestoreDesktopColor(workspace, make_color(red, green, blue));
		}
	}
}

void
ParseWindowLook(const std::string& text, ScreenState& state)
{
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		std::string keyword;
		std::string value;
		if (!(words >> keyword >> value))
			continue;
		if (keyword == "decor") {
			if (value.size() == 1 && value[0] >= '0' && value[0] <= '9')
				state.SetDecor(value[0] - '0');
			continue;
		}
		for (int32 i = 0; i < kWindowColorCount; i++) {
			rgb_color color;
			if (keyword == kWindowColors[i].name && ParseHexColor(value, &color))
				state.SetWindowColor((WindowColorIndex)i, color);
		}
	}
}

void
Load(ScreenState& state)
{
	ParseWorkspaces(ReadSettings(kWorkspacesFile), state);
	ParseWindowLook(ReadSettings(kWindowLookFile), state);
}

status_t
SaveWorkspaces(const ScreenState& state)
{
	std::ostringstream out;
	out << "count " << state.WorkspaceCount() << "\n";
	for (int32 i = 0; i < kMaxWorkspaces; i++) {
		rgb_color color = state.StoredDesktopColor(i);
		out << "color " << i << " " << (int)color.red << " " << (int)color.green << " "
			<< (int)color.blue << "\n";
	}
	return WriteAtomically(kWorkspacesFile, out.str());
}

status_t
SaveWindowLook(const ScreenState& state)
{
	std::ostringstream out;
	for (int32 i = 0; i < kWindowColorCount; i++)
		out << kWindowColors[i].name << " " << HexColor(state.WindowColor((WindowColorIndex)i)) << "\n";
	out << "decor " << state.Decor() << "\n";
	return WriteAtomically(kWindowLookFile, out.str());
}

}	// namespace ScreenSettings
