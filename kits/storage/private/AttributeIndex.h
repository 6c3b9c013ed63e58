#ifndef KIT_ATTRIBUTE_INDEX_H
#define KIT_ATTRIBUTE_INDEX_H

#include <string>
#include <vector>

#include <BlobStore.h>
#include <ExtendedAttributes.h>

namespace kit {

// The index of a node whose extended attributes have no room left: the
// attributes it lists live in the blob store (AttributeStorage.h gives the
// format). Changes are made with the store's lock held (BlobStoreLock).
struct IndexEntry {
	std::string name;
	type_code type;
	uint64 size;
	BlobDigest digest;
};

typedef std::vector<IndexEntry> AttributeIndex;

AttributeIndex::iterator FindIndexEntry(AttributeIndex& index, const char* name);

bool HasIndex(const AttributeTarget& target);
// An empty index for a node without one.
status_t LoadIndex(const AttributeTarget& target, AttributeIndex* index);
// Writes the index back (removes it when empty), making room among the
// node's extended attributes when needed; entries may be added to `index`
// on the way.
status_t StoreIndex(const AttributeTarget& target, AttributeIndex& index);
// Takes an attribute out of the index, if it is there; takes the lock.
status_t DropFromIndex(const AttributeTarget& target, const char* name, bool* found);

}	// namespace kit

#endif
