#ifndef TOOLS_RESOURCE_DEFINITION_H
#define TOOLS_RESOURCE_DEFINITION_H

#include <Resources.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

// A text that lists resources, one a line:
//
//     'TYPE' ID "NAME" KIND:VALUE
//
// TYPE is four characters, ID a decimal int32, NAME any text in double
// quotes (\" and \\ stand for a quote and a backslash; "" is no name).
// Blank lines and lines starting with '#' are skipped. The KINDs:
//
//     string:TEXT      TEXT to the end of the line, stored with a closing NUL
//     int32:N          a 32-bit integer in host order (decimal, or 0x hex)
//     rgba:RRGGBB AA   an rgb_color: red, green, blue, alpha in hex
//     zero:N           N zero bytes, e.g. a version record left blank
//     png:PATH         an icon, converted to B_CMAP8: 32x32 (1024 bytes) or
//                      16x16 (256 bytes); an 'ICON' must be 32x32, an
//                      'MICN' 16x16
//     file:PATH        the bytes of a file as they are
//     message:         an empty flattened BMessage
//
// PATHs are taken from the folder of the definition file. A type and id
// may be given once only.

struct ResourceItem {
	type_code type;
	int32 id;
	std::string name;
	std::vector<char> data;
};

// Reads a definition file and makes the data of every resource it lists.
// On failure returns false with one line that says which file and line and
// what is wrong.
bool LoadResourceDefinition(const std::string& path, std::vector<ResourceItem>* items,
	std::string* error);

// Parses definition text; `folder` is where relative PATHs start and
// `source` names the text in errors.
bool ParseResourceDefinition(const std::string& text, const std::string& folder,
	const std::string& source, std::vector<ResourceItem>* items, std::string* error);

// Adds the items to the resources, replacing any of the same type and id.
status_t AddResourceItems(BResources& resources, const std::vector<ResourceItem>& items);

#endif
