#include <string.h>

#include "FuzzText.h"
#include "../theme/tests/StandardForms.h"
#include "WorkSpacesReader.h"
#include "WorkSpacesRecord.h"

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text = FuzzText(data, size);
	bool compare = NumbersFitThirtyTwoBits(text);

	// The reader against the record-finding rule and the standard form.
	WorkSpacesReader reader(text.c_str());
	const char* start = text.empty() ? NULL : text.c_str();
	WorkSpacesRecord expected;
	WorkSpacesRecord record;
	while (reader.Next(&record)) {
		FUZZ_CHECK(start != NULL);
		if (compare) {
			FUZZ_CHECK(reader.FieldsRead() == ScanWorkSpacesRecord(start, &expected));
			FUZZ_CHECK(record == expected);
		}
		// What a capture writes reads back as the same record.
		WorkSpacesRecord again;
		FUZZ_CHECK(ParseWorkSpacesRecord(FormatWorkSpacesRecord(record).String(), &again) == 8);
		FUZZ_CHECK(again == record);

		start = strstr(start + 1, "R:");
	}
	FUZZ_CHECK(start == NULL);
	return 0;
}
