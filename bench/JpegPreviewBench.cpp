// Decoding a 1920x1080 JPEG for a 214x161 preview: at full size, and at the
// reduced scale libjpeg offers, each followed by the scaled drawing into
// the preview; beside djpeg decoding the same file (the whole process
// timed), at full size and at 1/4.
#include <Bitmap.h>
#include <JpegCodec.h>
#include <Painter.h>
#include <PictureReader.h>
#include <PixelBuffer.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"

extern char** environ;

namespace {

// A picture with the detail of a photograph: smooth shading under fine
// noise, so the coder has real work.
BBitmap*
MakeScene(int32 width, int32 height)
{
	// The caller owns the returned bitmap.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	uint32 seed = 12345;
	for (int32 y = 0; y < height; y++) {
		// Rows are found through BytesPerRow, so padding at a row's end would do no harm.
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + (size_t)y * bitmap->BytesPerRow());
		for (int32 x = 0; x < width; x++) {
			// The seed is fixed and the arithmetic wraps at 32 bits, so every run encodes the same
			// picture.
			seed = seed * 1103515245u + 12345u;
			// Five bits give 0 to 31, shifted to -16 to 15. One value serves all three channels,
			// so the noise changes brightness rather than hue.
			int noise = (int)((seed >> 16) & 31) - 16;
			int r = (int)(128 + 100 * sin(x / 170.0) + noise);
			int g = (int)(128 + 100 * cos(y / 90.0) + noise);
			int b = (int)(128 + 60 * sin((x + y) / 40.0) + noise);
			// A value outside 0 to 255 would spill into the neighbouring channel's bits. With
			// these amplitudes red and green stay between 128 - 100 - 16 = 12 and 128 + 100 + 15 =
			// 243.
			auto clamp = [](int v) { return (uint32)(v < 0 ? 0 : v > 255 ? 255 : v); };
			row[x] = 0xff000000u | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
		}
	}
	return bitmap;
}

double
RunProcess(const std::vector<std::string>& arguments)
{
	// The pointers borrow the strings in `arguments`, which must stay unchanged until the last
	// round has ended; the closing NULL is how the spawned program finds the end of its arguments.
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back((char*)argument.c_str());
	argv.push_back(NULL);
	return BestMilliseconds(5, [&]() {
		pid_t child;
		if (posix_spawnp(&child, argv[0], NULL, NULL, argv.data(), environ) != 0)
			return;
		int status;
		// Waiting inside the timed step makes the figure cover the child's whole life, and reaps
		// it before the next round starts.
		waitpid(child, &status, 0);
	});
}

}	// namespace

int
main()
{
	std::unique_ptr<BBitmap> scene(MakeScene(1920, 1080));
	BMallocIO jpeg;
	kit::EncodeJpeg(scene.get(), &jpeg, 90);
	// mkstemp writes the chosen name over the X's, so this has to be a writable array and not a
	// pointer to a literal.
	char path[] = "/tmp/dravell-bench-XXXXXX";
	int fd = mkstemp(path);
	if (fd < 0 || write(fd, jpeg.Buffer(), jpeg.BufferLength()) != (ssize_t)jpeg.BufferLength())
		return 1;
	close(fd);
	// This points into the buffer `jpeg` owns, so `jpeg` must outlive every decode below and not
	// be written to again.
	const uint8* data = (const uint8*)jpeg.Buffer();
	size_t size = jpeg.BufferLength();

	kit::PixelBuffer preview(214, 161);
	kit::Painter painter(&preview);
	// A BRect includes its right and bottom edges, so 213 and 160 cover all 214x161 pixels; the +1
	// on the widths below follows from the same rule.
	BRect area(0, 0, 213, 160);
	int32 fullWidth = 0, reducedWidth = 0, reducedHeight = 0;
	// The picture is freed inside the step, so each decoding figure includes releasing its memory.
	double full = BestMilliseconds(10, [&]() {
		std::unique_ptr<BBitmap> picture(kit::DecodePicture(data, size));
		fullWidth = picture->Bounds().IntegerWidth() + 1;
	});
	double fullAndScale = BestMilliseconds(10, [&]() {
		std::unique_ptr<BBitmap> picture(kit::DecodePicture(data, size));
		painter.DrawBitmap(picture.get(), area);
	});
	double reduced = BestMilliseconds(10, [&]() {
		// Passing the preview's size asks for a reduced decode; the size that comes back is
		// recorded and printed, not assumed.
		std::unique_ptr<BBitmap> picture(kit::DecodePicture(data, size, 214, 161));
		reducedWidth = picture->Bounds().IntegerWidth() + 1;
		reducedHeight = picture->Bounds().IntegerHeight() + 1;
	});
	double reducedAndScale = BestMilliseconds(10, [&]() {
		std::unique_ptr<BBitmap> picture(kit::DecodePicture(data, size, 214, 161));
		painter.DrawBitmap(picture.get(), area);
	});
	// Decoded once outside the timer, so that the next figure holds the scaled drawing alone.
	std::unique_ptr<BBitmap> decoded(kit::DecodePicture(data, size));
	double scaleOnly = BestMilliseconds(10, [&]() {
		painter.DrawBitmap(decoded.get(), area);
	});
	double djpegFull = RunProcess({ "djpeg", "-outfile", "/dev/null", path });
	// A quarter gives 480x270, which still covers 214x161; an eighth would give 240x135, too low
	// for 161 rows.
	double djpegQuarter = RunProcess({ "djpeg", "-scale", "1/4", "-outfile", "/dev/null",
		path });
	// `true` does no work, so its time is the share of spawning and waiting contained in both
	// djpeg figures.
	double spawnOnly = RunProcess({ "true" });
	// The djpeg runs read the file by this name, so it can go only after the last of them.
	unlink(path);

	printf("JPEG 1920x1080, %zu bytes, for a 214x161 preview\n", size);
	printf("  decode at full size (%d wide):            %7.2f ms\n", (int)fullWidth, full);
	printf("  decode at full size + scale into preview: %7.2f ms\n", fullAndScale);
	printf("  scale a full-size picture into preview:   %7.2f ms\n", scaleOnly);
	printf("  decode reduced (%dx%d):                  %7.2f ms\n", (int)reducedWidth,
		(int)reducedHeight, reduced);
	printf("  decode reduced + scale into preview:      %7.2f ms\n", reducedAndScale);
	printf("  djpeg process, full size:                 %7.2f ms\n", djpegFull);
	printf("  djpeg process, -scale 1/4:                %7.2f ms\n", djpegQuarter);
	printf("  (starting and ending a process alone:     %7.2f ms)\n", spawnOnly);
	return 0;
}
