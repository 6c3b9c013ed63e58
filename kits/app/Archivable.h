#ifndef _ARCHIVABLE_H
#define _ARCHIVABLE_H

#include <OS.h>
#include <SupportDefs.h>

class BMessage;

// An object that can be stored in a message (its archive) and made again
// from it, in this process or in another one.
//
// Archive() adds the object's class name under "class"; a subclass's
// Archive() calls its base first and then adds its own fields. A class that
// can be re-created has a static `Instantiate(BMessage*)` that checks the
// archive with validate_instantiation() and returns a new object or NULL.
class BArchivable {
public:
	BArchivable();
	BArchivable(BMessage* from);
	virtual ~BArchivable();

	// Adds "class": the name of the object's own (most derived) class, with
	// its namespaces ("ns::Name").
	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

	virtual status_t Perform(perform_code d, void* arg);
};

typedef BArchivable* (*instantiation_func)(BMessage*);

// True when a "class" value of the archive is `className`. Otherwise false,
// with errno set: B_BAD_VALUE for no archive, no class name or an archive
// without "class", B_MISMATCHED_VALUES for another class.
bool validate_instantiation(BMessage* from, const char* className);

// The static `<className>::Instantiate(BMessage*)`, looked up by its
// symbol among the code loaded in this process (an executable exports its
// own classes only when linked with --export-dynamic), or NULL.
instantiation_func find_instantiation_func(const char* className);

// The same; when the class is not loaded and `signature` names an
// application, it is looked up in that application's class library, which
// is loaded for the purpose and stays loaded. The library of an application
// lies beside its executable (found through the application hint of the
// signature, BMimeType::GetAppHint) and is named "lib" + the executable's
// name + ".so": /boot/apps/Dravell/Dravell keeps its classes in
// /boot/apps/Dravell/libDravell.so. (The host's loader cannot load an
// executable into another program, so classes that other programs must
// re-create live in that library, which the executable itself links.) The
// library defines `Instantiate` out of line: an inline one is never
// emitted, and there is then nothing to find.
instantiation_func find_instantiation_func(const char* className, const char* signature);

// The class named by the archive's first "class" value, with its "add_on"
// signature if it has one.
instantiation_func find_instantiation_func(BMessage* archive);

// Re-creates the object of an archive: its class is the first "class"
// value; when that class is not loaded, the archive's "add_on" signature
// leads to the application's class library (see above), which is loaded and
// whose id goes to `id` (B_BAD_IMAGE_ID when nothing was loaded). Returns
// NULL with errno set when the object cannot be made: B_BAD_VALUE for an
// archive without a usable "class", B_LAUNCH_FAILED_APP_NOT_FOUND when the
// signature has no known executable, B_MISSING_LIBRARY when the library
// cannot be loaded, B_MISSING_SYMBOL when neither this process nor the
// library has the class, or the status of the class's own refusal.
BArchivable* instantiate_object(BMessage* from, image_id* id);
BArchivable* instantiate_object(BMessage* from);

#endif
