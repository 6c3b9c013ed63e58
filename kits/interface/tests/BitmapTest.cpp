#include <Bitmap.h>
#include <Palette.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

TEST(BitmapTest, IconSizesHaveTightRows)
{
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	ASSERT_EQ(B_OK, large.InitCheck());
	EXPECT_EQ(32, large.BytesPerRow());
	EXPECT_EQ(1024, large.BitsLength());
	BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
	EXPECT_EQ(256, mini.BitsLength());
	BBitmap odd(BRect(0, 0, 4, 1), B_CMAP8);
	EXPECT_EQ(8, odd.BytesPerRow());	// padded to four bytes
	BBitmap rgb(BRect(0, 0, 212, 159), B_RGB32);
	EXPECT_EQ(213 * 4, rgb.BytesPerRow());
}

TEST(BitmapTest, RefusesImpossibleBounds)
{
	EXPECT_NE(B_OK, BBitmap(BRect(0, 0, -1, 10), B_RGB32).InitCheck());
	EXPECT_NE(B_OK, BBitmap(BRect(0, 0, 100000, 100000), B_RGB32).InitCheck());
	EXPECT_NE(B_OK, BBitmap(BRect(0, 0, 10, 10), B_NO_COLOR_SPACE).InitCheck());
}

TEST(BitmapTest, CopyIsDeep)
{
	BBitmap source(BRect(0, 0, 1, 1), B_RGBA32);
	memset(source.Bits(), 0x5a, (size_t)source.BitsLength());
	BBitmap copy(&source);
	ASSERT_EQ(B_OK, copy.InitCheck());
	memset(source.Bits(), 0, (size_t)source.BitsLength());
	EXPECT_EQ(0x5a, ((uint8*)copy.Bits())[0]);
}

TEST(BitmapTest, ConvertsBetweenPaletteAndTrueColour)
{
	// Pure red, a mid grey and a transparent pixel survive a round trip
	// through the palette.
	uint32 pixels[3] = { 0xffff0000u, 0xff808080u, 0x00000000u };
	BBitmap indexed(BRect(0, 0, 2, 0), B_CMAP8);
	ASSERT_EQ(B_OK, indexed.ImportBits(pixels, sizeof(pixels), sizeof(pixels), 0, B_RGBA32));
	const uint8* index = (const uint8*)indexed.Bits();
	EXPECT_EQ(B_TRANSPARENT_MAGIC_CMAP8, index[2]);
	const color_map& palette = kit::SystemPalette();
	EXPECT_EQ(make_color(255, 0, 0), palette.color_list[index[0]]);
	const rgb_color grey = palette.color_list[index[1]];
	EXPECT_NEAR(0x80, grey.red, 4);
	EXPECT_EQ(grey.red, grey.green);

	BBitmap back(BRect(0, 0, 2, 0), B_RGBA32);
	ASSERT_EQ(B_OK, back.ImportBits(&indexed));
	const uint32* bgra = (const uint32*)back.Bits();
	EXPECT_EQ(0xffff0000u, bgra[0]);
	EXPECT_EQ(0u, bgra[2] >> 24);
}

TEST(BitmapTest, ImportsTrueColourRowsWithOpaqueRgb32)
{
	// A 5x3 bitmap imports 32-bit rows of `rowPixels` pixels from `offset`
	// bytes on, `length` bytes in all, the source starting `shift` bytes
	// into its buffer. B_RGB32 pixels come in opaque, B_RGBA32 keep their
	// alpha; what the source does not reach stays as it was.
	const int32 kWidth = 5;
	const int32 kHeight = 3;
	struct Case {
		const char* what;
		color_space source;
		color_space target;
		int32 rowPixels;
		int32 offset;
		int32 length;
		int32 shift;
	} cases[] = {
		{ "tight rows", B_RGB32, B_RGB32, 5, 0, 60, 0 },
		{ "alpha kept", B_RGBA32, B_RGB32, 5, 0, 60, 0 },
		{ "into RGBA32", B_RGB32, B_RGBA32, 5, 0, 60, 0 },
		{ "padded source rows", B_RGB32, B_RGBA32, 7, 0, 84, 0 },
		{ "from the middle of a row", B_RGBA32, B_RGBA32, 5, 28, 60, 0 },
		{ "ending in a row", B_RGB32, B_RGB32, 6, 0, 24 + 12, 0 },
		{ "unaligned source", B_RGB32, B_RGB32, 5, 0, 60, 1 },
		{ "source rows too short", B_RGB32, B_RGB32, 3, 0, 36, 0 },
	};
	for (const Case& c : cases) {
		std::vector<uint8> buffer(c.length + c.shift);
		for (size_t i = 0; i < buffer.size(); i++)
			buffer[i] = (uint8)(i * 37 + 11);
		const uint8* source = buffer.data() + c.shift;
		BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), c.target);
		memset(bitmap.Bits(), 0x44, (size_t)bitmap.BitsLength());
		ASSERT_EQ(B_OK, bitmap.ImportBits(source, c.length, c.rowPixels * 4, c.offset, c.source))
			<< c.what;

		int32 first = c.offset / 4;
		for (int32 pixel = 0; pixel < kWidth * kHeight; pixel++) {
			// Source row i feeds target row first / width + i, from the
			// first pixel's column in its first row, from 0 after.
			int32 i = pixel / kWidth - first / kWidth;
			int32 j = pixel % kWidth - (i == 0 ? first % kWidth : 0);
			size_t at = (size_t)i * c.rowPixels * 4 + (size_t)j * 4;
			bool reached = pixel >= first && j < c.rowPixels && at + 4 <= (size_t)c.length
				&& (i == 0 || c.rowPixels >= kWidth - (i == 1 ? first % kWidth : 0));
			uint32 expected = 0x44444444;
			if (reached) {
				memcpy(&expected, source + at, 4);
				if (c.source == B_RGB32)
					expected |= 0xff000000;
			}
			uint32 got;
			memcpy(&got, (uint8*)bitmap.Bits() + pixel / kWidth * bitmap.BytesPerRow()
				+ pixel % kWidth * 4, 4);
			EXPECT_EQ(expected, got) << c.what << ", pixel " << pixel;
		}
	}
}
