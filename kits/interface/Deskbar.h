#ifndef _DESKBAR_H
#define _DESKBAR_H

#include <Rect.h>
#include <SupportDefs.h>

class BMessage;
class BMessenger;
class BView;
struct entry_ref;

enum deskbar_location {
	B_DESKBAR_TOP = 0,
	B_DESKBAR_BOTTOM = 1,
	B_DESKBAR_LEFT_TOP = 2,
	B_DESKBAR_RIGHT_TOP = 3,
	B_DESKBAR_LEFT_BOTTOM = 4,
	B_DESKBAR_RIGHT_BOTTOM = 5
};

// A handle to the running Deskbar: its place and expansion, and the
// replicants in its tray. Calls made while no Deskbar runs fail or report
// nothing.
class BDeskbar {
public:
	BDeskbar();
	~BDeskbar();

	bool IsRunning() const;

	BRect Frame() const;
	deskbar_location Location(bool* _isExpanded = NULL) const;
	status_t SetLocation(deskbar_location location, bool expanded = false);
	bool IsExpanded() const;
	status_t Expand(bool expand);

	// The name comes in a new buffer that the caller releases with free().
	status_t GetItemInfo(int32 id, const char** _name) const;
	status_t GetItemInfo(const char* name, int32* _id) const;
	bool HasItem(int32 id) const;
	bool HasItem(const char* name) const;
	uint32 CountItems() const;

	// The view is archived (deep) and sent to the Deskbar, which re-creates
	// it in its own process from the archive; the caller keeps the view.
	status_t AddItem(BView* archivableView, int32* _id = NULL);
	// An add-on file that the Deskbar loads.
	status_t AddItem(entry_ref* addOn, int32* _id = NULL);
	// Removes one item of that id or name.
	status_t RemoveItem(int32 id);
	status_t RemoveItem(const char* name);

private:
	BDeskbar(const BDeskbar&) = delete;
	BDeskbar& operator=(const BDeskbar&) = delete;

	status_t _Request(BMessage* request, BMessage* reply) const;

	BMessenger* fMessenger;
};

#endif
