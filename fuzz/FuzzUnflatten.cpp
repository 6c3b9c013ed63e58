// BMessage::Unflatten on arbitrary bytes: never a crash or a read past the
// data; the sized and the stream forms agree; and whatever reads is a
// message in its one flattened form, which flattens back to the same bytes
// and reads again as an equal message.

#include <Message.h>

#include "FuzzText.h"

#include <cstring>
#include <vector>

namespace {

// Reads every element the way callers do, nested messages included.
void
Walk(const BMessage& message)
{
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			const void* data;
			ssize_t size;
			FUZZ_CHECK(message.FindData(name, type, j, &data, &size) == B_OK);
			if (type == B_MESSAGE_TYPE) {
				BMessage nested;
				FUZZ_CHECK(message.FindMessage(name, j, &nested) == B_OK);
				Walk(nested);
			} else if (type == B_STRING_TYPE) {
				const char* string;
				FUZZ_CHECK(message.FindString(name, j, &string) == B_OK);
				FUZZ_CHECK(strlen(string) + 1 == (size_t)size);
			}
		}
		FUZZ_CHECK(message.HasData(name, type, count - 1) && !message.HasData(name, type, count));
	}
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMessage message;
	status_t status = message.Unflatten((const char*)data, (ssize_t)size);

	BMemoryIO stream(data, size);
	BMessage streamed;
	FUZZ_CHECK(streamed.Unflatten(&stream) == status);
	if (status != B_OK) {
		FUZZ_CHECK(message.IsEmpty() && message.what == 0 && streamed.IsEmpty());
		return 0;
	}

	ssize_t flatSize = message.FlattenedSize();
	FUZZ_CHECK(flatSize > 0 && (size_t)flatSize <= size && stream.Position() == flatSize);
	std::vector<char> flat((size_t)flatSize);
	FUZZ_CHECK(message.Flatten(flat.data(), flatSize) == B_OK);
	FUZZ_CHECK(memcmp(flat.data(), data, (size_t)flatSize) == 0);

	BMessage again;
	FUZZ_CHECK(again.Unflatten(flat.data(), flatSize) == B_OK);
	FUZZ_CHECK(again.what == message.what && again.HasSameData(message, false, true));
	FUZZ_CHECK(streamed.what == message.what && streamed.HasSameData(message, false, false));
	Walk(message);
	return 0;
}
