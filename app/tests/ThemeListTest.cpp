// The theme list of the main window and what a selection shows: the
// description and the preview picture, or their placeholders.

#include "DravellDesktop.h"
#include "MainWindowReference.h"

#include <filesystem>

namespace {

const rgb_color kQuarters[4] = { make_color(220, 30, 30), make_color(30, 200, 40),
	make_color(40, 50, 230), make_color(240, 230, 40) };

class ThemeListTest : public DravellDesktop {
protected:
	static void ExpectDescription(const BBitmap* shot, const char* text)
	{
		EXPECT_EQ(Differences(Cut(shot, InMain(kDescriptionFrame)), DescriptionOf(text)), 0)
			<< "the description does not show \"" << text << "\"";
	}
};

// A theme's description and preview picture show when it is selected; a
// theme without them shows "No description available" and the white
// placeholder text, and an empty description file an empty text.
TEST_F(ThemeListTest, SelectionShowsDescriptionAndPreviewOrTheirPlaceholders)
{
	WriteTheme("Pictured", { { "Settings/Description", "Two lines\nof description" } });
	ASSERT_TRUE(WriteQuartersJpeg(fRoot.HostPath(ThemePath("Pictured") + "/Settings/Preview.jpg"),
		40, 40, kQuarters));
	WriteTheme("Bare");
	WriteTheme("Blank", { { "Settings/Description", "" } });
	std::vector<std::string> order = FolderOrder();
	ASSERT_EQ(order.size(), 3u);

	std::unique_ptr<DravellProcess> dravell = Launch();
	for (size_t i = 0; i < order.size(); i++) {
		SCOPED_TRACE(order[i]);
		if (i > 0)
			Key("Down");
		std::unique_ptr<BBitmap> shot = Shot();
		ASSERT_TRUE(shot);
		BRect preview = InMain(kPreviewFrame);
		if (order[i] == "Pictured") {
			ExpectDescription(shot.get(), "Two lines\nof description");
			// The square picture is stretched over the whole area, inside
			// the outline.
			float midX = (preview.left + preview.right) / 2;
			float midY = (preview.top + preview.bottom) / 2;
			const BPoint inQuarter[4] = { BPoint(preview.left + 1, preview.top + 1),
				BPoint(preview.right - 1, preview.top + 1),
				BPoint(preview.left + 1, preview.bottom - 1),
				BPoint(preview.right - 1, preview.bottom - 1) };
			const BPoint nearMiddle[4] = { BPoint(midX - 8, midY - 8), BPoint(midX + 8, midY - 8),
				BPoint(midX - 8, midY + 8), BPoint(midX + 8, midY + 8) };
			for (int q = 0; q < 4; q++) {
				for (BPoint point : { inQuarter[q], nearMiddle[q] }) {
					uint32 pixel = PixelAt(shot.get(), (int)point.x, (int)point.y);
					EXPECT_TRUE(Near(pixel, Rgb(kQuarters[q]))) << std::hex << pixel
						<< " at " << point.x << ", " << point.y;
				}
			}
			EXPECT_EQ(PixelAt(shot.get(), (int)preview.left, (int)midY), 0xffffffu);
		} else {
			ExpectDescription(shot.get(),
				order[i] == "Bare" ? "No description available" : "");
			EXPECT_EQ(Differences(Cut(shot.get(), preview), Placeholder()), 0);
		}
	}
}

// The list holds every entry of Themes in the folder's order, plain files
// and near-reserved names included, without "DravellReservedTheme"; the
// first is selected.
TEST_F(ThemeListTest, ListShowsTheFolderWithoutTheReservedTheme)
{
	for (const char* name : { "Alpha", "DravellReservedTheme", "dravellreservedtheme",
			"DravellReservedThemeOld", "Zeta" })
		WriteTheme(name);
	fRoot.WriteFile(ThemePath("Loose"), "not a folder");
	std::vector<std::string> order = FolderOrder();
	ASSERT_EQ(order.size(), 5u);

	std::unique_ptr<DravellProcess> dravell = Launch();
	std::unique_ptr<BBitmap> shot = Shot();
	ASSERT_TRUE(shot);
	EXPECT_EQ(Differences(Cut(shot.get(), InMain(kListFrame)), ListOf(order)), 0);
}

// With no Themes folder the list is empty and nothing is selected: the
// description is empty and the preview shows its placeholder.
TEST_F(ThemeListTest, NoThemesFolderGivesAnEmptyList)
{
	std::filesystem::remove_all(fRoot.HostPath(kThemes));

	std::unique_ptr<DravellProcess> dravell = Launch();
	std::unique_ptr<BBitmap> shot = Shot();
	ASSERT_TRUE(shot);
	EXPECT_EQ(Differences(Cut(shot.get(), InMain(kListFrame)), ListOf({})), 0);
	ExpectDescription(shot.get(), "");
	EXPECT_EQ(Differences(Cut(shot.get(), InMain(kPreviewFrame)), Placeholder()),
		0);
}

}	// namespace
