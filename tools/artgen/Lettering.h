#ifndef ARTGEN_LETTERING_H
#define ARTGEN_LETTERING_H

#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace artgen {

// Text drawn from one font face through FreeType. Mono lettering is hinted
// and drawn without grey edges, which keeps it crisp in 8-bit icons.
class Lettering {
public:
	// `pattern` is a fontconfig pattern such as "DejaVu Sans:bold".
	explicit Lettering(const char* pattern);
	~Lettering();
	Lettering(const Lettering&) = delete;
	Lettering& operator=(const Lettering&) = delete;

	bool IsValid() const { return fFace != NULL; }

	double Width(const std::string& text, int pixelSize, bool mono = false);
	// Draws with the baseline's left end at (x, baseline).
	void Draw(Canvas& canvas, const std::string& text, double x, double baseline,
		int pixelSize, Color color, bool mono = false);
	// Draws centred on x.
	void DrawCentered(Canvas& canvas, const std::string& text, double x, double baseline,
		int pixelSize, Color color, bool mono = false);

private:
	bool _Load(char32_t c, int pixelSize, bool mono, bool render);

	FT_Library fLibrary;
	FT_Face fFace;
};

// Decodes UTF-8 text into code points.
std::u32string Decode(const std::string& text);

}	// namespace artgen

#endif
