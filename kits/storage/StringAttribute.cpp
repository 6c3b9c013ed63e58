/*
 * Keeps short NUL-terminated strings as typed node attributes, with the terminator stored as part
 * of the value.
 */
#include <StringAttribute.h>

#include <cstring>

#include <Node.h>
#include <StorageDefs.h>

namespace kit {

status_t
ReadShortString(const BNode* node, const char* attribute, type_code type, char* buffer)
{
	// The buffer must hold B_MIME_TYPE_LENGTH (240) bytes, whatever the string's length.
	if (buffer == NULL)
		return B_BAD_VALUE;
	attr_info info;
	status_t status = node->GetAttrInfo(attribute, &info);
	if (status != B_OK)
		return status;
	if (info.type != type || info.size > B_MIME_TYPE_LENGTH)
		return B_BAD_DATA;
	ssize_t read = node->ReadAttr(attribute, type, 0, buffer, B_MIME_TYPE_LENGTH);
	if (read < 0)
		return (status_t)read;
	// Refuses an empty or unterminated value, so on B_OK the buffer is a valid C string.
	if (read == 0 || buffer[read - 1] != '\0')
		return B_BAD_DATA;
	return B_OK;
}

status_t
WriteShortString(BNode* node, const char* attribute, type_code type, const char* text)
{
	if (text == NULL)
		return RemoveIfPresent(node, attribute);
	size_t length = strlen(text);
	// At most 239 characters pass, which with the NUL makes the 240 bytes that ReadShortString()
	// accepts.
	if (length >= B_MIME_TYPE_LENGTH)
		return B_BAD_VALUE;
	ssize_t written = node->WriteAttr(attribute, type, 0, text, length + 1);
	return written < 0 ? (status_t)written : B_OK;
}

status_t
RemoveIfPresent(BNode* node, const char* attribute)
{
	status_t status = node->RemoveAttr(attribute);
	return status == B_ENTRY_NOT_FOUND ? B_OK : status;
}

}	// namespace kit
