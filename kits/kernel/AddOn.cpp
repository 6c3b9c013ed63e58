/*
 * Loads add-ons with the host's dynamic loader and hands out numeric ids for them. load_add_on()
 * files each handle in a locked table, where get_image_symbol() and unload_add_on() look it up by
 * id. Ids count up from 1 and are not reused after unloading.
 */
#include <image.h>

#include <BootRoot.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex sImagesLock;
std::map<image_id, void*> sImages;
image_id sNextImage = 1;

bool
IsElfFile(const std::string& path)
{
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	char magic[4];
	// A file shorter than four bytes fails the size check and counts as not ELF.
	bool elf = read(fd, magic, sizeof(magic)) == sizeof(magic) && memcmp(magic, "\177ELF", 4) == 0;
	close(fd);
	return elf;
}

}	// namespace

image_id
load_add_on(const char* path)
{
	if (path == NULL)
		return B_BAD_VALUE;
	std::string host = kit::HostPath(path);
	if (access(host.c_str(), F_OK) != 0)
		return B_ENTRY_NOT_FOUND;
	if (!IsElfFile(host))
		return B_NOT_AN_EXECUTABLE;

	// Runs before the lock is taken, so an add-on's initialisers may call these functions.
	void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (handle == NULL) {
		// The loader's reason (a missing dependency, an executable) is the
		// only useful clue; it is not a status.
		fprintf(stderr, "load_add_on: %s\n", dlerror());
		return B_MISSING_LIBRARY;
	}
	std::lock_guard<std::mutex> lock(sImagesLock);
	image_id id = sNextImage++;
	sImages[id] = handle;
	return id;
}

status_t
unload_add_on(image_id image)
{
	void* handle;
	{
		std::lock_guard<std::mutex> lock(sImagesLock);
		auto found = sImages.find(image);
		if (found == sImages.end())
			return B_BAD_IMAGE_ID;
		handle = found->second;
		sImages.erase(found);
	}
	// The entry is already gone, so a second unload gets B_BAD_IMAGE_ID.
	dlclose(handle);
	return B_OK;
}

status_t
get_image_symbol(image_id image, const char* name, int32 symbolType, void** symbolLocation)
{
	if (name == NULL || symbolLocation == NULL)
		return B_BAD_VALUE;
	// Held through dlsym(), so the image cannot be unloaded meanwhile.
	std::lock_guard<std::mutex> lock(sImagesLock);
	auto found = sImages.find(image);
	if (found == sImages.end())
		return B_BAD_IMAGE_ID;
	dlerror();
	void* symbol = dlsym(found->second, name);
	if (symbol == NULL)
		return B_MISSING_SYMBOL;
	*symbolLocation = symbol;
	return B_OK;
}
