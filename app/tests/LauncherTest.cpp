// The launcher replicant in the Deskbar: its letter, its menu of themes
// and the theme applied from it.

#include "DravellDesktop.h"
#include "TestPictures.h"

#include <Font.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <View.h>

namespace {

const rgb_color kBackground = make_color(40, 80, 80);

// The letter as the launcher must draw it: a red "K" centred by its width
// and by the font's height, on the launcher's background.
class LetterView : public BView {
public:
	LetterView()
		:
		BView(BRect(0, 0, 15, 15), "letter", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(40, 80, 80, 0);
	}

	void Draw(BRect) override
	{
		font_height height;
		GetFontHeight(&height);
		BRect bounds = Bounds();
		float x = (bounds.Width() - StringWidth("K")) / 2;
		float y = height.ascent + (bounds.Height() - (height.ascent + height.descent)) / 2;
		SetHighColor(255, 0, 0);
		SetDrawingMode(B_OP_OVER);
		DrawString("K", BPoint(x, y));
	}
};

class LauncherTest : public DravellDesktop {
protected:
	// The launcher's place on the screen: the one 16x16 square of its
	// background colour in the Deskbar.
	static BRect LauncherFrame(const BBitmap* shot)
	{
		BRect deskbar;
		for (const ShownWindow& window : Windows()) {
			if (window.title == "Deskbar")
				deskbar = window.frame;
		}
		BRect found;
		for (int32 y = (int32)deskbar.top; y <= (int32)deskbar.bottom; y++) {
			for (int32 x = (int32)deskbar.left; x <= (int32)deskbar.right; x++) {
				if (PixelAt(shot, x, y) != Rgb(kBackground))
					continue;
				found = found.IsValid() ? found | BRect(x, y, x, y) : BRect(x, y, x, y);
			}
		}
		return found;
	}

	// The menu as it must show: these themes, in this order.
	static Pixels MenuOf(const std::vector<std::string>& labels)
	{
		BPopUpMenu* menu = new BPopUpMenu("LauncherView", false, false, B_ITEMS_IN_COLUMN);
		menu->SetFont(be_plain_font, B_FONT_ALL);
		for (const std::string& label : labels)
			menu->AddItem(new BMenuItem(label.c_str(), NULL));
		menu->ResizeToPreferred();
		return Render(menu);
	}

	static std::vector<ShownWindow> Menus()
	{
		std::vector<ShownWindow> menus;
		for (const ShownWindow& window : Windows()) {
			if (window.layer == "menu" && !window.hidden)
				menus.push_back(window);
		}
		return menus;
	}
};

// The launcher shows its red letter; a click opens the menu of every entry
// of Themes in the folder's order (a plain file and near-reserved names
// included, "DravellReservedTheme" left out), and the theme chosen is
// applied inside the Deskbar's process, with no window of Dravell open.
TEST_F(LauncherTest, TheMenuListsTheThemesAndAppliesTheChosenOne)
{
	WriteColorTheme("Green", make_color(20, 160, 40));
	WriteColorTheme("DravellReservedTheme", make_color(1, 2, 3));
	WriteColorTheme("DravellReservedThemeCopy", make_color(4, 5, 6));
	WriteColorTheme("Purple", make_color(120, 40, 140));
	fRoot.WriteFile(ThemePath("Loose"), "a plain file");
	std::vector<std::string> order = FolderOrder();
	ASSERT_EQ(order.size(), 4u);

	DravellProcess installer({ "--deskbar" });
	ASSERT_EQ(installer.Wait(), 0);
	ASSERT_EQ(LauncherCount(), 1);
	std::unique_ptr<BBitmap> shot = Shot();
	BRect launcher = LauncherFrame(shot.get());
	ASSERT_EQ(launcher.Width(), 15) << "no launcher background in the Deskbar";
	ASSERT_EQ(launcher.Height(), 15);
	EXPECT_EQ(Differences(Cut(shot.get(), launcher), Render(new LetterView)), 0);

	BPoint middle(launcher.left + 8, launcher.top + 8);
	// Two menus in a row: the second replaces the first.
	for (int click = 0; click < 2; click++) {
		Click(middle);
		if (click == 0) {
			ASSERT_EQ(Menus().size(), 1u);
			Key("Escape");
		}
	}
	std::vector<ShownWindow> menus = Menus();
	ASSERT_EQ(menus.size(), 1u);
	shot = Shot();
	EXPECT_EQ(Differences(Cut(shot.get(), menus[0].frame), MenuOf(order)), 0);

	size_t purple = std::find(order.begin(), order.end(), "Purple") - order.begin();
	team_id tracker = TrackerTeam();
	ChooseMenuItem((int32)purple, (int32)order.size());
	ASSERT_TRUE(WaitForApplication(tracker));
	for (int32 i = 0; i < 4; i++)
		EXPECT_EQ(DesktopColor(i), make_color(120, 40, 140)) << "workspace " << i;
	EXPECT_TRUE(DravellWindows("normal").empty());
}

}	// namespace
