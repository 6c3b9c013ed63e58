#ifndef KIT_RESOURCE_BLOCK_H
#define KIT_RESOURCE_BLOCK_H

#include <string>
#include <vector>

#include <SupportDefs.h>

namespace kit {

// The resource block: the last bytes of a file, after whatever else it
// holds (an executable still runs with it appended), or the whole file.
// Little-endian throughout; offsets count from the start of the block.
//
//   header, 16 bytes:  "RSRCBLK\n", version (4), entry count (4)
//   data:              each entry's name, then its data, packed
//   entry table:       count x 40 bytes: type code (4), id (4, signed),
//                      name offset (8), name length (4), zero (4),
//                      data offset (8), data size (8)
//   footer, 32 bytes:  table offset (8), block size (8), entry count (4),
//                      version (4), "RSRCEND\n"
//
// The block's size counts from the header to the end of the footer, so the
// block starts that many bytes before the end of the file. The reader
// accepts only blocks whose every part lies inside them: the table ends
// where the footer starts, names and data lie between header and table,
// names hold no NUL byte, and no two entries share a type and id.
struct ResourceEntry {
	type_code type;
	int32 id;
	std::string name;
	// The resource's bytes followed by one NUL that is not part of it, so
	// that the data always has an address and a text resource ends in NUL.
	std::vector<char> data;

	size_t Size() const { return data.size() - 1; }
};

const uint32 kResourceBlockVersion = 1;
const size_t kResourceHeaderSize = 16;
const size_t kResourceEntrySize = 40;
const size_t kResourceFooterSize = 32;

// Whether the data end with a resource footer (of any version), and if so
// the block's size as the footer gives it.
bool HasResourceFooter(const void* footer, size_t size, uint64* blockSize);

// Reads the resources of a file held in memory. A file without a footer has
// none (B_OK, `blockStart` = size); a block that is cut short, inconsistent
// or larger than `maxBlockSize` gives B_BAD_DATA.
status_t ParseResources(const void* data, size_t size, uint64 maxBlockSize,
	std::vector<ResourceEntry>* entries, size_t* blockStart);

// The same for an open file, reading only its block.
status_t ReadResources(int fd, uint64 maxBlockSize, std::vector<ResourceEntry>* entries,
	off_t* blockStart);

// The block for a set of entries; empty for no entries.
std::vector<char> BuildResourceBlock(const std::vector<ResourceEntry>& entries);

}	// namespace kit

#endif
