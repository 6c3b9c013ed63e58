/*
 * Converts between a list of resources and the block that stores them at the end of a file. A
 * block is a header, the names and data, a table of fixed-size items and a footer, with offsets
 * counted from the block's start. Reading begins at the end: the footer's magic tells whether
 * there is a block, BlockSize bounds its length, and ParseBlock then checks and copies the items.
 * Data without the footer magic is a valid empty set, while a block that fails a check gives an
 * error and no entries.
 */
#include <ResourceBlock.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <Status.h>

namespace kit {

namespace {

// Spelled out by character so that the arrays have no terminating NUL and sizeof gives exactly the
// 8 stored bytes.
const char kHeaderMagic[8] = {'R', 'S', 'R', 'C', 'B', 'L', 'K', '\n'};
const char kFooterMagic[8] = {'R', 'S', 'R', 'C', 'E', 'N', 'D', '\n'};

uint32
Read32(const uint8* in)
{
	// Each byte is widened before the shift; a plain uint8 would be promoted to int, and a high
	// last byte would run into the sign bit.
	return (uint32)in[0] | ((uint32)in[1] << 8) | ((uint32)in[2] << 16) | ((uint32)in[3] << 24);
}

uint64
Read64(const uint8* in)
{
	return (uint64)Read32(in) | ((uint64)Read32(in + 4) << 32);
}

void
Write32(std::vector<char>& out, uint32 value)
{
	// Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
	for (int shift = 0; shift < 32; shift += 8)
		out.push_back((char)(value >> shift));
}

void
Write64(std::vector<char>& out, uint64 value)
{
	Write32(out, (uint32)value);
	Write32(out, (uint32)(value >> 32));
}

// Whether [offset, offset + length) lies within [start, end).
bool
Within(uint64 offset, uint64 length, uint64 start, uint64 end)
{
	// Written without offset + length, which could wrap around. For [16, 20), offset 17 with
	// length 3 passes since 3 <= 20 - 17; length 4 fails.
	return offset >= start && offset <= end && length <= end - offset;
}

// `block` holds exactly one block: header to footer.
status_t
ParseBlock(const uint8* block, uint64 blockSize, std::vector<ResourceEntry>* entries)
{
	// BlockSize has made sure that the block has room for header and footer, so this subtraction
	// and those below can't wrap.
	const uint8* footer = block + blockSize - kResourceFooterSize;
	uint64 tableOffset = Read64(footer);
	uint32 count = Read32(footer + 16);
	uint32 version = Read32(footer + 20);
	if (memcmp(block, kHeaderMagic, sizeof(kHeaderMagic)) != 0 || Read32(block + 8) != version
		|| Read32(block + 12) != count)
		return B_BAD_DATA;

	uint64 tableEnd = blockSize - kResourceFooterSize;
	// The table must end exactly where the footer starts. Dividing bounds the count by the space
	// there is, which also limits the memory taken for the items below. With one 40-byte item in a
	// 92-byte block, the table ends at 60 and must start at 20.
	if (count > (tableEnd - kResourceHeaderSize) / kResourceEntrySize
		|| tableOffset != tableEnd - (uint64)count * kResourceEntrySize)
		return B_BAD_DATA;

	std::vector<std::pair<type_code, int32>> keys;
	keys.reserve(count);
	std::vector<ResourceEntry> result(count);
	for (uint32 i = 0; i < count; i++) {
		const uint8* item = block + tableOffset + (uint64)i * kResourceEntrySize;
		ResourceEntry& entry = result[i];
		entry.type = Read32(item);
		entry.id = (int32)Read32(item + 4);
		uint64 nameOffset = Read64(item + 8);
		uint64 nameLength = Read32(item + 16);
		uint64 dataOffset = Read64(item + 24);
		uint64 dataSize = Read64(item + 32);
		// Names and data must lie between header and table, and the unused field must be zero.
		if (Read32(item + 20) != 0
			|| !Within(nameOffset, nameLength, kResourceHeaderSize, tableOffset)
			|| !Within(dataOffset, dataSize, kResourceHeaderSize, tableOffset))
			return B_BAD_DATA;
		const char* name = (const char*)block + nameOffset;
		// Names are handed out as C strings, which an embedded NUL would cut short.
		if (memchr(name, '\0', (size_t)nameLength) != NULL)
			return B_BAD_DATA;
		entry.name.assign(name, (size_t)nameLength);
		// One byte more than the resource, for a NUL that is not part of its size. It also gives
		// an empty resource a buffer, and so a pointer, of its own.
		entry.data.reserve((size_t)dataSize + 1);
		entry.data.assign((const char*)block + dataOffset,
			(const char*)block + dataOffset + dataSize);
		entry.data.push_back('\0');
		keys.emplace_back(entry.type, entry.id);
	}
	// Sorting puts equal pairs of type and id side by side. A repeated pair makes the block
	// invalid, as lookups rely on the pair being unique.
	std::sort(keys.begin(), keys.end());
	if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
		return B_BAD_DATA;
	*entries = std::move(result);
	return B_OK;
}

// The block's size from a footer, checked against what holds it.
status_t
BlockSize(const uint8* footer, uint64 available, uint64 maxBlockSize, uint64* blockSize)
{
	*blockSize = Read64(footer + 8);
	if (Read32(footer + 20) != kResourceBlockVersion)
		return B_BAD_DATA;
	if (*blockSize < kResourceHeaderSize + kResourceFooterSize || *blockSize > available
		|| *blockSize > maxBlockSize)
		return B_BAD_DATA;
	return B_OK;
}

}	// namespace


bool
HasResourceFooter(const void* footer, size_t size, uint64* blockSize)
{
	if (size < kResourceFooterSize)
		return false;
	// Only the last bytes count, so the caller may pass the whole data or just its tail. The size
	// returned is as stored, not yet checked.
	const uint8* start = (const uint8*)footer + size - kResourceFooterSize;
	if (memcmp(start + 24, kFooterMagic, sizeof(kFooterMagic)) != 0)
		return false;
	*blockSize = Read64(start + 8);
	return true;
}

status_t
ParseResources(const void* data, size_t size, uint64 maxBlockSize,
	std::vector<ResourceEntry>* entries, size_t* blockStart)
{
	entries->clear();
	*blockStart = size;
	uint64 blockSize;
	if (!HasResourceFooter(data, size, &blockSize))
		return B_OK;
	const uint8* footer = (const uint8*)data + size - kResourceFooterSize;
	status_t status = BlockSize(footer, size, maxBlockSize, &blockSize);
	if (status != B_OK)
		return status;
	status = ParseBlock((const uint8*)data + size - blockSize, blockSize, entries);
	if (status == B_OK)
		*blockStart = size - (size_t)blockSize;
	return status;
}

status_t
ReadResources(int fd, uint64 maxBlockSize, std::vector<ResourceEntry>* entries,
	off_t* blockStart)
{
	entries->clear();
	struct stat st;
	if (fstat(fd, &st) != 0)
		return StatusFromErrno(errno);
	*blockStart = st.st_size;
	uint8 footer[kResourceFooterSize];
	uint64 blockSize;
	if ((uint64)st.st_size < kResourceFooterSize)
		return B_OK;
	// pread leaves the descriptor's file position alone.
	ssize_t read = pread(fd, footer, sizeof(footer), st.st_size - (off_t)sizeof(footer));
	if (read < 0)
		return StatusFromErrno(errno);
	if ((size_t)read != sizeof(footer))
		return B_IO_ERROR;
	if (!HasResourceFooter(footer, sizeof(footer), &blockSize))
		return B_OK;
	status_t status = BlockSize(footer, (uint64)st.st_size, maxBlockSize, &blockSize);
	if (status != B_OK)
		return status;

	// Only now, with the size bounded by the file's own, is memory taken.
	std::vector<uint8> block((size_t)blockSize);
	// A 1000-byte file with a 92-byte block has its block at 908.
	off_t start = st.st_size - (off_t)blockSize;
	size_t done = 0;
	while (done < block.size()) {
		read = pread(fd, block.data() + done, block.size() - done, start + (off_t)done);
		if (read < 0 && errno == EINTR)
			continue;
		// Reading 0 bytes means that the file ended before the block was complete, as when it was
		// shortened meanwhile.
		if (read <= 0)
			return read < 0 ? StatusFromErrno(errno) : B_IO_ERROR;
		done += (size_t)read;
	}
	status = ParseBlock(block.data(), blockSize, entries);
	if (status == B_OK)
		*blockStart = start;
	return status;
}

std::vector<char>
BuildResourceBlock(const std::vector<ResourceEntry>& entries)
{
	std::vector<char> block;
	// No resources means no block at all, not one with a count of zero.
	if (entries.empty())
		return block;
	// This sum is also stored as the block size, so it has to match the bytes written below. One
	// resource named "a" with 3 bytes of data gives 16 + 32 + 40 + 1 + 3 = 92.
	size_t total = kResourceHeaderSize + kResourceFooterSize
		+ entries.size() * kResourceEntrySize;
	for (const ResourceEntry& entry : entries)
		total += entry.name.size() + entry.Size();
	block.reserve(total);

	block.insert(block.end(), kHeaderMagic, kHeaderMagic + sizeof(kHeaderMagic));
	Write32(block, kResourceBlockVersion);
	Write32(block, (uint32)entries.size());

	std::vector<std::pair<uint64, uint64>> offsets;
	offsets.reserve(entries.size());
	for (const ResourceEntry& entry : entries) {
		uint64 nameOffset = block.size();
		block.insert(block.end(), entry.name.begin(), entry.name.end());
		uint64 dataOffset = block.size();
		// Size() stops before the extra NUL, which is not stored.
		block.insert(block.end(), entry.data.begin(), entry.data.begin() + entry.Size());
		offsets.emplace_back(nameOffset, dataOffset);
	}

	uint64 tableOffset = block.size();
	for (size_t i = 0; i < entries.size(); i++) {
		Write32(block, entries[i].type);
		Write32(block, (uint32)entries[i].id);
		Write64(block, offsets[i].first);
		Write32(block, (uint32)entries[i].name.size());
		Write32(block, 0);
		Write64(block, offsets[i].second);
		Write64(block, entries[i].Size());
	}

	Write64(block, tableOffset);
	Write64(block, total);
	Write32(block, (uint32)entries.size());
	Write32(block, kResourceBlockVersion);
	block.insert(block.end(), kFooterMagic, kFooterMagic + sizeof(kFooterMagic));
	return block;
}

}	// namespace kit
