/*
 * Answers questions about executables: the path and arguments of the running one come from /proc,
 * launch flags and signature of a given one from its resources, and host paths are converted to
 * and from entry_refs. Paths that come out have been resolved by realpath(), with an empty string
 * for failure, so two of them can be compared as text. ArgvMessage() packs arguments and the
 * working directory into one message.
 */
#include <Executable.h>

#include <Entry.h>
#include <File.h>
#include <Path.h>
#include <Resources.h>
#include <Roster.h>

#include <BootRoot.h>

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace kit {

namespace {

std::string
Canonical(const std::string& hostPath)
{
	char resolved[PATH_MAX];
	if (realpath(hostPath.c_str(), resolved) == NULL)
		return "";
	return resolved;
}

}	// namespace

std::string
OwnExecutable()
{
	return Canonical("/proc/self/exe");
}

std::vector<std::string>
OwnArguments()
{
	std::ifstream in("/proc/self/cmdline", std::ios::binary);
	std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	std::vector<std::string> arguments;
	size_t start = 0;
	// Each argument ends in a null byte: "a\0\0b\0" gives "a", an empty string and "b". A last
	// piece without a null is kept too.
	while (start < all.size()) {
		size_t end = all.find('\0', start);
		if (end == std::string::npos)
			end = all.size();
		arguments.push_back(all.substr(start, end - start));
		start = end + 1;
	}
	return arguments;
}

uint32
LaunchFlagsOf(const std::string& hostPath)
{
	BFile file(hostPath.c_str(), B_READ_ONLY);
	BResources resources;
	if (file.InitCheck() != B_OK || resources.SetTo(&file) != B_OK)
		return B_MULTIPLE_LAUNCH;
	size_t size = 0;
	const void* data = resources.LoadResource(kAppFlagsType, kAppFlagsId, &size);
	if (data == NULL || size < sizeof(int32))
		return B_MULTIPLE_LAUNCH;
	int32 flags;
	// Copied because the resource data need not be aligned for an int32.
	memcpy(&flags, data, sizeof(flags));
	return (uint32)flags;
}

std::string
SignatureOf(const std::string& hostPath)
{
	BFile file(hostPath.c_str(), B_READ_ONLY);
	BResources resources;
	if (file.InitCheck() != B_OK || resources.SetTo(&file) != B_OK)
		return "";
	size_t size = 0;
	const char* data = (const char*)resources.LoadResource(kAppSignatureType, kAppSignatureId,
		&size);
	if (data == NULL)
		return "";
	// The stored text may fill the resource without a terminating null, so the length is bounded
	// by its size.
	return std::string(data, strnlen(data, size));
}

status_t
RefForHostPath(const std::string& hostPath, entry_ref* ref)
{
	if (hostPath.empty())
		return B_ENTRY_NOT_FOUND;
	return get_ref_for_path(VirtualPath(hostPath).c_str(), ref);
}

std::string
HostPathOf(const entry_ref& ref)
{
	BPath path(&ref);
	if (path.InitCheck() != B_OK)
		return "";
	return Canonical(HostPath(path.Path()));
}

BMessage
ArgvMessage(const std::vector<std::string>& arguments)
{
	BMessage message(B_ARGV_RECEIVED);
	message.AddInt32("argc", (int32)arguments.size());
	for (const std::string& argument : arguments)
		message.AddString("argv", argument.c_str());
	char folder[PATH_MAX];
	if (getcwd(folder, sizeof(folder)) != NULL)
		message.AddString("cwd", folder);
	return message;
}

}	// namespace kit
