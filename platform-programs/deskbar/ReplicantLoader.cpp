/*
 * Turns a stored tray item into a live BView in the calling process. FromItem picks the route by
 * the field it finds, the archive first: FromArchive instantiates the archived class, while
 * FromAddOn calls a function that a library file exports. Both of these clear *view at the start
 * and leave it NULL on failure, and Describe puts the status they return into words.
 */
#include "ReplicantLoader.h"

#include <Archivable.h>
#include <Message.h>
#include <View.h>
#include <image.h>

#include <DeskbarProtocol.h>

#include <errno.h>

namespace {

typedef BView* (*deskbar_item_func)();

// What a class's own refusal leaves in errno may be anything, or nothing.
status_t
RefusalStatus()
{
	// System error codes are negative. An errno of 0 passed on as it is would read as B_OK
	// although no view was made.
	return errno < 0 ? (status_t)errno : B_ERROR;
}

}	// namespace

status_t
ReplicantLoader::FromItem(const BMessage& item, BView** view)
{
	BMessage archive;
	if (item.FindMessage(deskbar::kFieldArchive, &archive) == B_OK)
		return FromArchive(archive, view);
	const char* path;
	if (item.FindString(deskbar::kFieldAddOn, &path) == B_OK)
		return FromAddOn(path, view);
	return B_BAD_VALUE;
}

status_t
ReplicantLoader::FromArchive(const BMessage& archive, BView** view)
{
	*view = NULL;
	// Instantiate() may keep the message it is given; it gets its own copy.
	BMessage copy(archive);
	// Cleared first, so that an error left by an earlier call is not reported as the reason for
	// this refusal.
	errno = 0;
	BArchivable* object = instantiate_object(&copy);
	if (object == NULL)
		return RefusalStatus();
	*view = dynamic_cast<BView*>(object);
	// An archived BHandler, for instance, instantiates but is no view. The caller gets no pointer
	// to it, so it is deleted here.
	if (*view == NULL) {
		delete object;
		return B_BAD_TYPE;
	}
	return B_OK;
}

status_t
ReplicantLoader::FromAddOn(const char* path, BView** view)
{
	*view = NULL;
	image_id image = load_add_on(path);
	if (image < 0)
		return image;
	void* function;
	status_t status = get_image_symbol(image, deskbar::kAddOnFunction, B_SYMBOL_TYPE_TEXT,
		&function);
	if (status == B_OK) {
		*view = ((deskbar_item_func)function)();
		if (*view == NULL)
			status = B_ERROR;
	}
	// Unloaded only when no view was made, since a live view still runs the library's code.
	if (status != B_OK)
		unload_add_on(image);
	return status;
}

const char*
ReplicantLoader::Describe(status_t status)
{
	switch (status) {
		case B_OK:
			return "made";
		case B_BAD_VALUE:
			return "the archive names no usable class";
		case B_LAUNCH_FAILED_APP_NOT_FOUND:
			return "no program is known for its signature";
		case B_MISSING_LIBRARY:
			return "its class library cannot be loaded";
		case B_ENTRY_NOT_FOUND:
			return "its file is missing";
		case B_NOT_AN_EXECUTABLE:
			return "its file is no library";
		case B_MISSING_SYMBOL:
			return "its class is not there";
		case B_BAD_TYPE:
			return "its class makes no view";
		default:
			return "its class refused the archive";
	}
}
