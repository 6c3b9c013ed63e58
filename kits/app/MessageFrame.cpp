/*
 * Carries messages over a byte stream, each as its flattened form behind a 32-bit length that does
 * not count itself. AppendFrame adds such a frame to the end of a string. FrameReader gathers
 * bytes that arrive in pieces of whatever size through Append, and Next takes out one message per
 * call until it answers kIncomplete. Both directions hold the length to kMaxFrameSize.
 */
#include <MessageFrame.h>

#include <Message.h>

#include <ServerProtocol.h>

namespace kit {

status_t
AppendFrame(const BMessage& message, std::string& out)
{
	ssize_t size = message.FlattenedSize();
	if (size <= 0 || (uint64)size > protocol::kMaxFrameSize)
		return B_BAD_VALUE;
	size_t start = out.size();
	out.resize(start + 4 + size);
	uint32 length = (uint32)size;
	// Low byte first: a length of 300 goes out as 2C 01 00 00.
	for (int i = 0; i < 4; i++)
		out[start + i] = (char)(length >> (8 * i));
	status_t status = message.Flatten(&out[start + 4], size);
	if (status != B_OK)
		out.resize(start);
	return status;
}

void
FrameReader::Append(const char* data, size_t size)
{
	// Drop what was consumed before the buffer grows again.
	if (fOffset > 0 && fOffset == fBuffer.size()) {
		fBuffer.clear();
		fOffset = 0;
	} else if (fOffset > 64 * 1024) {
		fBuffer.erase(0, fOffset);
		fOffset = 0;
	}
	fBuffer.append(data, size);
}

FrameReader::Result
FrameReader::Next(BMessage* message, std::string* why)
{
	size_t available = fBuffer.size() - fOffset;
	if (available < 4)
		return kIncomplete;
	const uint8* head = (const uint8*)fBuffer.data() + fOffset;
	uint32 length = head[0] | (head[1] << 8) | (head[2] << 16) | ((uint32)head[3] << 24);
	if (length == 0 || length > protocol::kMaxFrameSize) {
		if (why != NULL)
			*why = "bad message length " + std::to_string(length);
		return kBad;
	}
	if (available - 4 < length)
		return kIncomplete;
	status_t status = message->Unflatten((const char*)head + 4, length);
	// Skips the frame even when it did not unflatten.
	fOffset += 4 + length;
	if (status != B_OK) {
		if (why != NULL)
			*why = "message data that does not unflatten";
		return kBad;
	}
	return kMessage;
}

}	// namespace kit
