/*
 * Shared limits, open mode bits, node kinds and the device and inode pair that identifies a node.
 */
#ifndef _STORAGE_DEFS_H
#define _STORAGE_DEFS_H

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <SupportDefs.h>

#define B_DEV_NAME_LENGTH 128
#define B_FILE_NAME_LENGTH 256
#define B_PATH_NAME_LENGTH 1024
#define B_ATTR_NAME_LENGTH (B_FILE_NAME_LENGTH - 1)
// Works out as 256 - 1 - 15 = 240.
#define B_MIME_TYPE_LENGTH (B_ATTR_NAME_LENGTH - 15)
#define B_MAX_SYMLINKS 16

// Open modes of BFile. The access mode is one of the first three.
#define B_READ_ONLY 0x0000
// The access mode is a value in the low two bits, not a set of flags: read-only is 0, so it must
// be compared after masking.
#define B_WRITE_ONLY 0x0001
#define B_READ_WRITE 0x0002
#define B_FAIL_IF_EXISTS 0x0100
#define B_CREATE_FILE 0x0200
#define B_ERASE_FILE 0x0400
#define B_OPEN_AT_END 0x0800

// Node kinds for BDirectory::Contains().
enum node_flavor {
	B_FILE_NODE = 0x01,
	B_SYMLINK_NODE = 0x02,
	B_DIRECTORY_NODE = 0x04,
	B_ANY_NODE = 0x07
};

struct node_ref {
	// Two default-constructed refs compare equal.
	node_ref() : device(-1), node(-1) {}
	node_ref(dev_t device, ino_t node) : device(device), node(node) {}
	bool operator==(const node_ref& other) const
	{
		return device == other.device && node == other.node;
	}
	bool operator!=(const node_ref& other) const { return !(*this == other); }

	dev_t device;
	ino_t node;
};

#endif
