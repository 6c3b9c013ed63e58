/*
 * Feeds arbitrary text to the window shade parser and compares its verdict, its eighteen words and
 * its problem description with a reference scan; a refused text must leave the default words in
 * place.
 */
#include <string.h>

#include <vector>

#include "FuzzText.h"
#include "../theme/tests/StandardForms.h"
#include "WindowShadeFile.h"

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text = FuzzText(data, size);
	WindowShadeColors colors;
	WindowShadeParseResult result = ParseWindowShadeFile(text.c_str(), &colors);

	// Accepted exactly when the standard form reads all eighteen words and
	// none is longer than two characters.
	std::vector<std::string> words;
	bool fits = ScanWindowShadeWords(text.c_str(), &words) == 18;
	for (int i = 0; fits && i < 18; i++)
		fits = words[i].size() <= kWindowShadeWordLength;

	FUZZ_CHECK((result.problem == kWindowShadeOK) == fits);
	for (int i = 0; i < 18; i++) {
		// The words lie three to a row, so word 7 is row 2, column 1.
		const char* word = colors.words[i / 3][i % 3];
		const char* expected = fits
			? words[i].c_str() : kDefaultWindowShadeColors.words[i / 3][i % 3];
		FUZZ_CHECK(strcmp(word, expected) == 0);
	}
	FUZZ_CHECK(DescribeWindowShadeProblem(result).IsEmpty() == fits);
	return 0;
}
