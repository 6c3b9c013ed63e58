#include <string.h>

#include "FuzzText.h"
#include "WorkSpacesReader.h"
#include "WorkSpacesRecord.h"

namespace {

bool
SameRecord(const WorkSpacesRecord& a, const WorkSpacesRecord& b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.mode == b.mode
		&& a.eraseText == b.eraseText && a.x == b.x && a.y == b.y
		&& a.workspaces == b.workspaces;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text = FuzzText(data, size);
	bool compare = NumbersFitThirtyTwoBits(text);

	// The reader against the record-finding rule and the standard form.
	WorkSpacesReader reader(text.c_str());
	const char* start = text.empty() ? NULL : text.c_str();
	int red = 0, green = 0, blue = 0, eraseText = 0, x = 0, y = 0;
	long mode = 0;
	unsigned workspaces = 0;
	WorkSpacesRecord record;
	while (reader.Next(&record)) {
		FUZZ_CHECK(start != NULL);
		if (compare) {
			int fields = sscanf(start,
				"R:%d G:%d B:%d BGM:%ld ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n", &red, &green,
				&blue, &mode, &eraseText, &x, &y, &workspaces);
			FUZZ_CHECK(reader.FieldsRead() == (fields < 0 ? 0 : fields));
			FUZZ_CHECK(record.red == (uint8)red && record.green == (uint8)green
				&& record.blue == (uint8)blue && record.mode == (int32)mode
				&& record.eraseText == ((uint8)eraseText != 0) && record.x == x
				&& record.y == y && record.workspaces == workspaces);
		}
		// What a capture writes reads back as the same record.
		WorkSpacesRecord again;
		FUZZ_CHECK(ParseWorkSpacesRecord(FormatWorkSpacesRecord(record).String(), &again) == 8);
		FUZZ_CHECK(SameRecord(again, record));

		start = strstr(start + 1, "R:");
	}
	FUZZ_CHECK(start == NULL);
	return 0;
}
