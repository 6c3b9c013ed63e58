// The resource block reader on arbitrary file contents, from memory and
// from a file: it must refuse or accept without reading out of bounds, and
// what it accepts must be written back to the same entries.
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include <Resources.h>

#include <ResourceBlock.h>

namespace {

bool
SameEntries(const std::vector<kit::ResourceEntry>& a, const std::vector<kit::ResourceEntry>& b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++) {
		if (a[i].type != b[i].type || a[i].id != b[i].id || a[i].name != b[i].name
			|| a[i].data != b[i].data)
			return false;
	}
	return true;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<kit::ResourceEntry> entries;
	size_t blockStart;
	status_t status = kit::ParseResources(data, size, BResources::kMaxBlockSize, &entries,
		&blockStart);
	if (status == B_OK) {
		if (blockStart > size)
			abort();
		std::vector<char> block = kit::BuildResourceBlock(entries);
		std::vector<kit::ResourceEntry> again;
		size_t againStart;
		if (kit::ParseResources(block.data(), block.size(), BResources::kMaxBlockSize, &again,
				&againStart) != B_OK || againStart != 0 || !SameEntries(entries, again))
			abort();
	}

	// The same bytes as a file must give the same answer.
	int fd = memfd_create("resources", MFD_CLOEXEC);
	if (fd < 0)
		return 0;
	if (write(fd, data, size) == (ssize_t)size) {
		std::vector<kit::ResourceEntry> fromFile;
		off_t fileStart;
		status_t fileStatus = kit::ReadResources(fd, BResources::kMaxBlockSize, &fromFile,
			&fileStart);
		if (fileStatus != status || (status == B_OK
				&& ((size_t)fileStart != blockStart || !SameEntries(entries, fromFile))))
			abort();
	}
	close(fd);
	return 0;
}
