/*
 * Installs single executables and records where they live, leaving a program alone when only its
 * resources differ from the build's. InstallSystemProgram() copies a missing program, rebuilds a
 * differing one through UpdateKeepingResources(), and records the hint once the program is in
 * place. New versions take shape in a temporary file, so the installed one stays whole until the
 * rename.
 */
#include "SystemPrograms.h"

#include "TreeCopy.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <MimeType.h>
#include <Resources.h>

#include <BootRoot.h>
#include <EntryPaths.h>
#include <ResourceBlock.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace session {

namespace {

struct Descriptor {
	explicit Descriptor(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
	~Descriptor() { if (fd >= 0) close(fd); }
	int fd;
};

// The size of the file's content before its resource block; -1 when it
// cannot be read.
off_t
ProgramSize(int fd)
{
	std::vector<kit::ResourceEntry> entries;
	off_t blockStart;
	if (kit::ReadResources(fd, BResources::kMaxBlockSize, &entries, &blockStart) != B_OK)
		return -1;
	return blockStart;
}

// pread() names its offset, so the position left by reading the resources does not matter. A size
// of 600 KiB is compared in chunks of 256, 256 and 88; a short read counts as a difference.
bool
SameBytes(int first, int second, off_t size)
{
	std::vector<char> a(256 * 1024);
	std::vector<char> b(a.size());
	for (off_t done = 0; done < size;) {
		size_t chunk = (size_t)std::min<off_t>((off_t)a.size(), size - done);
		if (pread(first, a.data(), chunk, done) != (ssize_t)chunk
			|| pread(second, b.data(), chunk, done) != (ssize_t)chunk
			|| memcmp(a.data(), b.data(), chunk) != 0)
			return false;
		done += (off_t)chunk;
	}
	return true;
}

// The build's program with the installed file's resources and attributes.
status_t
UpdateKeepingResources(const std::string& built, const char* installed)
{
	std::string staging = StagingPath(installed);
	status_t status = CopyFile(built.c_str(), staging.c_str());
	if (status == B_OK) {
		BFile old(installed, B_READ_ONLY);
		BFile fresh(staging.c_str(), B_READ_WRITE);
		status = old.InitCheck() != B_OK ? old.InitCheck() : fresh.InitCheck();
		// The installed file's attributes are written over the build's; those only the build has
		// stay.
		if (status == B_OK)
			status = CopyAttributes(old, fresh);
		BResources resources;
		if (status == B_OK)
			status = resources.SetTo(&fresh);
		if (status == B_OK)
			status = resources.MergeFrom(&old);
		if (status == B_OK)
			status = resources.Sync();
	}
	if (status == B_OK)
		status = BEntry(staging.c_str()).Rename(installed, true);
	if (status != B_OK)
		RemoveTree(staging);
	return status;
}

}	// namespace

bool
ProgramsDiffer(const std::string& firstHostPath, const std::string& secondHostPath)
{
	Descriptor first(firstHostPath);
	Descriptor second(secondHostPath);
	if (first.fd < 0 || second.fd < 0)
		return true;
	off_t size = ProgramSize(first.fd);
	// Two unreadable files would both give -1, so a negative size is ruled out before the sizes
	// are compared.
	return size < 0 || size != ProgramSize(second.fd) || !SameBytes(first.fd, second.fd, size);
}

status_t
RecordAppHint(const char* signature, const char* path)
{
	entry_ref ref;
	status_t status = get_ref_for_path(path, &ref);
	if (status != B_OK)
		return status;
	return BMimeType(signature).SetAppHint(&ref);
}

status_t
InstallSystemProgram(const std::string& built, const char* installed, const char* signature)
{
	// Checked first, so that a program absent from the build keeps its installed copy and hint as
	// they are.
	if (!BEntry(built.c_str()).Exists())
		return B_ENTRY_NOT_FOUND;
	status_t status = B_OK;
	std::string folder = kit::ParentPath(kit::AbsoluteVirtualPath(installed));
	if (!BEntry(installed).Exists()) {
		status = create_directory(folder.c_str(), 0755);
		if (status == B_OK)
			status = ReplaceFile(built.c_str(), installed);
	} else if (ProgramsDiffer(built, kit::HostPath(installed)))
		status = UpdateKeepingResources(built, installed);
	if (status == B_OK)
		status = RecordAppHint(signature, installed);
	return status;
}

}	// namespace session
