#ifndef REPLICANT_LOADER_H
#define REPLICANT_LOADER_H

#include <SupportDefs.h>

class BMessage;
class BView;

// Makes the view of a tray item inside this process, from what it was
// added with (see DeskbarProtocol.h): a view's archive, whose class is
// found as instantiate_object() finds it (the archive's "add_on" signature
// leads to the class library of that program), or an add-on file.
//
// Libraries stay loaded once a view was made from them, also after the
// view is gone: code of theirs may still run on threads the view started.
class ReplicantLoader {
public:
	// `item` holds deskbar::kFieldArchive or deskbar::kFieldAddOn.
	static status_t FromItem(const BMessage& item, BView** view);
	static status_t FromArchive(const BMessage& archive, BView** view);
	static status_t FromAddOn(const char* path, BView** view);

	// Why a view could not be made, for the log.
	static const char* Describe(status_t status);
};

#endif
