#ifndef KIT_MIME_DATABASE_H
#define KIT_MIME_DATABASE_H

#include <string>

#include <SupportDefs.h>

namespace kit {

// The file-type database: a folder per supertype and a file per subtype,
// both named in lower case, under the database folder:
//   beos_mime/text          the supertype "text" (a folder)
//   beos_mime/text/plain    the type "text/plain" (a file)
// Each type's properties are attributes of its own node (the folder itself
// for a supertype); "META:TYPE" holds the type as it was installed.
extern const char kMimeDatabasePath[];	// "/boot/home/config/settings/beos_mime"
extern const char kMimeTypeAttribute[];	// "META:TYPE"

// Printable characters other than blanks and the MIME specials, at most
// one "/" between a supertype and a subtype, shorter than
// B_MIME_TYPE_LENGTH; "." and ".." are refused as parts, since each part
// names a file.
bool IsValidMimeType(const char* type);
std::string LowerCase(const std::string& text);
// The virtual path of a valid type's node.
std::string MimeTypePath(const std::string& type);

}	// namespace kit

#endif
