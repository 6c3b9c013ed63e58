#ifndef KIT_MESSAGE_FRAME_H
#define KIT_MESSAGE_FRAME_H

#include <string>

#include <SupportDefs.h>

class BMessage;

namespace kit {

// The wire form of the desktop server's messages: a 4-byte little-endian
// length, then the flattened message.
status_t AppendFrame(const BMessage& message, std::string& out);

// Cuts a byte stream into messages. Bytes arrive in any pieces; each call of
// Next() takes one whole message off the front.
class FrameReader {
public:
	enum Result { kMessage, kIncomplete, kBad };

	void Append(const char* data, size_t size);
	// kBad: the length is out of bounds or the data does not unflatten;
	// `why` says which. The reader is useless afterwards.
	Result Next(BMessage* message, std::string* why);
	// Part of a message is held (a stream that ends now ends mid-message).
	bool HasPartial() const { return fBuffer.size() > fOffset; }

private:
	std::string fBuffer;
	size_t fOffset = 0;
};

}	// namespace kit

#endif
