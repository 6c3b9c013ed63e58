// WindowShade: sets the colours of window tabs and borders.
//
//   WindowShade [-activetab rrggbb] [-activetitle rrggbb] [-inactivetitle rrggbb]
//               [-activeborder rrggbb] [-inactiveborder rrggbb] [-frame rrggbb]
//               [-refresh]
//
// Options come in any order; colours not given keep their value. Nothing
// changes unless the whole command line is good.

#include <Status.h>
#include <WindowLook.h>

#include <stdio.h>
#include <string.h>

using namespace kit::protocol;

namespace {

void
Usage()
{
	fprintf(stderr, "usage: WindowShade");
	// The options come from the same table that ColorIndex searches, so the usage cannot differ
	// from what is accepted.
	for (const WindowColorEntry& entry : kWindowColors)
		fprintf(stderr, " [-%s rrggbb]", entry.name);
	fprintf(stderr, " [-refresh]\n"
		"Each colour is six hexadecimal digits, two each for red, green and blue.\n"
		"-refresh has every window drawn again.\n");
}

bool
ParseColor(const char* text, rgb_color* color)
{
	// Both tests are needed before sscanf, which alone would also take a sign, a "0x" prefix or
	// fewer digits. With six digits assured, the value is always set and fits 24 bits: "ffcb00"
	// gives 255, 203, 0.
	if (strlen(text) != 6 || strspn(text, "0123456789abcdefABCDEF") != 6)
		return false;
	unsigned int value;
	sscanf(text, "%x", &value);
	*color = make_color(value >> 16, (value >> 8) & 0xff, value & 0xff);
	return true;
}

int
ColorIndex(const char* option)
{
	if (option[0] != '-')
		return -1;
	for (int i = 0; i < kWindowColorCount; i++) {
		if (strcmp(option + 1, kWindowColors[i].name) == 0)
			return i;
	}
	return -1;
}

}	// namespace

int
main(int argc, char** argv)
{
	// Entries without their `given` flag stay unset until they are filled from the present look
	// below.
	rgb_color colors[kWindowColorCount];
	bool given[kWindowColorCount] = {};
	bool refresh = false;
	bool any = false;

	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "-refresh") == 0) {
			refresh = true;
			any = true;
			continue;
		}
		int index = ColorIndex(argv[i]);
		if (index < 0) {
			fprintf(stderr, "WindowShade: unknown option \"%s\"\n", argv[i]);
			Usage();
			return 2;
		}
		// Refuses a colour given twice. The test for a further argument must stand before
		// ParseColor, which reads it.
		if (given[index] || i + 1 >= argc || !ParseColor(argv[i + 1], &colors[index])) {
			fprintf(stderr, "WindowShade: %s needs one colour of six hexadecimal digits\n",
				argv[i]);
			Usage();
			return 2;
		}
		given[index] = true;
		any = true;
		// Steps over the colour just read, so that it is not taken for an option.
		i++;
	}
	if (!any) {
		Usage();
		return 2;
	}

	// SetWindowColors takes the full set, so the present look is read first to fill the gaps; if
	// that fails, nothing is set. With -refresh alone, the present colours are set again.
	kit::WindowLook look;
	status_t status = kit::GetWindowLook(&look);
	if (status == B_OK) {
		for (int i = 0; i < kWindowColorCount; i++) {
			if (!given[i])
				colors[i] = look.colors[i];
		}
		status = kit::SetWindowColors(colors, refresh);
	}
	if (status != B_OK) {
		fprintf(stderr, "WindowShade: cannot set the window colours: %s\n",
			status == B_NO_INIT ? "no desktop server is running" : kit::StatusText(status));
		return 1;
	}
	return 0;
}
