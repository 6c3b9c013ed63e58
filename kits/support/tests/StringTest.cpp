/*
 * Checks the BString behaviour callers lean on: replacement, search results, direct buffer access,
 * clipping of lengths and number formatting.
 */
#include <String.h>

#include <gtest/gtest.h>

TEST(StringTest, ReplaceFirstAndAllWorkOnSubstrings)
{
	BString type("audio/x-foo/bar");
	type.ReplaceFirst("/", "|");
	EXPECT_STREQ("audio|x-foo/bar", type.String());

	BString quoted("it's Bob's");
	// Each quote grows from one byte to four, the usual shell spelling of a quote inside single
	// quotes.
	quoted.ReplaceAll("'", "'\\''");
	EXPECT_STREQ("it'\\''s Bob'\\''s", quoted.String());

	// A replacement that contains the pattern does not loop.
	BString grow("aa");
	grow.ReplaceAll("a", "aa");
	EXPECT_STREQ("aaaa", grow.String());
}

TEST(StringTest, FindReportsErrorWhenAbsent)
{
	BString text("WindowShade -activetab");
	EXPECT_EQ(0, text.FindFirst("WindowShade"));
	EXPECT_EQ(B_ERROR, text.FindFirst("WindowDecor"));
	// The text has 22 bytes, so this search starts past its end.
	EXPECT_EQ(B_ERROR, text.FindFirst('x', 30));
	EXPECT_EQ(12, text.FindLast("-"));
}

TEST(StringTest, LockBufferTakesTextUpToFirstNul)
{
	BString text;
	char* buffer = text.LockBuffer(10);
	// Eight bytes include the literal's own closing NUL, but the NUL at index 3 comes first and
	// sets the length.
	memcpy(buffer, "abc\0def", 8);
	text.UnlockBuffer();
	EXPECT_EQ(3, text.Length());
	EXPECT_STREQ("abc", text.String());
}

TEST(StringTest, BoundedAndNullInputs)
{
	BString text(NULL);
	EXPECT_EQ(0, text.Length());
	text.SetTo("abcdef", 3);
	EXPECT_STREQ("abc", text.String());
	text.Append("xyz", 10);
	EXPECT_STREQ("abcxyz", text.String());
	text.Remove(2, 100);
	EXPECT_STREQ("ab", text.String());
	text.Insert("Q", 5);	// past the end: ignored
	EXPECT_STREQ("ab", text.String());
	EXPECT_EQ('\0', text.ByteAt(7));
}

TEST(StringTest, StreamOperatorsFormatNumbers)
{
	BString text;
	// The blank is a char and stays a character, while the cast selects an unsigned overload.
	text << "R:" << 300 << " x:" << -2 << ' ' << (uint32)7;
	EXPECT_STREQ("R:300 x:-2 7", text.String());
}
