#ifndef WINDOW_SHADE_FILE_H
#define WINDOW_SHADE_FILE_H

#include <String.h>
#include <SupportDefs.h>

// A theme's WindowShade file: six window colours, each as three words (red,
// green, blue), every word at most two characters, normally two
// hexadecimal digits:
//
//   ACTIVETAB: ff cb 00
//   ACTIVETITLE: 00 00 00
//   ...
//   FRAME: 98 98 98
//
// Keywords come in this order, each followed directly by its colon; items
// are separated by any run of white space, which may be left out after a
// colon. A word is a run of characters that are not white space. Text after
// the last word is not looked at.

enum {
	kWindowShadeColorCount = 6,
	kWindowShadeWordLength = 2
};

// The colour order of the file and of the window colour setting.
enum window_shade_color {
	kActiveTabColor = 0,
	kActiveTitleColor,
	kInactiveTitleColor,
	kActiveBorderColor,
	kInactiveBorderColor,
	kFrameColor
};

struct WindowShadeColors {
	// [colour][red, green, blue]: NUL-terminated words of 1 or 2 characters.
	char words[kWindowShadeColorCount][3][kWindowShadeWordLength + 1];
};

// "ACTIVETAB", "ACTIVETITLE", "INACTIVETITLE", "ACTIVEBORDER",
// "INACTIVEBORDER", "FRAME".
extern const char* const kWindowShadeKeywords[kWindowShadeColorCount];

// The colours of a theme without a usable WindowShade file: ff cb 00,
// 00 00 00, 80 80 80, d8 d8 d8, eb eb eb, 98 98 98.
extern const WindowShadeColors kDefaultWindowShadeColors;

enum window_shade_problem {
	kWindowShadeOK = 0,
	kWindowShadeKeywordMissing,	// the keyword (and colon) of `color` is not next
	kWindowShadeWordMissing,	// the text ends before word `word` of `color`
	kWindowShadeWordTooLong		// word `word` of `color` has more than two characters
};

struct WindowShadeParseResult {
	window_shade_problem problem;
	int32 color;	// which colour (window_shade_color) the problem is in
	int32 word;		// 0 red, 1 green, 2 blue; -1 for a missing keyword
};

// Parses a whole WindowShade file. A file with a missing keyword, a missing
// word or a word longer than two characters is refused as a whole: no word
// of it is used, `colors` receives the default colours, and the result says
// what was wrong. The words are not checked for hexadecimal digits here; the
// window colour setting does that.
WindowShadeParseResult ParseWindowShadeFile(const char* text, WindowShadeColors* colors);

// A line for a person, such as "ACTIVEBORDER: the word for green is longer
// than two characters"; empty for kWindowShadeOK.
BString DescribeWindowShadeProblem(const WindowShadeParseResult& result);

#endif
