/*
 * Holds all resources of a file in memory and works on that list. SetTo copies the file object and
 * reads the whole block; lookups search the list, and changes to it set fDirty without touching
 * the file. Sync builds a new block and has it put at fBlockStart, where the file's other content
 * ends, then opens the resulting file again by its path. Within the list a pair of type and id
 * occurs once, while names may repeat.
 */
#include <Resources.h>

#include <cstring>
#include <unordered_map>

#include <FileReplacement.h>
#include <ResourceBlock.h>

namespace {

// The open mode to take a rewritten file up again with: never emptying
// or creating it a second time.
uint32
ReopenMode(uint32 mode)
{
	return mode & ~(uint32)(B_CREATE_FILE | B_ERASE_FILE | B_FAIL_IF_EXISTS);
}

uint64
Key(type_code type, int32 id)
{
	// The id is made unsigned before it is widened, or a negative one would fill the type's half
	// with ones. Type 1 with id -1 gives 0x00000001FFFFFFFF.
	return ((uint64)type << 32) | (uint32)id;
}

}	// namespace


BResources::BResources()
	:
	fBlockStart(0),
	fDirty(false),
	fReadOnly(true),
	fStatus(B_NO_INIT)
{
}

BResources::BResources(const BFile* file, bool clobber)
	:
	BResources()
{
	// The delegated constructor has to run first, since SetTo begins with Unset, which reads the
	// status and the dirty flag.
	SetTo(file, clobber);
}

BResources::~BResources()
{
	Unset();
}

status_t
BResources::SetTo(const BFile* file, bool clobber)
{
	// Pending changes to the previous file are written here, even if the new file is then refused.
	Unset();
	if (file == NULL || file->InitCheck() != B_OK)
		return fStatus = B_BAD_VALUE;
	if (!file->IsReadable())
		return fStatus = B_NOT_ALLOWED;
	// Being able to replace the file is enough, as changes are made by replacing it. A file that
	// allows neither can still be read.
	bool readOnly = !file->IsWritable() && !file->IsReplaceable();
	if (clobber && readOnly)
		return fStatus = B_NOT_ALLOWED;

	fFile = *file;
	status_t status = fFile.InitCheck();
	if (status == B_OK)
		status = kit::ReadResources(fFile._Descriptor(), kMaxBlockSize, &fItems, &fBlockStart);
	if (status != B_OK) {
		fFile.Unset();
		fItems.clear();
		return fStatus = status;
	}
	fReadOnly = readOnly;
	if (clobber) {
		// The block is read even when it is to be discarded, as its start is needed for the next
		// Sync. Without old resources there is nothing to remove and the file stays as it is.
		fDirty = !fItems.empty();
		fItems.clear();
	}
	return fStatus = B_OK;
}

void
BResources::Unset()
{
	// Pending changes reach the file when it is let go; there is no one to
	// tell of a failure here.
	if (fStatus == B_OK && fDirty)
		Sync();
	// Sync needs both the open file and the items, so they are let go only after it.
	fFile.Unset();
	fItems.clear();
	fBlockStart = 0;
	fDirty = false;
	fReadOnly = true;
	fStatus = B_NO_INIT;
}

status_t
BResources::InitCheck() const
{
	return fStatus;
}

const BFile&
BResources::File() const
{
	return fFile;
}

// The pointer leads into the item's own buffer, so the caller must not free it, nor use it once
// the item is replaced or removed or the file is let go. A NUL follows the data and is not counted
// in the size.
const void*
BResources::LoadResource(type_code type, int32 id, size_t* outSize)
{
	kit::ResourceEntry* entry = _Find(type, id);
	if (entry == NULL)
		return NULL;
	if (outSize != NULL)
		*outSize = entry->Size();
	return entry->data.data();
}

const void*
BResources::LoadResource(type_code type, const char* name, size_t* outSize)
{
	kit::ResourceEntry* entry = _Find(type, name);
	if (entry == NULL)
		return NULL;
	if (outSize != NULL)
		*outSize = entry->Size();
	return entry->data.data();
}

status_t
BResources::PreloadResourceType(type_code)
{
	// Every resource is read when the file is taken up.
	return fStatus == B_OK ? B_OK : B_NO_INIT;
}

status_t
BResources::Sync()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	// Tested before fReadOnly, so that syncing an unchanged read-only file succeeds.
	if (!fDirty)
		return B_OK;
	if (fReadOnly)
		return B_NOT_ALLOWED;
	std::vector<char> block = kit::BuildResourceBlock(fItems);
	// Never write what could not be read back.
	if (block.size() > (size_t)kMaxBlockSize)
		return B_BUFFER_OVERFLOW;
	status_t status = kit::ReplaceFile(fFile._Descriptor(), fFile._HostPath(), fBlockStart,
		block.data(), block.size());
	// fDirty is still set here, so a later Sync tries again.
	if (status != B_OK)
		return status;

	// The name now stands for the new file: take that one up.
	std::string path = fFile._VirtualPath();
	// Path and mode are fetched before SetTo, which changes the object they come from. fBlockStart
	// remains right, since the new block was put at that same offset.
	uint32 mode = ReopenMode(fFile.OpenMode());
	fDirty = false;
	status = fFile.SetTo(path.c_str(), mode);
	// The resources are written by now, but without an open file the object can't go on, so its
	// status becomes the error.
	if (status != B_OK)
		return fStatus = status;
	fReadOnly = !fFile.IsWritable() && !fFile.IsReplaceable();
	return B_OK;
}

status_t
BResources::MergeFrom(BFile* fromFile)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (fromFile == NULL || fromFile->InitCheck() != B_OK || !fromFile->IsReadable())
		return B_BAD_VALUE;
	if (fReadOnly)
		return B_NOT_ALLOWED;
	std::vector<kit::ResourceEntry> incoming;
	off_t blockStart;
	status_t status = kit::ReadResources(fromFile->_Descriptor(), kMaxBlockSize, &incoming,
		&blockStart);
	if (status != B_OK)
		return status;
	// Positions by type and id, so that large sets merge in linear time.
	std::unordered_map<uint64, size_t> positions;
	positions.reserve(fItems.size() + incoming.size());
	for (size_t i = 0; i < fItems.size(); i++)
		positions[Key(fItems[i].type, fItems[i].id)] = i;
	for (kit::ResourceEntry& entry : incoming) {
		// The value offered is the index a new item is about to get: with 2 items present it is 2,
		// and push_back then puts the item there. For a known pair emplace returns the old index,
		// and the incoming item takes that place, name and data included.
		auto [position, added] = positions.emplace(Key(entry.type, entry.id), fItems.size());
		if (added)
			fItems.push_back(std::move(entry));
		else
			fItems[position->second] = std::move(entry);
		fDirty = true;
	}
	return B_OK;
}

status_t
BResources::WriteTo(BFile* file)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (file == NULL || file->InitCheck() != B_OK || !file->IsReadable()
		|| (!file->IsWritable() && !file->IsReplaceable()))
		return B_BAD_VALUE;
	std::vector<kit::ResourceEntry> present;
	off_t blockStart;
	// Read to learn where the target's other content ends, and to stop if its block is damaged.
	// Its own resources are replaced, not merged.
	status_t status = kit::ReadResources(file->_Descriptor(), kMaxBlockSize, &present,
		&blockStart);
	if (status != B_OK)
		return status;
	std::vector<char> block = kit::BuildResourceBlock(fItems);
	if (block.size() > (size_t)kMaxBlockSize)
		return B_BUFFER_OVERFLOW;
	status = kit::ReplaceFile(file->_Descriptor(), file->_HostPath(), blockStart, block.data(),
		block.size());
	if (status != B_OK)
		return status;

	// From now on the resources are those of the new file.
	BFile written;
	status = written.SetTo(file->_VirtualPath().c_str(), ReopenMode(file->OpenMode()));
	// Up to here a failure leaves this object with its former file and its pending changes.
	if (status != B_OK)
		return status;
	fFile = written;
	fBlockStart = blockStart;
	fDirty = false;
	fReadOnly = !fFile.IsWritable() && !fFile.IsReplaceable();
	return B_OK;
}

status_t
BResources::AddResource(type_code type, int32 id, const void* data, size_t length,
	const char* name)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (data == NULL && length > 0)
		return B_BAD_VALUE;
	if (fReadOnly)
		return B_NOT_ALLOWED;
	kit::ResourceEntry entry;
	entry.type = type;
	entry.id = id;
	entry.name = name != NULL ? name : "";
	entry.data.reserve(length + 1);
	// The copy is complete before an old item is overwritten, so `data` may point into the very
	// resource being replaced.
	entry.data.assign((const char*)data, (const char*)data + length);
	entry.data.push_back('\0');

	kit::ResourceEntry* existing = _Find(type, id);
	// The whole item is replaced but keeps its index; without a name given, the old name is lost
	// too.
	if (existing != NULL)
		*existing = std::move(entry);
	else
		fItems.push_back(std::move(entry));
	fDirty = true;
	return B_OK;
}

bool
BResources::HasResource(type_code type, int32 id)
{
	return _Find(type, id) != NULL;
}

bool
BResources::HasResource(type_code type, const char* name)
{
	return _Find(type, name) != NULL;
}

bool
BResources::GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
	const char** nameFound, size_t* lengthFound)
{
	// Indices follow the order of the list. Removing an item moves later ones down by one, so a
	// loop that removes by index should run from the end.
	if (byIndex < 0 || (size_t)byIndex >= fItems.size())
		return false;
	const kit::ResourceEntry& entry = fItems[(size_t)byIndex];
	if (typeFound != NULL)
		*typeFound = entry.type;
	if (idFound != NULL)
		*idFound = entry.id;
	if (nameFound != NULL)
		*nameFound = entry.name.c_str();
	if (lengthFound != NULL)
		*lengthFound = entry.Size();
	return true;
}

bool
BResources::GetResourceInfo(type_code byType, int32 andIndex, int32* idFound,
	const char** nameFound, size_t* lengthFound)
{
	if (andIndex < 0)
		return false;
	int32 index = 0;
	for (const kit::ResourceEntry& entry : fItems) {
		// Only items of the type advance the count, because || skips the second test for others.
		// With types A, B, A, index 1 of A is the third item.
		if (entry.type != byType || index++ != andIndex)
			continue;
		if (idFound != NULL)
			*idFound = entry.id;
		if (nameFound != NULL)
			*nameFound = entry.name.c_str();
		if (lengthFound != NULL)
			*lengthFound = entry.Size();
		return true;
	}
	return false;
}

bool
BResources::GetResourceInfo(type_code byType, int32 andID, const char** nameFound,
	size_t* lengthFound)
{
	kit::ResourceEntry* entry = _Find(byType, andID);
	if (entry == NULL)
		return false;
	if (nameFound != NULL)
		*nameFound = entry->name.c_str();
	if (lengthFound != NULL)
		*lengthFound = entry->Size();
	return true;
}

bool
BResources::GetResourceInfo(type_code byType, const char* andName, int32* idFound,
	size_t* lengthFound)
{
	kit::ResourceEntry* entry = _Find(byType, andName);
	if (entry == NULL)
		return false;
	if (idFound != NULL)
		*idFound = entry->id;
	if (lengthFound != NULL)
		*lengthFound = entry->Size();
	return true;
}

bool
BResources::GetResourceInfo(const void* byPointer, type_code* typeFound, int32* idFound,
	size_t* lengthFound, const char** nameFound)
{
	// Matches only the start of a resource's data as LoadResource returns it, not a pointer
	// further inside.
	kit::ResourceEntry* entry = _Find(byPointer);
	if (entry == NULL)
		return false;
	if (typeFound != NULL)
		*typeFound = entry->type;
	if (idFound != NULL)
		*idFound = entry->id;
	if (lengthFound != NULL)
		*lengthFound = entry->Size();
	if (nameFound != NULL)
		*nameFound = entry->name.c_str();
	return true;
}

status_t
BResources::RemoveResource(const void* resource)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	kit::ResourceEntry* entry = _Find(resource);
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fReadOnly)
		return B_NOT_ALLOWED;
	// The items lie in one array, so the pointer difference is the index. Erasing frees the data
	// that `resource` points to.
	fItems.erase(fItems.begin() + (entry - fItems.data()));
	fDirty = true;
	return B_OK;
}

status_t
BResources::RemoveResource(type_code type, int32 id)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	kit::ResourceEntry* entry = _Find(type, id);
	if (entry == NULL)
		return B_BAD_VALUE;
	// The start of the data identifies the item, since the added NUL gives even empty ones their
	// own buffer.
	return RemoveResource(entry->data.data());
}

kit::ResourceEntry*
BResources::_Find(type_code type, int32 id)
{
	for (kit::ResourceEntry& entry : fItems) {
		if (entry.type == type && entry.id == id)
			return &entry;
	}
	return NULL;
}

kit::ResourceEntry*
BResources::_Find(type_code type, const char* name)
{
	if (name == NULL)
		return NULL;
	for (kit::ResourceEntry& entry : fItems) {
		// The first match in list order wins. Items added without a name hold an empty one, so ""
		// finds the first of those.
		if (entry.type == type && entry.name == name)
			return &entry;
	}
	return NULL;
}

kit::ResourceEntry*
BResources::_Find(const void* data)
{
	for (kit::ResourceEntry& entry : fItems) {
		if (entry.data.data() == data)
			return &entry;
	}
	return NULL;
}
