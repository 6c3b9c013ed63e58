/*
 * Checks ParseWindowShadeFile from both sides. Accepted texts must give the same 18 words as
 * ScanWindowShadeWords finds, and refused ones must name the problem, the colour and the word
 * while the result holds the default colours. The words are compared as text throughout, never as
 * numbers.
 */
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StandardForms.h"
#include "WindowShadeFile.h"

namespace {

// The first digit of each word tells the colour and the second its place, so a word that lands in
// the wrong slot shows: 42 belongs to the fourth colour, second word.
const char* const kLaidOutFile =
	"ACTIVETAB: 11 12 13\n\n\t\t\t\t\t   ACTIVETITLE: 21 22 23\n\n\t\t\t\t\t   "
	"INACTIVETITLE: 31 32 33\n\n\t\t\t\t\t   ACTIVEBORDER:41 42 43\n\n\t\t\t\t\t   "
	"INACTIVEBORDER: 51 52 53\n\n\t\t\t\t\t   FRAME: 61 62 63\n";

void
ExpectColors(const WindowShadeColors& actual, const WindowShadeColors& expected)
{
	for (int color = 0; color < kWindowShadeColorCount; color++) {
		for (int word = 0; word < 3; word++)
			EXPECT_STREQ(actual.words[color][word], expected.words[color][word])
				<< kWindowShadeKeywords[color] << " word " << word;
	}
}

TEST(WindowShadeFileTest, AcceptedFilesReadAsTheStandardForm)
{
	// The last text shows how much is let through: other white space, words of one character,
	// words such as "zz" that are not hexadecimal, and anything after the last word.
	const char* const texts[] = {
		kLaidOutFile,
		"ACTIVETAB:11 12 13 ACTIVETITLE:21 22 23 INACTIVETITLE:31 32 33 ACTIVEBORDER:41 42 43 "
			"INACTIVEBORDER:51 52 53 FRAME:61 62 63",
		"ACTIVETAB:\r\n1 2 3\fACTIVETITLE:\vff FF 0a INACTIVETITLE: ;; zz -1\n"
			"ACTIVEBORDER: a b c INACTIVEBORDER: d e f FRAME: 98 98 98 and the rest is ignored",
	};
	for (const char* text : texts) {
		SCOPED_TRACE(text);
		std::vector<std::string> words;
		ASSERT_EQ(ScanWindowShadeWords(text, &words), 18);
		WindowShadeColors colors;
		WindowShadeParseResult result = ParseWindowShadeFile(text, &colors);
		EXPECT_EQ(result.problem, kWindowShadeOK);
		// The 18 words lie in a row, three to a colour: word 7 is colour 2, word 1.
		for (int i = 0; i < 18; i++)
			EXPECT_EQ(colors.words[i / 3][i % 3], words[i]) << i;
		EXPECT_STREQ(DescribeWindowShadeProblem(result).String(), "");
	}
}

TEST(WindowShadeFileTest, FaultyFilesAreRefusedWholeAndGiveTheDefaults)
{
	struct Case {
		std::string text;
		window_shade_problem problem;
		int32 color;
		// Counts from 0 to 2 within the colour, or is -1 when the keyword itself is missing.
		int32 word;
	};
	std::string laidOut = kLaidOutFile;
	// Changes the first place where `from` occurs. It must occur, as std::string::replace throws
	// when given the npos of a failed find.
	auto replaced = [&](const char* from, const char* to) {
		std::string text = laidOut;
		text.replace(text.find(from), strlen(from), to);
		return text;
	};
	// The text must begin with the first keyword, so even one leading space is refused. A word has
	// at most two characters: "411" fails as word 0 and "5300" as word 2.
	const Case cases[] = {
		{"", kWindowShadeKeywordMissing, kActiveTabColor, -1},
		{" " + laidOut, kWindowShadeKeywordMissing, kActiveTabColor, -1},
		{replaced("ACTIVETITLE:", "activetitle:"), kWindowShadeKeywordMissing,
			kActiveTitleColor, -1},
		{replaced("FRAME:", "FRAME :"), kWindowShadeKeywordMissing, kFrameColor, -1},
		{replaced("INACTIVETITLE: 31 32 33", ""), kWindowShadeKeywordMissing,
			kInactiveTitleColor, -1},
		{replaced("ACTIVEBORDER:41", "ACTIVEBORDER:411"), kWindowShadeWordTooLong,
			kActiveBorderColor, 0},
		{replaced("52 53", "52 5300"), kWindowShadeWordTooLong, kInactiveBorderColor, 2},
		// Without white space the keyword is taken into the word.
		{replaced("13\n\n\t\t\t\t\t   ", "13"), kWindowShadeWordTooLong, kActiveTabColor, 2},
		{replaced(" 62 63\n", " 62"), kWindowShadeWordMissing, kFrameColor, 2},
		{replaced(" 61 62 63\n", "  \n"), kWindowShadeWordMissing, kFrameColor, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		WindowShadeColors colors;
		// Filled with 'x' beforehand, so that defaults found afterwards must have been written by
		// the parser.
		memset(&colors, 'x', sizeof(colors));
		WindowShadeParseResult result = ParseWindowShadeFile(c.text.c_str(), &colors);
		EXPECT_EQ(result.problem, c.problem);
		EXPECT_EQ(result.color, c.color);
		EXPECT_EQ(result.word, c.word);
		ExpectColors(colors, kDefaultWindowShadeColors);

		BString reason = DescribeWindowShadeProblem(result);
		EXPECT_EQ(reason.FindFirst(kWindowShadeKeywords[c.color]), 0) << reason.String();
	}
}

TEST(WindowShadeFileTest, DefaultsAreTheSystemColours)
{
	const char* const expected[kWindowShadeColorCount][3] = {
		{"ff", "cb", "00"}, {"00", "00", "00"}, {"80", "80", "80"},
		{"d8", "d8", "d8"}, {"eb", "eb", "eb"}, {"98", "98", "98"},
	};
	for (int color = 0; color < kWindowShadeColorCount; color++) {
		for (int word = 0; word < 3; word++)
			EXPECT_STREQ(kDefaultWindowShadeColors.words[color][word], expected[color][word]);
	}
}

}	// namespace
