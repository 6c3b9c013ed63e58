// artgen: draws the project's artwork and writes it as plain source files.
//
//   artgen DATA_FOLDER
//
// writes, below DATA_FOLDER (the repository's data/):
//   themes/<Name>/icons/<type file>-32.png and -16.png   the 52 type icons
//   themes/<Name>/backgrounds/0.png ... 3.png            one per workspace
//   themes/<Name>/preview.png                            640x480
//   themes/<Name>/tracker/*.png, TrackerTheme.rdef       Tracker's look
//   themes/<Name>/WindowShade, Deskbar, WorkSpaces       the settings texts
//   icons/default/*.png                                  a fresh desktop's icons
//   tracker/*.png, TrackerLook.rdef                      Tracker's own look
//   app/logo.png, app/icon-32.png, app/icon-16.png       Dravell's pictures
// Each theme's Description is written by hand and left alone. The output is
// committed; the build never runs this program.

#include "Canvas.h"
#include "IconArt.h"
#include "Lettering.h"
#include "Preview.h"
#include "ThemeArt.h"

#include <TrackerResources.h>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace artgen;
namespace fs = std::filesystem;

namespace {

struct Fonts {
	Lettering icon{"DejaVu Sans Condensed:bold"};
	Lettering text{"DejaVu Sans"};
	Lettering title{"DejaVu Sans:bold"};
};

bool gFailed = false;

void
Save(const Canvas& canvas, const fs::path& path)
{
	fs::create_directories(path.parent_path());
	if (!canvas.WritePng(path.string())) {
		fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
		gFailed = true;
	}
}

void
SaveText(const std::string& text, const fs::path& path)
{
	fs::create_directories(path.parent_path());
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
	if (!out) {
		fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
		gFailed = true;
	}
}

std::string
Format(const char* format, auto... values)
{
	char buffer[512];
	snprintf(buffer, sizeof(buffer), format, values...);
	return buffer;
}

void
SaveIcon(const IconSpec& spec, const IconStyle& style, Fonts& fonts, const fs::path& base)
{
	for (int size : {32, 16}) {
		Canvas icon(size, size);
		PaintIcon(icon, spec, style, fonts.icon);
		Save(icon, base.string() + "-" + std::to_string(size) + ".png");
	}
}

void
SaveTypeIcons(const IconStyle& style, Fonts& fonts, const fs::path& folder)
{
	for (const IconSpec& spec : TypeIcons())
		SaveIcon(spec, style, fonts, folder / spec.fileName);
}

std::string
ColorLine(const tracker::LookResource& resource, Color c)
{
	return Format("'RGBC' %d \"%s\" rgba:%02x%02x%02x %02x\n", (int)resource.id, resource.name,
		c.r, c.g, c.b, c.a);
}

// Tracker's look: its pictures and the definition that makes the resources.
void
SaveTrackerLook(const ThemeArt& look, Fonts& fonts, const fs::path& folder,
	const char* definition)
{
	const struct {
		Base base;
		const char* file;
		int32 id;
		const char* name;
	} icons[] = {
		{Base::Home, "home", tracker::kHomeIconID, tracker::kHomeIconName},
		{Base::Trash, "trash", tracker::kTrashIconID, tracker::kTrashIconName},
		{Base::FullTrash, "trash-full", tracker::kFullTrashIconID, tracker::kFullTrashIconName},
	};
	const Color colors[4] = {look.label, look.labelBackground, look.selectedLabel,
		look.selectedLabelBackground};

	std::string text = Format("# Tracker's look for \"%s\", made by tools/artgen.\n", look.name);
	for (int i = 0; i < 4; i++)
		text += ColorLine(tracker::kLookResources[i], colors[i]);
	for (const auto& icon : icons) {
		SaveIcon(IconSpec{"", icon.base, "", ""}, look.icons, fonts, folder / icon.file);
		text += Format("'ICON' %d \"%s\" png:%s-32.png\n", (int)icon.id, icon.name, icon.file);
		text += Format("'MICN' %d \"%s\" png:%s-16.png\n", (int)icon.id, icon.name, icon.file);
	}
	SaveText(text, folder / definition);
}

std::string
Hex(Color c)
{
	return Format("%02x %02x %02x", c.r, c.g, c.b);
}

void
SaveSettings(const ThemeArt& theme, const fs::path& folder)
{
	const Color* w = theme.window;
	SaveText("ACTIVETAB: " + Hex(w[0]) + "\n\n\t\t\t\t\t   ACTIVETITLE: " + Hex(w[1])
		+ "\n\n\t\t\t\t\t   INACTIVETITLE: " + Hex(w[2]) + "\n\n\t\t\t\t\t   ACTIVEBORDER:"
		+ Hex(w[3]) + "\n\n\t\t\t\t\t   INACTIVEBORDER: " + Hex(w[4])
		+ "\n\n\t\t\t\t\t   FRAME: " + Hex(w[5]) + "\n", folder / "WindowShade");
	SaveText(Format("POS:%d EXP:%d\nDECOR:%d", theme.deskbarPlace, theme.deskbarExpanded,
		theme.decor), folder / "Deskbar");

	// Background records pair with pictures 0 to 3 in order; the colour
	// records after them find no picture and only colour their workspace.
	const char* form = "R:%d G:%d B:%d BGM:%d ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n";
	std::string records;
	for (int i = 0; i < 4; i++)
		records += Format(form, 0, 0, 0, theme.placement, 1, 0, 0, 1u << i);
	for (int i = 0; i < 4; i++) {
		const Color& c = theme.workspaces[i];
		records += Format(form, c.r, c.g, c.b, theme.placement, 1, 0, 0, 1u << i);
	}
	SaveText(records, folder / "WorkSpaces");
}

void
SaveTheme(const ThemeArt& theme, Fonts& fonts, const fs::path& folder)
{
	SaveTypeIcons(theme.icons, fonts, folder / "icons");
	SaveTrackerLook(theme, fonts, folder / "tracker", "TrackerTheme.rdef");
	SaveSettings(theme, folder);
	for (int i = 0; i < 4; i++) {
		Canvas background(1024, 768);
		theme.scenes[i](background);
		Save(background, folder / "backgrounds" / (std::to_string(i) + ".png"));
		if (i == 0) {
			Canvas preview(640, 480);
			PaintPreview(preview, theme, background, fonts.text, fonts.icon);
			Save(preview, folder / "preview.png");
		}
	}
}

void
MakeEverything(Fonts& fonts, const fs::path& data)
{
	for (const ThemeArt& theme : SampleThemes())
		SaveTheme(theme, fonts, data / "themes" / theme.name);

	SaveTypeIcons(DefaultLook().icons, fonts, data / "icons" / "default");
	SaveTrackerLook(DefaultLook(), fonts, data / "tracker", "TrackerLook.rdef");

	Canvas logo(270, 175);
	PaintLogo(logo, fonts.title, fonts.text, fonts.icon);
	Save(logo, data / "app" / "logo.png");
	SaveIcon(IconSpec{"", Base::Emblem, "", ""}, EmblemStyle(), fonts, data / "app" / "icon");
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: artgen DATA_FOLDER\n");
		return 2;
	}
	fs::path data = argv[1];
	{
		Fonts fonts;
		if (!fonts.icon.IsValid() || !fonts.text.IsValid() || !fonts.title.IsValid())
			return 1;
		MakeEverything(fonts, data);
	}
	// Lets fontconfig free its caches, so leak checkers see a clean exit.
	FcFini();
	return gFailed ? 1 : 0;
}
