/*
 * Tests decoding, encoding and the translator roster on pictures made in memory. The helpers build
 * PNG, BMP and JPEG bytes from a pixel function, so expected colours come from the same function
 * that drew the picture. Decode reads such bytes through a memory stream, and ExpectNear compares
 * colours within a tolerance that allows for JPEG's losses. The tests cover reading by content,
 * round trips through bitmap streams and files, reduced JPEG scales, damaged or oversized data,
 * and requests the roster must refuse.
 */
#include <Bitmap.h>
#include <BitmapStream.h>
#include <File.h>
#include <JpegCodec.h>
#include <PictureReader.h>
#include <TranslationUtils.h>
#include <TranslatorRoster.h>

#include <TempBootRoot.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include <gtest/gtest.h>

namespace {

typedef std::vector<uint8> Bytes;

// Pixels as 0xAARRGGBB words, the layout of B_RGBA32 in memory.
BBitmap*
MakeBitmap(int32 width, int32 height, uint32 (*pixel)(int32 x, int32 y),
	color_space space = B_RGBA32)
{
	// BRect includes its right and bottom edges, so a width of 4 gives a right edge of 3. The loop
	// writes 32-bit words, so the colour space must have four bytes per pixel.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), space);
	for (int32 y = 0; y < height; y++) {
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + (size_t)y * bitmap->BytesPerRow());
		for (int32 x = 0; x < width; x++)
			row[x] = pixel(x, y);
	}
	return bitmap;
}

uint32
PixelAt(const BBitmap* bitmap, int32 x, int32 y)
{
	return ((const uint32*)((const uint8*)bitmap->Bits()
		+ (size_t)y * bitmap->BytesPerRow()))[x];
}

// Left half red, right half blue, a green bottom row.
uint32
Quarters(int32 x, int32 y)
{
	// Row 2 is the bottom only in a picture of height 3. At 40x30 it is a green line near the top,
	// and red fills just the first two columns.
	if (y == 2)
		return 0xff00ff00;
	return x < 2 ? 0xffff0000 : 0x800000ff;
}

Bytes
Png(int32 width, int32 height, uint32 (*pixel)(int32, int32))
{
	std::vector<uint8> rgba;
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			// PNG_FORMAT_RGBA wants the bytes in the order red, green, blue, alpha: 0x800000ff
			// becomes 00 00 ff 80.
			uint32 p = pixel(x, y);
			rgba.insert(rgba.end(), { (uint8)(p >> 16), (uint8)(p >> 8), (uint8)p,
				(uint8)(p >> 24) });
		}
	}
	png_image image;
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = width;
	image.height = height;
	image.format = PNG_FORMAT_RGBA;
	png_alloc_size_t size = 0;
	// With no buffer this call only reports the size needed. The second call writes the data and
	// sets the size to what it used, to which the vector is then cut.
	png_image_write_to_memory(&image, NULL, &size, 0, rgba.data(), 0, NULL);
	Bytes bytes(size);
	EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, NULL));
	bytes.resize(size);
	return bytes;
}

// Stores the lowest byte first, as BMP headers need: 54 becomes 36 00 00 00.
void
Put32(Bytes& bytes, size_t at, uint32 value)
{
	for (int i = 0; i < 4; i++)
		bytes[at + i] = (uint8)(value >> (8 * i));
}

// An uncompressed 24-bit BMP: bottom-up rows padded to four bytes.
Bytes
Bmp(int32 width, int32 height, uint32 (*pixel)(int32, int32))
{
	// Rounds up to a multiple of four: width 2 takes 6 bytes and gets 8, width 4 needs 12 and
	// stays at 12.
	uint32 row = ((uint32)width * 3 + 3) & ~3u;
	Bytes bytes(54 + (size_t)row * height, 0);
	bytes[0] = 'B';
	bytes[1] = 'M';
	Put32(bytes, 2, (uint32)bytes.size());
	// The pixels start after the 14-byte file header and the 40-byte info header.
	Put32(bytes, 10, 54);
	Put32(bytes, 14, 40);
	Put32(bytes, 18, (uint32)width);
	Put32(bytes, 22, (uint32)height);
	// One plane and 24 bits per pixel, both 16-bit fields whose high bytes stay zero.
	bytes[26] = 1;
	bytes[28] = 24;
	for (int32 y = 0; y < height; y++) {
		// The top row goes last in the file: with height 3 and 12-byte rows, y = 0 lands at 54 + 2
		// * 12 = 78.
		uint8* line = bytes.data() + 54 + (size_t)(height - 1 - y) * row;
		for (int32 x = 0; x < width; x++) {
			uint32 p = pixel(x, y);
			// Blue comes first, and alpha is dropped because 24-bit pixels have no place for it.
			line[3 * x] = (uint8)p;
			line[3 * x + 1] = (uint8)(p >> 8);
			line[3 * x + 2] = (uint8)(p >> 16);
		}
	}
	return bytes;
}

// One red pixel: a two-colour table and the LZW codes clear, 0, end.
const uint8 kGif[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
	0xff, 0, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';' };

// Returns a copy, since the stream's buffer goes away with the stream at the end of the function.
Bytes
Jpeg(const BBitmap* bitmap)
{
	BMallocIO stream;
	EXPECT_EQ(B_OK, kit::EncodeJpeg(bitmap, &stream, 90));
	const uint8* data = (const uint8*)stream.Buffer();
	return Bytes(data, data + stream.BufferLength());
}

BBitmap*
Decode(const Bytes& bytes, status_t* status = NULL, int32 wantedWidth = 0,
	int32 wantedHeight = 0)
{
	BMemoryIO stream(bytes.data(), bytes.size());
	return kit::ReadPicture(&stream, wantedWidth, wantedHeight, status);
}

// Compares bits 0 to 23 only, so alpha is ignored. A test that cares about alpha has to compare
// the whole word.
void
ExpectNear(uint32 expected, uint32 got, int tolerance, const std::string& what)
{
	for (int shift = 0; shift < 24; shift += 8) {
		EXPECT_NEAR((int)((expected >> shift) & 0xff), (int)((got >> shift) & 0xff), tolerance)
			<< what << " channel at bit " << shift;
	}
}

}	// namespace


TEST(TranslationTest, ReadsEachFormatByContentWhateverTheName)
{
	TempBootRoot root;
	// Only the JPEG case is encoded from this bitmap; the PNG and BMP helpers call Quarters
	// directly.
	std::unique_ptr<BBitmap> source(MakeBitmap(4, 3, Quarters, B_RGB32));
	struct Case {
		const char* format;
		Bytes bytes;
		int32 width, height;
		color_space space;
		// The lossless formats must match exactly. The tiny JPEG has hard colour edges within a
		// single 8x8 block, which compression smears, so it gets a wide margin.
		int tolerance;
	} cases[] = {
		{ "png", Png(4, 3, Quarters), 4, 3, B_RGBA32, 0 },
		{ "bmp", Bmp(4, 3, Quarters), 4, 3, B_RGBA32, 0 },
		{ "gif", Bytes(kGif, kGif + sizeof(kGif)), 1, 1, B_RGBA32, 0 },
		{ "jpeg", Jpeg(source.get()), 4, 3, B_RGB32, 40 },
	};
	for (const Case& c : cases) {
		// Every one of them carries the name of a JPEG file.
		root.WriteFile("/boot/theme/Settings/Preview.jpg",
			std::string((const char*)c.bytes.data(), c.bytes.size()));
		std::unique_ptr<BBitmap> bitmap(
			BTranslationUtils::GetBitmap("/boot/theme/Settings/Preview.jpg"));
		ASSERT_NE(nullptr, bitmap) << c.format;
		EXPECT_EQ(BRect(0, 0, c.width - 1, c.height - 1), bitmap->Bounds()) << c.format;
		EXPECT_EQ(c.space, bitmap->ColorSpace()) << c.format;
		ExpectNear(0xff0000, PixelAt(bitmap.get(), 0, 0), c.tolerance, c.format);
		// The GIF is a single pixel, and the coordinates below would lie outside it.
		if (c.width == 1)
			continue;
		ExpectNear(0x0000ff, PixelAt(bitmap.get(), 3, 0), c.tolerance, c.format);
		ExpectNear(0x00ff00, PixelAt(bitmap.get(), 1, 2), c.tolerance, c.format);
		if (strcmp(c.format, "png") == 0) {
			// Alpha is kept as it was, not premultiplied.
			EXPECT_EQ(0x800000ffu, PixelAt(bitmap.get(), 3, 0));
		}
	}
	EXPECT_EQ(nullptr, BTranslationUtils::GetBitmap("/boot/theme/Settings/Missing.jpg"));
}

TEST(TranslationTest, RosterWritesJpegFromABitmapStream)
{
	TempBootRoot root;
	BBitmap* screen = MakeBitmap(64, 48, [](int32 x, int32 y) {
		// The factors keep each channel within its byte: x * 4 reaches 252 and y * 5 reaches 235,
		// so nothing carries into the next channel.
		return 0xff000000u | ((uint32)(x * 4) << 16) | ((uint32)(y * 5) << 8) | 0x40;
	}, B_RGB32);
	BBitmapStream stream(screen);
	root.WriteFile("/boot/theme/Settings/keep", "");
	BFile file("/boot/theme/Settings/Preview.jpg", B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(B_OK, file.InitCheck());
	ASSERT_EQ(B_OK, BTranslatorRoster::Default()->Translate(&stream, NULL, NULL, &file,
		B_JPEG_FORMAT));
	BBitmap* detached = NULL;
	ASSERT_EQ(B_OK, stream.DetachBitmap(&detached));
	// The same pointer comes back, so the stream held the bitmap itself and not a copy. Once
	// detached it is gone from the stream, and a second attempt fails.
	EXPECT_EQ(screen, detached);
	EXPECT_EQ(B_ERROR, stream.DetachBitmap(&detached));
	// Closes the file before it is read back below.
	file.Unset();

	std::string written = root.ReadFile("/boot/theme/Settings/Preview.jpg");
	ASSERT_GT(written.size(), 3u);
	EXPECT_EQ("\xff\xd8\xff", written.substr(0, 3));
	std::unique_ptr<BBitmap> back(
		BTranslationUtils::GetBitmap("/boot/theme/Settings/Preview.jpg"));
	ASSERT_NE(nullptr, back);
	EXPECT_EQ(screen->Bounds(), back->Bounds());
	// The four corners and the middle catch a shifted, flipped or cropped picture, and the smooth
	// gradient allows a small tolerance.
	for (BPoint p : { BPoint(0, 0), BPoint(63, 0), BPoint(0, 47), BPoint(63, 47),
			BPoint(32, 24) }) {
		ExpectNear(PixelAt(screen, p.x, p.y), PixelAt(back.get(), p.x, p.y), 6,
			"at " + std::to_string((int)p.x) + "," + std::to_string((int)p.y));
	}
	// This is also `screen`, so it is deleted once, after the last comparison that reads it.
	delete detached;
}

TEST(TranslationTest, BitmapStreamsCarryTheBitsFormat)
{
	// A picture translated into a bitmap stream becomes that stream's bitmap.
	Bytes png = Png(4, 3, Quarters);
	BMemoryIO source(png.data(), png.size());
	BBitmapStream target;
	translator_info info;
	ASSERT_EQ(B_OK, BTranslatorRoster::Default()->Identify(&source, NULL, &info));
	EXPECT_EQ((uint32)B_PNG_FORMAT, info.type);
	EXPECT_EQ((uint32)B_TRANSLATOR_BITMAP, info.group);
	// Translate looks at the source again from its current position, so Identify must not have
	// moved it.
	EXPECT_EQ(0, source.Position());
	ASSERT_EQ(B_OK, BTranslatorRoster::Default()->Translate(&source, &info, NULL, &target,
		B_TRANSLATOR_BITMAP));
	BBitmap* bitmap = NULL;
	ASSERT_EQ(B_OK, target.DetachBitmap(&bitmap));
	EXPECT_EQ(BRect(0, 0, 3, 2), bitmap->Bounds());
	EXPECT_EQ(0x800000ffu, PixelAt(bitmap, 3, 1));

	// Read back, the stream is the big-endian header and then the pixels.
	BBitmapStream stream(bitmap);
	uint8 header[32];
	ASSERT_EQ(32, stream.ReadAt(0, header, sizeof(header)));
	EXPECT_EQ(0, memcmp(header, "bits", 4));
	// The magic takes 4 bytes and the rectangle 16, so rowBytes fills bytes 20 to 23. Its value, 4
	// pixels of 4 bytes, fits in the last of them.
	EXPECT_EQ(16u, header[23]);	// rowBytes
	EXPECT_EQ((uint8)(B_RGBA32 >> 8), header[26]);
	EXPECT_EQ((uint8)B_RGBA32, header[27]);
	// Three rows of 16 bytes, in the last byte of the field at 28.
	EXPECT_EQ(48u, header[31]);	// dataSize
	EXPECT_EQ(32 + 48, stream.Size());
	uint32 pixel;
	// Skips the header, one row of 16 bytes and three pixels of 4 bytes, which leads to the pixel
	// at (3, 1).
	ASSERT_EQ(4, stream.ReadAt(32 + 16 + 12, &pixel, 4));
	EXPECT_EQ(0x800000ffu, pixel);

	// A header that does not match its data makes no bitmap.
	BBitmapStream bad;
	// One byte less than the 48 that the bounds and row length call for.
	header[31] = 47;
	EXPECT_LT(bad.WriteAt(0, header, sizeof(header)), 0);
	EXPECT_EQ(B_ERROR, bad.DetachBitmap(&bitmap));
}

TEST(TranslationTest, LargeJpegDecodesAtTheSmallestScaleThatCoversTheWantedSize)
{
	std::unique_ptr<BBitmap> big(MakeBitmap(800, 600, [](int32 x, int32 y) {
		return x < 400 ? 0xffff0000u : 0xff0000ffu;
	}, B_RGB32));
	Bytes jpeg = Jpeg(big.get());
	// 2/8 of 800x600 is 200x150, short of 214x161; 3/8 is 300x225.
	std::unique_ptr<BBitmap> reduced(Decode(jpeg, NULL, 214, 161));
	ASSERT_NE(nullptr, reduced);
	// 800 * 3 / 8 = 300 and 600 * 3 / 8 = 225, less one for the inclusive edges.
	EXPECT_EQ(BRect(0, 0, 299, 224), reduced->Bounds());
	// Both samples lie well away from the colour edge, now near x = 150, where scaling blends the
	// halves.
	ExpectNear(0xff0000, PixelAt(reduced.get(), 10, 100), 8, "left");
	ExpectNear(0x0000ff, PixelAt(reduced.get(), 290, 100), 8, "right");

	std::unique_ptr<BBitmap> full(Decode(jpeg));
	ASSERT_NE(nullptr, full);
	EXPECT_EQ(big->Bounds(), full->Bounds());
	std::unique_ptr<BBitmap> small(Decode(jpeg, NULL, 10, 10));
	ASSERT_NE(nullptr, small);
	// Even the smallest scale, 1/8, gives 100x75 and covers 10x10, so the result stays larger than
	// asked.
	EXPECT_EQ(BRect(0, 0, 99, 74), small->Bounds());
}

TEST(TranslationTest, BadDataGivesNoPicture)
{
	std::unique_ptr<BBitmap> source(MakeBitmap(40, 30, Quarters, B_RGB32));
	Bytes jpeg = Jpeg(source.get());
	Bytes png = Png(40, 30, Quarters);
	Bytes bmp = Bmp(40, 30, Quarters);
	// Both helpers take the bytes by value, so each case alters its own copy and the good
	// originals stay usable for the next one.
	auto truncated = [](Bytes bytes, size_t keep) {
		bytes.resize(keep);
		return bytes;
	};
	auto patched = [](Bytes bytes, size_t at, std::initializer_list<uint8> values) {
		for (uint8 value : values)
			bytes.at(at++) = value;
		return bytes;
	};
	// The JPEG's frame header starts with its marker 0xffc0; height and
	// width follow its length and precision.
	size_t frame = 0;
	// From the marker, 2 bytes of marker, 2 of length and 1 of precision put the height at frame +
	// 5 and the width at frame + 7.
	for (size_t i = 0; i + 1 < jpeg.size(); i++) {
		if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
			frame = i;
			break;
		}
	}
	// JPEG data opens with 0xffd8, so a real frame header is never at 0, and 0 can stand for "not
	// found".
	ASSERT_NE(0u, frame);
	Bytes bits(32, 0);
	memcpy(bits.data(), "bits", 4);
	// The patched sizes are 60000x60000 for the huge JPEG, a width of 20000 for the PNG,
	// 16000x16000 for the BMP and 16383x16383 for the GIF. The smaller JPEG patch claims 80x60 for
	// a scan of 40x30. The truncated BMP keeps 100 bytes of pixels, less than one row of 120.
	struct Case {
		const char* what;
		Bytes bytes;
	} cases[] = {
		{ "empty", Bytes() },
		{ "text", Bytes{ 'H', 'e', 'l', 'l', 'o', '\n' } },
		{ "jpeg magic only", Bytes{ 0xff, 0xd8, 0xff } },
		{ "truncated jpeg", truncated(jpeg, jpeg.size() / 2) },
		{ "huge jpeg", patched(jpeg, frame + 5, { 0xea, 0x60, 0xea, 0x60 }) },
		{ "jpeg larger than its scan", patched(jpeg, frame + 5, { 0, 60, 0, 80 }) },
		{ "zero-width jpeg", patched(jpeg, frame + 7, { 0, 0 }) },
		{ "truncated png", truncated(png, png.size() - 20) },
		{ "damaged png", patched(png, png.size() - 30, { 0x12, 0x34, 0x56 }) },
		{ "huge png", patched(png, 16, { 0, 0, 0x4e, 0x20 }) },
		{ "truncated bmp", truncated(bmp, 54 + 100) },
		{ "huge bmp", patched(bmp, 18, { 0x80, 0x3e, 0, 0, 0x80, 0x3e, 0, 0 }) },
		{ "zero-size bmp", patched(bmp, 18, { 0, 0, 0, 0 }) },
		{ "bmp of an unknown compression", patched(bmp, 30, { 9, 0, 0, 0 }) },
		{ "truncated gif", Bytes(kGif, kGif + 20) },
		{ "gif larger than its data", patched(Bytes(kGif, kGif + sizeof(kGif)), 6,
			{ 0xff, 0x3f, 0xff, 0x3f }) },
		{ "empty bits header", bits },
	};
	for (const Case& c : cases) {
		// Starts as B_OK so that a failure which forgets to set the status is caught.
		status_t status = B_OK;
		std::unique_ptr<BBitmap> bitmap(Decode(c.bytes, &status));
		EXPECT_EQ(nullptr, bitmap) << c.what;
		EXPECT_NE(B_OK, status) << c.what;
		// A fresh stream, to run the same bytes through the public entry point, which reports
		// failure by NULL alone.
		BMemoryIO stream(c.bytes.data(), c.bytes.size());
		EXPECT_EQ(nullptr, BTranslationUtils::GetBitmap(&stream)) << c.what;
	}
}

TEST(TranslationTest, RosterRefusesWhatNoTranslatorReadsOrWrites)
{
	BTranslatorRoster* roster = BTranslatorRoster::Default();
	const char text[] = "not a picture at all, just some words";
	BMemoryIO words(text, sizeof(text));
	BMallocIO out;
	translator_info info;
	EXPECT_EQ(B_NO_TRANSLATOR, roster->Identify(&words, NULL, &info));
	EXPECT_EQ(B_NO_TRANSLATOR, roster->Translate(&words, NULL, NULL, &out, B_JPEG_FORMAT));
	// Refusal has to come before any output, so the destination is still empty.
	EXPECT_EQ(0u, out.BufferLength());

	// PNG is read, not written; a bitmap stream goes to JPEG only.
	Bytes png = Png(2, 2, Quarters);
	BMemoryIO picture(png.data(), png.size());
	EXPECT_EQ(B_NO_TRANSLATOR, roster->Translate(&picture, NULL, NULL, &out, B_PNG_FORMAT));
	BBitmapStream stream(MakeBitmap(2, 2, Quarters));
	// Asking for JPEG on a bitmap stream leads to entry 1, the only one that reads `bits`, as the
	// name below confirms.
	ASSERT_EQ(B_OK, roster->Identify(&stream, NULL, &info, 0, NULL, B_JPEG_FORMAT));
	EXPECT_EQ((uint32)B_TRANSLATOR_BITMAP, info.type);
	const char* name;
	ASSERT_EQ(B_OK, roster->GetTranslatorInfo(info.translator, &name, NULL, NULL));
	EXPECT_STREQ("JPEG images", name);
	// GIF is in the table as an input only, so no entry writes it.
	EXPECT_EQ(B_NO_TRANSLATOR, roster->Translate(&stream, NULL, NULL, &out, B_GIF_FORMAT));

	translator_id* ids;
	int32 count;
	ASSERT_EQ(B_OK, roster->GetAllTranslators(&ids, &count));
	EXPECT_EQ(4, count);
	for (int32 i = 0; i < count; i++) {
		const translation_format* formats;
		int32 formatCount;
		ASSERT_EQ(B_OK, roster->GetOutputFormats(ids[i], &formats, &formatCount));
		bool writesBitmaps = false;
		for (int32 f = 0; f < formatCount; f++)
			writesBitmaps = writesBitmaps || formats[f].type == B_TRANSLATOR_BITMAP;
		// Every translator must be able to produce the bitmap stream format, the common form that
		// pictures are translated into.
		EXPECT_TRUE(writesBitmaps) << ids[i];
	}
	// Only the id list belongs to the caller; the format arrays point into the roster's table.
	delete[] ids;
	// The built-in ids run from 1 to 4, so 99 matches none.
	EXPECT_EQ(B_NO_TRANSLATOR, roster->GetTranslatorInfo(99, &name, NULL, NULL));
}
