// The picture readers (JPEG, PNG, BMP, GIF and the bitmap stream format) on
// arbitrary bytes: never a crash, a hang or a read past the data. A picture
// that reads has sane bounds and every pixel can be touched; decoding for a
// small wanted size never gives a larger picture than decoding at full
// size; the roster's translation into a bitmap stream agrees with the
// direct reading.

#include <Bitmap.h>
#include <BitmapStream.h>
#include <PictureReader.h>
#include <TranslatorRoster.h>

#include "FuzzText.h"

#include <memory>

namespace {

void
Touch(const BBitmap* bitmap)
{
	FUZZ_CHECK(bitmap->IsValid());
	BRect bounds = bitmap->Bounds();
	FUZZ_CHECK(bounds.IsValid());
	FUZZ_CHECK((int64)(bounds.IntegerWidth() + 1) * (bounds.IntegerHeight() + 1)
		<= kit::kMaxPicturePixels);
	FUZZ_CHECK(bitmap->BitsLength() == bitmap->BytesPerRow() * (bounds.IntegerHeight() + 1));
	const volatile uint8* bits = (const uint8*)bitmap->Bits();
	uint8 sum = bits[0] ^ bits[bitmap->BitsLength() - 1];
	(void)sum;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	status_t status;
	std::unique_ptr<BBitmap> full(kit::DecodePicture(data, size, 0, 0, &status));
	FUZZ_CHECK((full != nullptr) == (status == B_OK));
	if (full != nullptr)
		Touch(full.get());

	std::unique_ptr<BBitmap> reduced(kit::DecodePicture(data, size, 214, 161, &status));
	FUZZ_CHECK((reduced != nullptr) == (status == B_OK));
	if (reduced != nullptr) {
		Touch(reduced.get());
		FUZZ_CHECK(full != nullptr);
		FUZZ_CHECK(reduced->Bounds().Width() <= full->Bounds().Width());
		FUZZ_CHECK(reduced->Bounds().Height() <= full->Bounds().Height());
	}

	BMemoryIO source(data, size);
	BBitmapStream stream;
	if (BTranslatorRoster::Default()->Translate(&source, NULL, NULL, &stream,
			B_TRANSLATOR_BITMAP) == B_OK) {
		BBitmap* translated = NULL;
		FUZZ_CHECK(stream.DetachBitmap(&translated) == B_OK);
		FUZZ_CHECK(full != nullptr && translated->Bounds() == full->Bounds());
		delete translated;
	}
	return 0;
}
