#include "SettingsFile.h"

#include <vector>

#include <File.h>

status_t
ReadSettingsFile(const char* path, BString* text)
{
	text->SetTo("");
	BFile file(path, B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	off_t size;
	status = file.GetSize(&size);
	if (status != B_OK)
		return status;
	if (size < 0 || size > kMaxSettingsFileSize)
		return B_NO_MEMORY;

	// One byte more than the file, for the terminating NUL; a file that
	// shrank meanwhile ends where reading ends.
	std::vector<char> buffer((size_t)size + 1);
	size_t filled = 0;
	while (filled < (size_t)size) {
		ssize_t read = file.Read(buffer.data() + filled, (size_t)size - filled);
		if (read < 0)
			return (status_t)read;
		if (read == 0)
			break;
		filled += (size_t)read;
	}
	buffer[filled] = '\0';
	text->SetTo(buffer.data());
	return B_OK;
}
