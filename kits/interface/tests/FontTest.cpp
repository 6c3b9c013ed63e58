/*
 * Checks the kit's fonts against the installed DejaVu families: which style a face picks, how
 * large text is, when two fonts are equal and how families are listed. StyleOf turns a font into
 * text such as "DejaVu Sans/Book" for comparing. The last test starts font_probe in a new process
 * for each mode, because what has been loaded lasts as long as the process and earlier tests would
 * spoil the counts. The names and widths hold only where those fonts are installed.
 */
#include <Font.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "TempBootRoot.h"

namespace {

std::string
StyleOf(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	return std::string(family) + "/" + style;
}

}	// namespace


TEST(FontTest, DefaultFontsAreDejaVuAtTwelvePixels)
{
	EXPECT_EQ("DejaVu Sans/Book", StyleOf(*be_plain_font));
	EXPECT_EQ("DejaVu Sans/Bold", StyleOf(*be_bold_font));
	EXPECT_EQ("DejaVu Sans Mono/Book", StyleOf(*be_fixed_font));
	EXPECT_EQ(12.0f, be_plain_font->Size());
	EXPECT_EQ(B_REGULAR_FACE, be_plain_font->Face());
	EXPECT_EQ(B_BOLD_FACE, be_bold_font->Face());
	EXPECT_TRUE(be_fixed_font->IsFixed());
	EXPECT_FALSE(be_plain_font->IsFixed());
	// A BFont made without arguments equals the plain font; tests below rely on this when they
	// expect "DejaVu Sans" at size 12.
	EXPECT_EQ(*be_plain_font, BFont());
}

TEST(FontTest, FacesChooseTheMatchingStyle)
{
	struct Case {
		uint16 face;
		const char* style;
	} cases[] = {
		{ B_REGULAR_FACE, "Book" },
		{ B_BOLD_FACE, "Bold" },
		{ B_ITALIC_FACE, "Oblique" },
		{ B_BOLD_FACE | B_ITALIC_FACE, "Bold Oblique" },
	};
	for (const Case& c : cases) {
		BFont font;
		ASSERT_EQ(B_OK, font.SetFamilyAndFace("DejaVu Sans", c.face));
		EXPECT_EQ(std::string("DejaVu Sans/") + c.style, StyleOf(font));
		EXPECT_EQ(c.face, font.Face());
		// The second route starts from bold, so a regular face has to take the boldness away again
		// and give Book.
		BFont other(be_bold_font);
		other.SetFace(c.face);
		EXPECT_EQ(std::string("DejaVu Sans/") + c.style, StyleOf(other));
	}
	BFont font;
	EXPECT_EQ(B_NAME_NOT_FOUND, font.SetFamilyAndStyle("No Such Family", "Book"));
	EXPECT_EQ(B_NAME_NOT_FOUND, font.SetFamilyAndStyle("DejaVu Sans", "No Such Style"));
	// Neither failed call may change the font, not even its family.
	EXPECT_EQ("DejaVu Sans/Book", StyleOf(font));
	ASSERT_EQ(B_OK, font.SetFamilyAndStyle("DejaVu Sans Mono", "Bold"));
	EXPECT_EQ(B_BOLD_FACE, font.Face());
}

// The malformed string below is written as two literals because a hex escape takes in every hex
// digit after it, and b is one.
TEST(FontTest, MeasuresHintedWidthsAndHeights)
{
	BFont font;
	EXPECT_EQ(165.0f, font.StringWidth("No Preview Image Available"));
	// A length of 10 cuts the longer string right after "No Preview".
	EXPECT_EQ(font.StringWidth("No Preview"), font.StringWidth("No Preview Image", 10));
	EXPECT_EQ(0.0f, font.StringWidth(""));
	EXPECT_EQ(0.0f, font.StringWidth(NULL));
	// Whole pixels, and wider when bold or larger.
	float width = font.StringWidth("K");
	EXPECT_EQ(width, (float)(int)width);
	EXPECT_GT(be_bold_font->StringWidth("Themes"), font.StringWidth("Themes"));
	BFont large(font);
	large.SetSize(30);
	EXPECT_GT(large.StringWidth("K"), 2 * width);

	font_height small, big;
	font.GetHeight(&small);
	large.GetHeight(&big);
	EXPECT_GT(small.ascent, small.descent);
	EXPECT_GT(small.descent, 0);
	EXPECT_LE(small.ascent + small.descent, 16);
	EXPECT_GT(big.ascent, 2 * small.ascent);

	float escapements[3];
	font.GetEscapements("iWi", 3, escapements);
	// Escapements are fractions of the font size: a W 12 pixels wide at size 12 would give 1.0.
	EXPECT_EQ(font.StringWidth("W") / 12.0f, escapements[1]);
	EXPECT_LT(escapements[0], escapements[1]);
	// A malformed byte is a character of its own and does not stop the count.
	EXPECT_GT(font.StringWidth("a\xff" "b"), font.StringWidth("ab"));
}

TEST(FontTest, CopiesCompareEqualUntilChanged)
{
	BFont font(be_bold_font);
	BFont copy = font;
	EXPECT_EQ(font, copy);
	copy.SetSize(13);
	EXPECT_NE(font, copy);
	copy = font;
	copy.SetShear(100);
	EXPECT_NE(font, copy);
	EXPECT_EQ(100.0f, copy.Shear());
	// A shear of 10 is raised to 45, while 100 was kept as given.
	copy.SetShear(10);
	EXPECT_EQ(45.0f, copy.Shear());
}

TEST(FontTest, ListsFamiliesAndStyles)
{
	int32 families = count_font_families();
	ASSERT_GT(families, 0);
	bool found = false;
	for (int32 i = 0; i < families; i++) {
		font_family family;
		uint32 flags;
		ASSERT_EQ(B_OK, get_font_family(i, &family, &flags));
		if (strcmp(family, "DejaVu Sans Mono") == 0) {
			EXPECT_TRUE(flags & B_IS_FIXED);
		}
		if (strcmp(family, "DejaVu Sans") != 0)
			continue;
		found = true;
		int32 styles = count_font_styles(family);
		bool bold = false;
		for (int32 s = 0; s < styles; s++) {
			font_style style;
			uint16 face;
			ASSERT_EQ(B_OK, get_font_style(family, s, &style, &face));
			bold = bold || (strcmp(style, "Bold") == 0 && face == B_BOLD_FACE);
		}
		EXPECT_TRUE(bold);
	}
	EXPECT_TRUE(found);
	font_family family;
	// Indexes run from 0 to families - 1, so the count itself is the first bad one.
	EXPECT_EQ(B_BAD_VALUE, get_font_family(families, &family));
}

TEST(FontTest, InstalledFontsAreReadOnlyWhenFirstUsed)
{
	// Names and lists need fontconfig alone; measuring needs FreeType too. Copying or comparing
	// the default fonts must start neither.
	struct Case {
		const char* mode;
		const char* calls;
	} cases[] = {
		{ "load", "fontconfig 0 freetype 0\n" },
		{ "copy", "fontconfig 0 freetype 0\n" },
		{ "name", "fontconfig 1 freetype 0\n" },
		{ "list", "fontconfig 1 freetype 0\n" },
		{ "measure", "fontconfig 1 freetype 1\n" },
		{ "threads", "agree\n" },
	};
	for (const Case& c : cases) {
		RunResult result = RunProgram({ BuildDir() + "/tests/font_probe", c.mode });
		EXPECT_EQ(0, result.exitCode) << c.mode << ": " << result.errors;
		EXPECT_EQ(c.calls, result.output) << c.mode;
	}
}
