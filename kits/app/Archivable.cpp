/*
 * Turns the class name in an archive into a live object. The name is converted to the linker
 * symbol of the class's static Instantiate(), which is looked up among the code already loaded and
 * then, if a signature is given, in a library beside that application's executable. Failed lookups
 * return NULL and leave the reason in errno, which the callers read to decide whether the library
 * is worth trying. Archive() writes the class name that this lookup later reads.
 */
#include <Archivable.h>

#include <Entry.h>
#include <Message.h>
#include <MimeType.h>
#include <Path.h>
#include <image.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

bool
IsIdentifier(const std::string& name)
{
	// The cast matters: a negative char passed to isalpha() or isalnum() is undefined behaviour.
	if (name.empty() || !(isalpha((unsigned char)name[0]) || name[0] == '_'))
		return false;
	for (char c : name) {
		if (!(isalnum((unsigned char)c) || c == '_'))
			return false;
	}
	return true;
}

// The symbol of `<className>::Instantiate(BMessage*)` as the compiler names
// it, for class names made of identifiers and "::"; false for anything
// else (the name comes from an archive, which may come from anywhere).
bool
InstantiateSymbol(const char* className, std::string* symbol)
{
	if (className == NULL)
		return false;
	std::string name(className);
	*symbol = "_ZN";
	// Each part is written as its length and its text, so "ns::Name" gives
	// "_ZN2ns4Name11InstantiateEP8BMessage"; the 11 is the length of "Instantiate".
	size_t start = 0;
	for (;;) {
		size_t end = name.find("::", start);
		std::string part = name.substr(start, end == std::string::npos ? std::string::npos
			: end - start);
		// An empty part fails too, which refuses "", "::Name" and "ns::". The symbol is then half
		// built and must not be used.
		if (!IsIdentifier(part))
			return false;
		*symbol += std::to_string(part.size()) + part;
		if (end == std::string::npos)
			break;
		start = end + 2;
	}
	*symbol += "11InstantiateEP8BMessage";
	return true;
}

instantiation_func
FindLoaded(const char* className)
{
	std::string symbol;
	// B_BAD_VALUE marks a name that no library could help with, B_MISSING_SYMBOL a well-formed one
	// that is not loaded. Callers try the library only after the second.
	if (!InstantiateSymbol(className, &symbol)) {
		errno = B_BAD_VALUE;
		return NULL;
	}
	void* function = dlsym(RTLD_DEFAULT, symbol.c_str());
	if (function == NULL)
		errno = B_MISSING_SYMBOL;
	return (instantiation_func)function;
}

// The class library of the application of `signature` (see Archivable.h).
status_t
ClassLibraryPath(const char* signature, BPath* path)
{
	entry_ref ref;
	if (signature == NULL || BMimeType(signature).GetAppHint(&ref) != B_OK)
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	BPath executable(&ref);
	BPath folder;
	if (executable.InitCheck() != B_OK || executable.GetParent(&folder) != B_OK)
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	std::string leaf = std::string("lib") + executable.Leaf() + ".so";
	return path->SetTo(folder.Path(), leaf.c_str());
}

// On success the caller receives the loaded image in *loaded; on failure that is B_BAD_IMAGE_ID
// and errno names the step that failed.
instantiation_func
FindInLibrary(const char* className, const char* signature, image_id* loaded)
{
	*loaded = B_BAD_IMAGE_ID;
	std::string symbol;
	if (!InstantiateSymbol(className, &symbol)) {
		errno = B_BAD_VALUE;
		return NULL;
	}
	BPath path;
	status_t status = ClassLibraryPath(signature, &path);
	if (status != B_OK) {
		errno = status;
		return NULL;
	}
	image_id image = load_add_on(path.Path());
	if (image < 0) {
		errno = B_MISSING_LIBRARY;
		return NULL;
	}
	void* function = NULL;
	if (get_image_symbol(image, symbol.c_str(), B_SYMBOL_TYPE_TEXT, &function) != B_OK) {
		// Unloading comes before errno is set, since it may change errno itself.
		unload_add_on(image);
		errno = B_MISSING_SYMBOL;
		return NULL;
	}
	*loaded = image;
	return (instantiation_func)function;
}

}	// namespace

BArchivable::BArchivable()
{
}

BArchivable::BArchivable(BMessage* from)
{
}

BArchivable::~BArchivable()
{
}

status_t
BArchivable::Archive(BMessage* into, bool deep) const
{
	if (into == NULL)
		return B_BAD_VALUE;
	// The class is polymorphic, so typeid gives the most derived type. The demangled name is
	// allocated with malloc() and may be freed only after AddString() has used it; if demangling
	// fails, the mangled name is stored and free(NULL) does nothing.
	const char* mangled = typeid(*this).name();
	int demangleStatus;
	char* name = abi::__cxa_demangle(mangled, NULL, NULL, &demangleStatus);
	status_t status = into->AddString("class", name != NULL ? name : mangled);
	free(name);
	return status;
}

BArchivable*
BArchivable::Instantiate(BMessage* from)
{
	// Nothing can be made of the base alone.
	errno = B_NOT_SUPPORTED;
	return NULL;
}

status_t
BArchivable::Perform(perform_code d, void* arg)
{
	return B_NOT_SUPPORTED;
}

bool
validate_instantiation(BMessage* from, const char* className)
{
	if (from == NULL || className == NULL) {
		errno = B_BAD_VALUE;
		return false;
	}
	const char* name;
	int32 index = 0;
	// Any "class" value may match, not just the first. An index still at 0 afterwards means the
	// archive had none.
	for (; from->FindString("class", index, &name) == B_OK; index++) {
		if (strcmp(name, className) == 0)
			return true;
	}
	errno = index == 0 ? B_BAD_VALUE : B_MISMATCHED_VALUES;
	return false;
}

instantiation_func
find_instantiation_func(const char* className)
{
	return FindLoaded(className);
}

instantiation_func
find_instantiation_func(const char* className, const char* signature)
{
	instantiation_func function = FindLoaded(className);
	// errno is consulted only after a NULL result, because FindLoaded() does not clear it on
	// success.
	if (function != NULL || signature == NULL || errno == B_BAD_VALUE)
		return function;
	image_id image;
	return FindInLibrary(className, signature, &image);
}

instantiation_func
find_instantiation_func(BMessage* archive)
{
	const char* className;
	if (archive == NULL || archive->FindString("class", &className) != B_OK) {
		errno = B_BAD_VALUE;
		return NULL;
	}
	const char* signature = NULL;
	archive->FindString("add_on", &signature);
	return find_instantiation_func(className, signature);
}

BArchivable*
instantiate_object(BMessage* from, image_id* id)
{
	if (id != NULL)
		*id = B_BAD_IMAGE_ID;
	const char* className;
	if (from == NULL || from->FindString("class", &className) != B_OK) {
		errno = B_BAD_VALUE;
		return NULL;
	}
	instantiation_func function = FindLoaded(className);
	if (function == NULL && errno == B_BAD_VALUE)
		return NULL;

	// Keeps this value unless the call below loads a library, so code that was already present is
	// not unloaded after a refusal.
	image_id image = B_BAD_IMAGE_ID;
	const char* signature;
	if (function == NULL && from->FindString("add_on", &signature) == B_OK)
		function = FindInLibrary(className, signature, &image);
	if (function == NULL)
		return NULL;

	BArchivable* object = function(from);
	if (object == NULL && image >= 0) {
		// Refused: the library was loaded for nothing.
		int error = errno;
		// errno holds the class's own reason for refusing, which unloading could overwrite.
		unload_add_on(image);
		errno = error;
		image = B_BAD_IMAGE_ID;
	}
	// The object's code may live in this image, so the caller must not unload it while the object
	// exists.
	if (id != NULL)
		*id = image;
	return object;
}

BArchivable*
instantiate_object(BMessage* from)
{
	return instantiate_object(from, NULL);
}
