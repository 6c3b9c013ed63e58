/*
 * Composes two pictures: a mock desktop that shows a theme in use, and a logo. PaintPreview layers
 * workspace colour, background, icons, windows and deskbar in that order, and places the icons so
 * that they keep clear of the deskbar. Icons are painted on small canvases of their own and then
 * copied in, because PaintIcon clears its target. Two letterings are passed along: one for labels
 * and titles, one for the bands on icons.
 */
#include "Preview.h"

#include "Shapes.h"

#include <string>

namespace artgen {

namespace {

// Centres icon and label on x, with y as the icon's top. The label ends at y + 49, which sets the
// spacing between icons. A fully transparent label background means no plate.
void
DesktopIcon(Canvas& canvas, const ThemeArt& theme, const IconSpec& spec, const char* label,
	double x, double y, Lettering& text, Lettering& iconLettering)
{
	Canvas icon(32, 32);
	PaintIcon(icon, spec, theme.icons, iconLettering);
	canvas.Draw(icon, x - 16, y, 32, 32);
	double width = text.Width(label, 11);
	if (theme.labelBackground.a != 0)
		canvas.Fill(Shape{RoundRect(x - width / 2 - 3, y + 35, width + 6, 14, 3)},
			theme.labelBackground);
	text.DrawCentered(canvas, label, x, y + 46, 11, theme.label);
}

// Here y is the top of the body; the tab sits 18 pixels above it and overlaps its first row.
// Nested rectangles, each smaller than the last, leave the frame and border lines. Entry 4 of the
// window colours serves an inactive window as both tab and border.
void
Window(Canvas& canvas, const ThemeArt& theme, double x, double y, double w, double h,
	const char* title, bool active, Lettering& text)
{
	const Color& tab = active ? theme.window[0] : theme.window[4];
	const Color& titleColor = active ? theme.window[1] : theme.window[2];
	const Color& border = active ? theme.window[3] : theme.window[4];
	const Color& frame = theme.window[5];
	double tabWidth = text.Width(title, 11) + 40;
	canvas.FillRect(x, y - 18, tabWidth, 19, frame);
	canvas.FillRect(x + 1, y - 17, tabWidth - 2, 18, tab);
	canvas.FillRect(x + 6, y - 12, 8, 8, frame);
	canvas.FillRect(x + 7, y - 11, 6, 6, Mix(tab, Rgb(0xffffff), 0.5));
	text.Draw(canvas, title, x + 22, y - 4, 11, titleColor);
	canvas.FillRect(x, y, w, h, frame);
	canvas.FillRect(x + 1, y + 1, w - 2, h - 2, border);
	canvas.FillRect(x + 4, y + 4, w - 8, h - 8, frame);
	canvas.FillRect(x + 5, y + 5, w - 10, h - 10, Rgb(0xf4f4f4));
	canvas.FillRect(x + 5, y + 5, w - 10, 18, Rgb(0xdedede));
	const char* menu[3] = {"File", "Edit", "View"};
	double mx = x + 12;
	for (const char* item : menu) {
		text.Draw(canvas, item, mx, y + 18, 11, Rgb(0x202020));
		mx += text.Width(item, 11) + 14;
	}
	// Rows are 16 apart, so the remainder by 5 moves on by one each time and the bar lengths cycle
	// through 0.4 to 0.8 of the available width.
	for (double ly = y + 34; ly < y + h - 16; ly += 16) {
		canvas.FillRect(x + 14, ly, 10, 10, theme.icons.folder);
		canvas.FillRect(x + 32, ly + 3, (w - 60) * (0.4 + 0.1 * ((int)ly % 5)), 4,
			Rgb(0xa8a8a8));
	}
}

// Places 2 and 5 are bars across the top and bottom, 22 pixels high; the others are boxes of 108
// by 96 in a corner. Places not named in the switch stay at the top left origin.
void
Deskbar(Canvas& canvas, const ThemeArt& theme, Lettering& text, Lettering& iconLettering)
{
	double w = canvas.Width();
	double h = canvas.Height();
	bool horizontal = theme.deskbarPlace == 2 || theme.deskbarPlace == 5;
	double bw = horizontal ? w : 108;
	double bh = horizontal ? 22 : 96;
	double x = 0, y = 0;
	switch (theme.deskbarPlace) {
		case 1: x = w - bw; break;
		case 4: y = h - bh; break;
		case 5: y = h - bh; break;
		case 6: x = w - bw; y = h - bh; break;
		default: break;
	}
	canvas.FillRect(x, y, bw, bh, Rgb(0x606060));
	canvas.FillRect(x + 1, y + 1, bw - 2, bh - 2, Rgb(0xdcdcdc));
	Canvas emblem(16, 16);
	PaintIcon(emblem, IconSpec{"", Base::Emblem, "", ""}, EmblemStyle(), iconLettering);
	canvas.Draw(emblem, x + 4, y + 3, 16, 16);
	text.Draw(canvas, "12:00", x + bw - 38, y + 15, 10, Rgb(0x202020));
	const char* entries[3] = {"Tracker", "Dravell", "Terminal"};
	for (int i = 0; i < 3; i++) {
		double ex = horizontal ? x + 30 + i * 90 : x + 8;
		double ey = horizontal ? y + 15 : y + 40 + i * 18;
		text.Draw(canvas, entries[i], ex, ey, 10, Rgb(0x202020));
	}
}

}	// namespace

void
PaintPreview(Canvas& canvas, const ThemeArt& theme, const Canvas& background, Lettering& text,
	Lettering& iconLettering)
{
	double w = canvas.Width();
	double h = canvas.Height();
	canvas.Clear(theme.workspaces[0]);
	canvas.Draw(background, 0, 0, w, h);

	// The icon column moves to the right when the deskbar's box stands in a left corner, and
	// starts lower when the bar runs along the top.
	bool left = theme.deskbarPlace != 3 && theme.deskbarPlace != 4;
	double column = left ? 44 : w - 44;
	double top = theme.deskbarPlace == 2 ? 34 : 14;
	const std::vector<IconSpec>& icons = TypeIcons();
	auto find = [&](const char* name) -> const IconSpec& {
		for (const IconSpec& spec : icons) {
			if (std::string(spec.fileName) == name)
				return spec;
		}
		return icons.front();
	};
	DesktopIcon(canvas, theme, IconSpec{"", Base::Home, "", ""}, "home", column, top, text,
		iconLettering);
	DesktopIcon(canvas, theme, find("application|x-vnd.Be-directory"), "Projects", column,
		top + 64, text, iconLettering);
	DesktopIcon(canvas, theme, find("image|png"), "harbour.png", column, top + 128, text,
		iconLettering);
	DesktopIcon(canvas, theme, find("text|plain"), "notes.txt", column, top + 192, text,
		iconLettering);
	DesktopIcon(canvas, theme, find("audio|x-midi"), "tune.mid", column, top + 256, text,
		iconLettering);
	double trashX = left ? w - 44 : 44;
	// The trash stands opposite the column. Where the deskbar may be beneath it, h - 160 puts the
	// label's end at h - 111, above a box that begins at h - 96.
	double trashY = theme.deskbarPlace == 5 || theme.deskbarPlace == 6
		|| (theme.deskbarPlace == 4 && !left) ? h - 160 : h - 70;
	DesktopIcon(canvas, theme, IconSpec{"", Base::Trash, "", ""}, "Trash", trashX, trashY, text,
		iconLettering);

	// The inactive window comes first so that the active one overlaps it.
	Window(canvas, theme, 120, 80, 300, 200, "Documents", false, text);
	Window(canvas, theme, 230, 190, 320, 210, "Dravell", true, text);
	Deskbar(canvas, theme, text, iconLettering);
}

void
PaintLogo(Canvas& canvas, Lettering& title, Lettering& text, Lettering& iconLettering)
{
	double w = canvas.Width();
	canvas.Clear(Rgb(0x000000));
	// The faint discs shrink from radius 68 to 47 and add up, so the glow is strongest in the
	// middle. Their centre at 52 is also the emblem's: 4 + 96 / 2.
	for (int ring = 4; ring >= 1; ring--)
		canvas.Fill(Shape{Circle(w / 2, 52, 40 + ring * 7)}, Color{120, 150, 255, 14});
	Canvas emblem(96, 96);
	PaintIcon(emblem, IconSpec{"", Base::Emblem, "", ""}, EmblemStyle(), iconLettering);
	canvas.Draw(emblem, (w - 96) / 2, 4, 96, 96);
	// A darker copy, 2 pixels right and down, goes under the title as its shadow.
	title.DrawCentered(canvas, "Dravell", w / 2 + 2, 146, 46, Rgb(0x26305a));
	title.DrawCentered(canvas, "Dravell", w / 2, 144, 46, Rgb(0xf2f4ff));
	text.DrawCentered(canvas, "desktop themes", w / 2, 166, 13, Rgb(0x9aa4c8));
}

}	// namespace artgen
