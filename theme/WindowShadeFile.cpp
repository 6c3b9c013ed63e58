/*
 * Parses the six window colours of a theme strictly in order and describes what stopped a parse.
 * The text is consumed by one scanner, colour by colour and word by word. Each failure exit stores
 * the default colours and returns the position of the problem, which the describing function later
 * turns into a sentence.
 */
#include "WindowShadeFile.h"

#include <string.h>

#include "FormScanner.h"

// Indexed by window_shade_color, as are the default colours below, so the order of all three must
// stay the same.
const char* const kWindowShadeKeywords[kWindowShadeColorCount] = {
	"ACTIVETAB",
	"ACTIVETITLE",
	"INACTIVETITLE",
	"ACTIVEBORDER",
	"INACTIVEBORDER",
	"FRAME"
};

const WindowShadeColors kDefaultWindowShadeColors = {{
	{"ff", "cb", "00"},
	{"00", "00", "00"},
	{"80", "80", "80"},
	{"d8", "d8", "d8"},
	{"eb", "eb", "eb"},
	{"98", "98", "98"}
}};

namespace {

WindowShadeParseResult
Problem(window_shade_problem problem, int32 color, int32 word)
{
	WindowShadeParseResult result = {problem, color, word};
	return result;
}

}	// namespace

WindowShadeParseResult
ParseWindowShadeFile(const char* text, WindowShadeColors* colors)
{
	// Parsed into a copy so that a refused file leaves nothing half-read.
	WindowShadeColors parsed;
	FormScanner scanner(text);
	for (int32 color = 0; color < kWindowShadeColorCount; color++) {
		BString keyword(kWindowShadeKeywords[color]);
		keyword << ':';
		// The keyword of the first colour must open the file; the others
		// may stand after any white space.
		if (color > 0)
			scanner.Match(" ");
		if (!scanner.Match(keyword.String())) {
			*colors = kDefaultWindowShadeColors;
			return Problem(kWindowShadeKeywordMissing, color, -1);
		}
		for (int32 word = 0; word < 3; word++) {
			const char* start;
			size_t length;
			if (!scanner.Word(&start, &length)) {
				*colors = kDefaultWindowShadeColors;
				return Problem(kWindowShadeWordMissing, color, word);
			}
			// This check must come before the copy: each word has room for three bytes, so "ff"
			// and its NUL fill it exactly.
			if (length > kWindowShadeWordLength) {
				*colors = kDefaultWindowShadeColors;
				return Problem(kWindowShadeWordTooLong, color, word);
			}
			memcpy(parsed.words[color][word], start, length);
			parsed.words[color][word][length] = '\0';
		}
	}
	*colors = parsed;
	return Problem(kWindowShadeOK, -1, -1);
}

BString
DescribeWindowShadeProblem(const WindowShadeParseResult& result)
{
	static const char* const kComponents[3] = {"red", "green", "blue"};
	BString text;
	// Guards the array lookups below. A missing keyword carries word -1, which is valid there
	// because that message names no component.
	if (result.problem == kWindowShadeOK || result.color < 0
		|| result.color >= kWindowShadeColorCount
		|| (result.problem != kWindowShadeKeywordMissing
			&& (result.word < 0 || result.word > 2)))
		return text;
	// A missing word with colour 5 and word 2 gives "FRAME: the file ends before the word for
	// blue".
	text << kWindowShadeKeywords[result.color] << ": ";
	switch (result.problem) {
		case kWindowShadeKeywordMissing:
			text << "the keyword and its colon are not where they should be";
			break;
		case kWindowShadeWordMissing:
			text << "the file ends before the word for " << kComponents[result.word];
			break;
		case kWindowShadeWordTooLong:
			text << "the word for " << kComponents[result.word]
				<< " is longer than two characters";
			break;
		case kWindowShadeOK:
			break;
	}
	return text;
}
