// Entry refs in messages: all four parts of a ref (device, folder, name and
// the folder's path) travel, so that a ref read back resolves as the
// original does.

#include <Message.h>

#include <Entry.h>

#include "MessageFormat.h"

namespace {

std::vector<uint8>
EncodedRef(const entry_ref* ref)
{
	kit::FlatRef flat = { (uint64)ref->device, (uint64)ref->directory, ref->name,
		ref->directory_path() };
	return kit::EncodeRef(flat);
}

}	// namespace

status_t
BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> bytes = EncodedRef(ref);
	return AddData(name, B_REF_TYPE, bytes.data(), (ssize_t)bytes.size(), false);
}

status_t
BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}

status_t
BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	kit::FlatRef flat;
	if (!kit::DecodeRef((const uint8*)data, (size_t)size, &flat))
		return B_BAD_DATA;
	// Entry names are never empty: an empty one stands for a ref without a
	// name.
	status = ref->set_name(flat.name[0] != '\0' ? flat.name : NULL);
	if (status != B_OK)
		return status;
	ref->device = (dev_t)flat.device;
	ref->directory = (ino_t)flat.directory;
	ref->set_directory_path(flat.directoryPath);
	return B_OK;
}

status_t
BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}

status_t
BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> bytes = EncodedRef(ref);
	return ReplaceData(name, B_REF_TYPE, index, bytes.data(), (ssize_t)bytes.size());
}

bool
BMessage::HasRef(const char* name, int32 index) const
{
	return HasData(name, B_REF_TYPE, index);
}
