// BMessage::Unflatten on arbitrary bytes: never a crash or a read past the
// data; the sized and the stream forms agree; and whatever reads is a
// message in its one flattened form, which flattens back to the same bytes
// and reads again as an equal message.

#include <Message.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void
Check(bool condition)
{
	if (!condition)
		abort();
}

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
			Check(message.FindData(name, type, j, &data, &size) == B_OK);
			if (type == B_MESSAGE_TYPE) {
				BMessage nested;
				Check(message.FindMessage(name, j, &nested) == B_OK);
				Walk(nested);
			} else if (type == B_STRING_TYPE) {
				const char* string;
				Check(message.FindString(name, j, &string) == B_OK);
				Check(strlen(string) + 1 == (size_t)size);
			}
		}
		Check(message.HasData(name, type, count - 1) && !message.HasData(name, type, count));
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
	Check(streamed.Unflatten(&stream) == status);
	if (status != B_OK) {
		Check(message.IsEmpty() && message.what == 0 && streamed.IsEmpty());
		return 0;
	}

	ssize_t flatSize = message.FlattenedSize();
	Check(flatSize > 0 && (size_t)flatSize <= size && stream.Position() == flatSize);
	std::vector<char> flat((size_t)flatSize);
	Check(message.Flatten(flat.data(), flatSize) == B_OK);
	Check(memcmp(flat.data(), data, (size_t)flatSize) == 0);

	BMessage again;
	Check(again.Unflatten(flat.data(), flatSize) == B_OK);
	Check(again.what == message.what && again.HasSameData(message, false, true));
	Check(streamed.what == message.what && streamed.HasSameData(message, false, false));
	Walk(message);
	return 0;
}
