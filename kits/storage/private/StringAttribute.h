#ifndef KIT_STRING_ATTRIBUTE_H
#define KIT_STRING_ATTRIBUTE_H

#include <SupportDefs.h>

class BNode;

namespace kit {

// Short strings kept in attributes of a given type, with their terminating
// NUL, that fit a buffer of B_MIME_TYPE_LENGTH bytes: types, signatures,
// descriptions.
status_t ReadShortString(const BNode* node, const char* attribute, type_code type, char* buffer);
// NULL removes the attribute (and succeeds when there was none); a text of
// B_MIME_TYPE_LENGTH bytes or more is refused with B_BAD_VALUE.
status_t WriteShortString(BNode* node, const char* attribute, type_code type, const char* text);
// Removes an attribute; one that is not there counts as removed.
status_t RemoveIfPresent(BNode* node, const char* attribute);

}	// namespace kit

#endif
