// The desktop server's reading of a client's byte stream: arbitrary bytes,
// cut into arbitrary pieces, give whole messages, a wait for more, or a
// refusal; never a crash or a read past the data. A refused stream stays
// refused, and every message read flattens again.

#include <Message.h>

#include <MessageFrame.h>

#include "FuzzText.h"

#include <string>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	// The first byte sets the size of the pieces the stream arrives in.
	size_t piece = 1 + data[0] % 64;
	data++;
	size--;

	kit::FrameReader reader;
	bool refused = false;
	for (size_t offset = 0; offset < size && !refused; offset += piece) {
		size_t length = offset + piece <= size ? piece : size - offset;
		reader.Append((const char*)data + offset, length);
		while (true) {
			BMessage message;
			std::string why;
			kit::FrameReader::Result result = reader.Next(&message, &why);
			if (result == kit::FrameReader::kBad) {
				FUZZ_CHECK(!why.empty());
				refused = true;
				break;
			}
			if (result == kit::FrameReader::kIncomplete)
				break;
			std::string frame;
			FUZZ_CHECK(kit::AppendFrame(message, frame) == B_OK);
		}
	}
	return 0;
}
