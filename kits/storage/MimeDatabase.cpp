/*
 * Checks MIME type names and maps them to their nodes in the database folder; names become path
 * components there, so validation has to come before MimeTypePath(), which checks nothing.
 */
#include <MimeDatabase.h>

#include <cstring>

#include <StorageDefs.h>

namespace kit {

const char kMimeDatabasePath[] = "/boot/home/config/settings/beos_mime";
const char kMimeTypeAttribute[] = "META:TYPE";

namespace {

bool
IsValidPart(const char* part, size_t length)
{
	if (length == 0)
		return false;
	// As path components these would name folders, not types.
	if ((length == 1 && part[0] == '.') || (length == 2 && part[0] == '.' && part[1] == '.'))
		return false;
	static const char kSpecials[] = "/\\<>@,;:\"()[]?=";
	for (size_t i = 0; i < length; i++) {
		unsigned char c = (unsigned char)part[i];
		if (c <= ' ' || c >= 0x7f || strchr(kSpecials, c) != NULL)
			return false;
	}
	return true;
}

}	// namespace


bool
IsValidMimeType(const char* type)
{
	if (type == NULL)
		return false;
	size_t length = strlen(type);
	if (length >= B_MIME_TYPE_LENGTH)
		return false;
	const char* slash = strchr(type, '/');
	if (slash == NULL)
		return IsValidPart(type, length);
	// A second slash falls into the second part and is refused there, as in "a/b/c".
	return IsValidPart(type, (size_t)(slash - type))
		&& IsValidPart(slash + 1, length - (size_t)(slash - type) - 1);
}

std::string
LowerCase(const std::string& text)
{
	std::string result = text;
	for (char& c : result) {
		if (c >= 'A' && c <= 'Z')
			c = (char)(c - 'A' + 'a');
	}
	return result;
}

// "Text/Plain" gives the path ending in beos_mime/text/plain, so spellings that differ in case
// share one node.
std::string
MimeTypePath(const std::string& type)
{
	return std::string(kMimeDatabasePath) + "/" + LowerCase(type);
}

}	// namespace kit
