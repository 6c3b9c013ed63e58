#include <Bitmap.h>
#include <Palette.h>

#include <cstring>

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
