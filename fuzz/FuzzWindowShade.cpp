#include <string.h>

#include <vector>

#include "FuzzText.h"
#include "WindowShadeFile.h"

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text = FuzzText(data, size);
	WindowShadeColors colors;
	WindowShadeParseResult result = ParseWindowShadeFile(text.c_str(), &colors);

	// The standard form into buffers as long as the text: accepted exactly
	// when it reads all eighteen words and none is longer than two.
	std::vector<std::vector<char>> words(18, std::vector<char>(text.size() + 1));
	char* w[18];
	for (int i = 0; i < 18; i++)
		w[i] = words[i].data();
	int fields = sscanf(text.c_str(),
		"ACTIVETAB: %s %s %s\n\n\t\t\t\t\t   ACTIVETITLE: %s %s %s\n\n\t\t\t\t\t   "
		"INACTIVETITLE: %s %s %s\n\n\t\t\t\t\t   ACTIVEBORDER:%s %s %s\n\n\t\t\t\t\t   "
		"INACTIVEBORDER: %s %s %s\n\n\t\t\t\t\t   FRAME: %s %s %s\n",
		w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13],
		w[14], w[15], w[16], w[17]);
	bool fits = fields == 18;
	for (int i = 0; fits && i < 18; i++)
		fits = strlen(w[i]) <= kWindowShadeWordLength;

	FUZZ_CHECK((result.problem == kWindowShadeOK) == fits);
	for (int i = 0; i < 18; i++) {
		const char* word = colors.words[i / 3][i % 3];
		const char* expected = fits ? w[i] : kDefaultWindowShadeColors.words[i / 3][i % 3];
		FUZZ_CHECK(strcmp(word, expected) == 0);
	}
	FUZZ_CHECK(DescribeWindowShadeProblem(result).IsEmpty() == fits);
	return 0;
}
