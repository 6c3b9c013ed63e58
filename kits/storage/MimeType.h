#ifndef _MIME_TYPE_H
#define _MIME_TYPE_H

#include <string>

#include <Mime.h>
#include <StorageDefs.h>

class BBitmap;
class BMessage;
struct entry_ref;

// A type of the file-type database, kept under
// /boot/home/config/settings/beos_mime: a folder per supertype ("text") and
// a file per subtype inside it ("text/plain"), named in lower case, each
// type's properties stored as attributes of its own node (the folder itself
// for a supertype). Type() gives the type as it was set; types are compared
// without regard to case. Setting a property installs the type first;
// removing one (NULL) from a type that is not installed changes nothing.
class BMimeType {
public:
	BMimeType();
	BMimeType(const char* mimeType);
	virtual ~BMimeType();

	status_t SetTo(const char* mimeType);
	void Unset();
	status_t InitCheck() const;

	const char* Type() const;
	bool IsValid() const;
	static bool IsValid(const char* mimeType);
	bool IsSupertypeOnly() const;
	status_t GetSupertype(BMimeType* supertype) const;

	bool IsInstalled() const;
	status_t Install();
	status_t Delete();

	// Icons of the type itself: 32x32 or 16x16 in B_CMAP8. Setting NULL
	// removes the icon; getting fails when the type has none of that size.
	status_t GetIcon(BBitmap* icon, icon_size size) const;
	status_t SetIcon(const BBitmap* icon, icon_size size);

	// The application that opens files of this type, by signature.
	status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);

	// For an application signature: where its executable was last seen.
	status_t GetAppHint(entry_ref* ref) const;
	status_t SetAppHint(const entry_ref* ref);

	// For an application signature: the icons it declares for files of
	// another type. NULL removes.
	status_t GetIconForType(const char* type, BBitmap* icon, icon_size which) const;
	status_t SetIconForType(const char* type, const BBitmap* icon, icon_size which);

	status_t GetShortDescription(char* description) const;
	status_t SetShortDescription(const char* description);
	status_t GetLongDescription(char* description) const;
	status_t SetLongDescription(const char* description);

	// The strings of the field "extensions"; NULL removes them.
	status_t GetFileExtensions(BMessage* extensions) const;
	status_t SetFileExtensions(const BMessage* extensions);

	// Sorted type names added to "super_types", or to "types" (every
	// supertype followed by its subtypes; or the subtypes of one supertype).
	static status_t GetInstalledSupertypes(BMessage* supertypes);
	static status_t GetInstalledTypes(BMessage* types);
	static status_t GetInstalledTypes(const char* supertype, BMessage* subtypes);

	bool operator==(const BMimeType& type) const;
	bool operator==(const char* type) const;

private:
	std::string fType;	// as given, valid
	status_t fStatus;
};

#endif
