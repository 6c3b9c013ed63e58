#ifndef _SYM_LINK_H
#define _SYM_LINK_H

#include <Node.h>
#include <StorageDefs.h>

// A symbolic link itself, not what it points to.
class BSymLink : public BNode {
public:
	BSymLink();
	BSymLink(const entry_ref* ref);
	BSymLink(const BEntry* entry);
	BSymLink(const char* path);
	BSymLink(const BDirectory* dir, const char* path);
	virtual ~BSymLink();

	// B_BAD_VALUE when the entry is not a link.
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);

	// The link's text, NUL-terminated when it fits; returns its length.
	ssize_t ReadLink(char* buffer, size_t size);
	bool IsAbsolute();
};

#endif
