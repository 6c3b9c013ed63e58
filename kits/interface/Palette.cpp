/*
 * Builds a 256-colour palette with its lookup tables and converts between palette indices and
 * 32-bit pixels. A colour cube fills entries 0 to 215, a grey ramp 216 to 254, and the transparent
 * colour 255. Both conversions go through SystemPalette(), whose once flag lets several threads
 * make the first call together.
 */
#include <Palette.h>

#include <mutex>

const rgb_color B_TRANSPARENT_COLOR = { 0x77, 0x74, 0x77, 0x00 };
const uint8 B_TRANSPARENT_MAGIC_CMAP8 = 0xff;
const uint32 B_TRANSPARENT_MAGIC_RGBA32 = 0x00777477;

namespace kit {

namespace {

color_map sPalette;
std::once_flag sPaletteOnce;

int
Distance(const rgb_color& a, int red, int green, int blue)
{
	int dr = a.red - red;
	int dg = a.green - green;
	int db = a.blue - blue;
	// Weighted by how strongly the eye sees each primary.
	return 3 * dr * dr + 6 * dg * dg + db * db;
}

void
BuildPalette()
{
	sPalette.id = 1;
	int index = 0;
	for (int r = 0; r < 6; r++) {
		for (int g = 0; g < 6; g++) {
			for (int b = 0; b < 6; b++)
				sPalette.color_list[index++] = make_color(r * 51, g * 51, b * 51, 255);
		}
	}
	for (int i = 0; i < 39; i++) {
		// Adding 19, half of 38, rounds to the nearest level: step 1 gives 274 / 38 = 7, and step
		// 38 gives 255.
		uint8 level = (uint8)((i * 255 + 19) / 38);
		sPalette.color_list[index++] = make_color(level, level, level, 255);
	}
	sPalette.color_list[255] = B_TRANSPARENT_COLOR;

	for (int i = 0; i < 255; i++) {
		const rgb_color& c = sPalette.color_list[i];
		sPalette.inversion_map[i] = 0;
		int best = 1 << 30;
		// Entry 255 is left out, so no opaque colour is matched to transparency. On a tie the
		// lower index wins.
		for (int j = 0; j < 255; j++) {
			int d = Distance(sPalette.color_list[j], 255 - c.red, 255 - c.green, 255 - c.blue);
			if (d < best) {
				best = d;
				sPalette.inversion_map[i] = (uint8)j;
			}
		}
	}
	sPalette.inversion_map[255] = 255;

	for (int key = 0; key < 32768; key++) {
		int red = ((key >> 10) & 0x1f) * 255 / 31;
		int green = ((key >> 5) & 0x1f) * 255 / 31;
		int blue = (key & 0x1f) * 255 / 31;
		int best = 1 << 30;
		uint8 bestIndex = 0;
		for (int j = 0; j < 255; j++) {
			int d = Distance(sPalette.color_list[j], red, green, blue);
			if (d < best) {
				best = d;
				bestIndex = (uint8)j;
			}
		}
		sPalette.index_map[key] = bestIndex;
	}
}

}	// namespace

const color_map&
SystemPalette()
{
	std::call_once(sPaletteOnce, BuildPalette);
	return sPalette;
}

uint8
IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	if (alpha < 128)
		return B_TRANSPARENT_MAGIC_CMAP8;
	const color_map& palette = SystemPalette();
	// Five bits of each channel form the key, so colours that differ only in the low three bits
	// share an index.
	return palette.index_map[((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3)];
}

uint32
PixelForIndex(uint8 index)
{
	const rgb_color& c = SystemPalette().color_list[index];
	return (uint32)c.blue | ((uint32)c.green << 8) | ((uint32)c.red << 16) | ((uint32)c.alpha << 24);
}

}	// namespace kit
