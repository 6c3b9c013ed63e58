#ifndef _NODE_INFO_H
#define _NODE_INFO_H

#include <Mime.h>
#include <StorageDefs.h>

class BBitmap;
class BNode;
struct entry_ref;

// The type, icons and preferred application of one node, kept in its
// attributes.
class BNodeInfo {
public:
	BNodeInfo();
	BNodeInfo(BNode* node);
	virtual ~BNodeInfo();

	status_t SetTo(BNode* node);
	status_t InitCheck() const;

	status_t GetType(char* type) const;
	status_t SetType(const char* type);

	// 32x32 or 16x16 icons in B_CMAP8. Setting NULL removes the icon;
	// getting fails when the node has none of that size.
	status_t GetIcon(BBitmap* icon, icon_size which = B_LARGE_ICON) const;
	status_t SetIcon(const BBitmap* icon, icon_size which = B_LARGE_ICON);

	status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);
	// Where the application for the node was last seen; NULL removes.
	status_t GetAppHint(entry_ref* ref) const;
	status_t SetAppHint(const entry_ref* ref);

	// The icon a file manager shows for the node: its own, else its type's,
	// else its supertype's, else the icon of the database's type for its
	// kind (B_FILE_MIME_TYPE, B_DIRECTORY_MIME_TYPE, B_SYMLINK_MIME_TYPE).
	status_t GetTrackerIcon(BBitmap* icon, icon_size which = B_LARGE_ICON) const;
	static status_t GetTrackerIcon(const entry_ref* ref, BBitmap* icon,
		icon_size which = B_LARGE_ICON);

private:
	BNode* fNode;
	status_t fStatus;
};

#endif
