/*
 * Carries the desktop's background message between a BMessage and one raw attribute. Reading takes
 * the size from the attribute's info, fills a buffer of that size and unflattens it; writing
 * flattens into a buffer and then stores it in one call.
 */
#include "BackgroundAttribute.h"

#include <vector>

#include <Message.h>
#include <Node.h>
#include <TypeConstants.h>

const char* const kDesktopPath = "/boot/home/Desktop";
const char* const kBackgroundAttribute = "be:bgndimginfo";

status_t
ReadBackgroundAttribute(BMessage* message)
{
	message->MakeEmpty();
	BNode desktop(kDesktopPath);
	status_t status = desktop.InitCheck();
	if (status != B_OK)
		return status;
	attr_info info;
	status = desktop.GetAttrInfo(kBackgroundAttribute, &info);
	if (status != B_OK)
		return status;
	// The size decides the allocation below, so it is bounded first. An attribute of no bytes
	// holds no message and counts as bad data.
	if (info.size <= 0 || info.size > BMessage::kMaxFlattenedSize)
		return B_BAD_DATA;

	std::vector<char> data((size_t)info.size);
	ssize_t read = desktop.ReadAttr(kBackgroundAttribute, B_RAW_TYPE, 0, data.data(),
		data.size());
	if (read < 0)
		return (status_t)read;
	if ((size_t)read != data.size())
		return B_BAD_DATA;
	return message->Unflatten(data.data(), read);
}

status_t
WriteBackgroundAttribute(const BMessage& message)
{
	ssize_t size = message.FlattenedSize();
	if (size < 0)
		return (status_t)size;
	std::vector<char> data((size_t)size);
	status_t status = message.Flatten(data.data(), size);
	if (status != B_OK)
		return status;

	// Opened only once the message is flattened, so a message that fails to flatten leaves the old
	// attribute untouched.
	BNode desktop(kDesktopPath);
	status = desktop.InitCheck();
	if (status != B_OK)
		return status;
	// A write at offset 0 replaces the whole value.
	ssize_t written = desktop.WriteAttr(kBackgroundAttribute, B_RAW_TYPE, 0, data.data(),
		data.size());
	if (written < 0)
		return (status_t)written;
	return (size_t)written == data.size() ? B_OK : B_ERROR;
}
