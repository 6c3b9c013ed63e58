/*
 * Loads a file into a string sized in advance, within the caller's limit.
 */
#include "WholeFile.h"

#include <File.h>

status_t
ReadWholeFile(const char* path, std::string* bytes, off_t maxSize)
{
	bytes->clear();
	BFile file(path, B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	off_t size;
	status = file.GetSize(&size);
	if (status != B_OK)
		return status;
	if (size < 0 || size > maxSize)
		return B_NO_MEMORY;

	bytes->resize((size_t)size);
	size_t filled = 0;
	while (filled < bytes->size()) {
		// One read may deliver fewer bytes than asked for, so each continues where the last one
		// ended.
		ssize_t read = file.Read(bytes->data() + filled, bytes->size() - filled);
		if (read < 0)
			return (status_t)read;
		if (read == 0)
			break;
		filled += (size_t)read;
	}
	bytes->resize(filled);
	return B_OK;
}
