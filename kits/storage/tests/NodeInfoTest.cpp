/*
 * Checks BNodeInfo against files in a TempBootRoot, which each test creates before it touches a
 * /boot path. Icons, types, the preferred application and the application hint are set through the
 * info object and read back through it; for icons the attributes behind them are also read through
 * the BNode it was built on. The last test gives several MIME types icons of their own and checks
 * which one GetTrackerIcon falls back to when the node has none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <Bitmap.h>
#include <Entry.h>
#include <MimeType.h>
#include <Node.h>
#include <NodeInfo.h>
#include <SymLink.h>
#include <TypeConstants.h>

#include <Palette.h>

#include "StorageTestSupport.h"
#include "TempBootRoot.h"

namespace fs = std::filesystem;

TEST(BNodeInfoTest, KeepsBothIconsInTheirAttributes)
{
	TempBootRoot root;
	root.WriteFile("/boot/theme/image|jpeg", "");
	BNode node("/boot/theme/image|jpeg");
	BNodeInfo info(&node);
	ASSERT_EQ(info.InitCheck(), B_OK);

	struct Case {
		icon_size size;
		const char* attribute;
		type_code type;
	} cases[] = {
		{B_LARGE_ICON, "BEOS:L:STD_ICON", B_LARGE_ICON_TYPE},
		{B_MINI_ICON, "BEOS:M:STD_ICON", B_MINI_ICON_TYPE},
	};
	for (const Case& c : cases) {
		// The size also serves as the second argument, 32 and then 16, so the two icons are made
		// from different values.
		std::unique_ptr<BBitmap> icon = MakeIcon(c.size, (uint8)c.size);
		// The bounds include their last coordinate, so a 32 pixel icon ends at 31.
		BBitmap read(BRect(0, 0, c.size - 1, c.size - 1), B_CMAP8);
		// In the second pass this also shows that setting the large icon did not create a mini
		// one.
		EXPECT_EQ(info.GetIcon(&read, c.size), B_ENTRY_NOT_FOUND);
		ASSERT_EQ(info.SetIcon(icon.get(), c.size), B_OK);
		ASSERT_EQ(info.GetIcon(&read, c.size), B_OK);
		EXPECT_EQ(IconPixels(read), IconPixels(*icon));

		attr_info attr;
		ASSERT_EQ(node.GetAttrInfo(c.attribute, &attr), B_OK);
		EXPECT_EQ(attr.type, c.type);
		// One byte per pixel and nothing more: 1024 bytes for the large icon, 256 for the mini
		// one.
		EXPECT_EQ(attr.size, (off_t)c.size * c.size);
	}

	// Removing one size leaves the other.
	ASSERT_EQ(info.SetIcon(NULL, B_LARGE_ICON), B_OK);
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
	EXPECT_EQ(info.GetIcon(&large, B_LARGE_ICON), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(info.GetIcon(&mini, B_MINI_ICON), B_OK);
	// Removing an icon that is already gone still succeeds.
	EXPECT_EQ(info.SetIcon(NULL, B_LARGE_ICON), B_OK);
}

TEST(BNodeInfoTest, ConvertsOtherColourSpacesAndRefusesOtherSizes)
{
	TempBootRoot root;
	root.WriteFile("/boot/file", "");
	BNode node("/boot/file");
	BNodeInfo info(&node);

	BBitmap rgba(BRect(0, 0, 15, 15), B_RGBA32);
	uint32* pixels = (uint32*)rgba.Bits();
	for (int32 i = 0; i < 256; i++) {
		// Blue, green, red, alpha from the lowest byte up; the last row clear.
		uint8 alpha = i >= 240 ? 0 : 255;
		// The factors keep each channel at 240 or below, so it fits its byte. Pixel 17 gets blue 3
		// * 40 = 120, green 2 * 60 = 120 and red 2 * 120 = 240, with alpha 255.
		pixels[i] = (uint32)(i % 7 * 40) | ((uint32)(i % 5 * 60) << 8)
			| ((uint32)(i % 3 * 120) << 16) | ((uint32)alpha << 24);
	}
	ASSERT_EQ(info.SetIcon(&rgba, B_MINI_ICON), B_OK);
	BBitmap read(BRect(0, 0, 15, 15), B_CMAP8);
	ASSERT_EQ(info.GetIcon(&read, B_MINI_ICON), B_OK);
	const uint8* indices = (const uint8*)read.Bits();
	for (int32 i = 0; i < 256; i++) {
		// The arguments run red, green, blue, alpha, so the terms stand in the reverse order of
		// the packing above.
		uint8 expected = kit::IndexForColor(i % 3 * 120, i % 5 * 60, i % 7 * 40,
			i >= 240 ? 0 : 255);
		ASSERT_EQ(indices[i], expected) << i;
	}

	// Read back into a true-colour bitmap, the palette's colours come out.
	BBitmap back(BRect(0, 0, 15, 15), B_RGBA32);
	ASSERT_EQ(info.GetIcon(&back, B_MINI_ICON), B_OK);
	// Compared with the colour of the stored index, not with the pixel first set, because the trip
	// through the palette may have changed it.
	EXPECT_EQ(((uint32*)back.Bits())[17], kit::PixelForIndex(indices[17]));

	std::unique_ptr<BBitmap> large = MakeIcon(32, 1);
	BBitmap small(BRect(0, 0, 15, 15), B_CMAP8);
	// The bitmap must match the size asked for in both directions, and 24 is refused as a size of
	// its own.
	EXPECT_EQ(info.SetIcon(large.get(), B_MINI_ICON), B_BAD_VALUE);
	EXPECT_EQ(info.GetIcon(&small, B_LARGE_ICON), B_BAD_VALUE);
	EXPECT_EQ(info.SetIcon(large.get(), (icon_size)24), B_BAD_VALUE);
	attr_info attr;
	// The refused calls must not have left a large icon behind.
	EXPECT_EQ(node.GetAttrInfo("BEOS:L:STD_ICON", &attr), B_ENTRY_NOT_FOUND);
}

TEST(BNodeInfoTest, KeepsTypeAndPreferredApplication)
{
	TempBootRoot root;
	root.WriteFile("/boot/home/page.html", "");
	root.WriteFile("/boot/apps/Browser", "");
	BNode node("/boot/home/page.html");
	BNodeInfo info(&node);
	char text[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetType(text), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(info.SetType("text/html"), B_OK);
	ASSERT_EQ(info.GetType(text), B_OK);
	EXPECT_STREQ(text, "text/html");
	// This many characters leave no room for the terminating zero in a B_MIME_TYPE_LENGTH buffer.
	EXPECT_EQ(info.SetType(std::string(B_MIME_TYPE_LENGTH, 'x').c_str()), B_BAD_VALUE);

	ASSERT_EQ(info.SetPreferredApp("application/x-vnd.Example-Browser"), B_OK);
	ASSERT_EQ(info.GetPreferredApp(text), B_OK);
	EXPECT_STREQ(text, "application/x-vnd.Example-Browser");

	entry_ref ref;
	ASSERT_EQ(get_ref_for_path("/boot/apps/Browser", &ref), B_OK);
	ASSERT_EQ(info.SetAppHint(&ref), B_OK);
	entry_ref hint;
	ASSERT_EQ(info.GetAppHint(&hint), B_OK);
	EXPECT_EQ(hint, ref);

	// NULL removes the type, so the file reads as it did before one was set.
	ASSERT_EQ(info.SetType(NULL), B_OK);
	EXPECT_EQ(info.GetType(text), B_ENTRY_NOT_FOUND);
}

TEST(BNodeInfoTest, TrackerIconFallsBackFromNodeToTypeToKind)
{
	TempBootRoot root;
	// Each icon is made from its own number, so a fallback to the wrong one shows up in the
	// pixels.
	std::unique_ptr<BBitmap> own = MakeIcon(32, 1);
	std::unique_ptr<BBitmap> typeIcon = MakeIcon(32, 2);
	std::unique_ptr<BBitmap> supertypeIcon = MakeIcon(32, 3);
	std::unique_ptr<BBitmap> fileIcon = MakeIcon(32, 4);
	std::unique_ptr<BBitmap> folderIcon = MakeIcon(32, 5);
	std::unique_ptr<BBitmap> linkIcon = MakeIcon(32, 6);
	ASSERT_EQ(BMimeType("image/png").SetIcon(typeIcon.get(), B_LARGE_ICON), B_OK);
	// Only the supertype gets an icon; audio/x-unknown has to reach it because it has none itself.
	ASSERT_EQ(BMimeType("audio").SetIcon(supertypeIcon.get(), B_LARGE_ICON), B_OK);
	ASSERT_EQ(BMimeType(B_FILE_MIME_TYPE).SetIcon(fileIcon.get(), B_LARGE_ICON), B_OK);
	ASSERT_EQ(BMimeType(B_DIRECTORY_MIME_TYPE).SetIcon(folderIcon.get(), B_LARGE_ICON), B_OK);
	ASSERT_EQ(BMimeType(B_SYMLINK_MIME_TYPE).SetIcon(linkIcon.get(), B_LARGE_ICON), B_OK);

	struct Case {
		const char* path;
		const char* type;
		bool ownIcon;
		const BBitmap* expected;
	} cases[] = {
		{"/boot/home/own", "image/png", true, own.get()},
		{"/boot/home/picture", "image/png", false, typeIcon.get()},
		{"/boot/home/song", "audio/x-unknown", false, supertypeIcon.get()},
		{"/boot/home/plain", NULL, false, fileIcon.get()},
		{"/boot/home/folder", NULL, false, folderIcon.get()},
		{"/boot/home/link", NULL, false, linkIcon.get()},
	};
	// These must exist before the loop, which writes a plain file wherever a path is missing.
	fs::create_directories(root.HostPath("/boot/home/folder"));
	fs::create_symlink("/boot/home/plain", root.HostPath("/boot/home/link"));
	for (const Case& c : cases) {
		if (!root.Exists(c.path))
			root.WriteFile(c.path, "");
		BNode node(c.path);
		BNodeInfo info(&node);
		if (c.type != NULL) {
			ASSERT_EQ(info.SetType(c.type), B_OK);
		}
		// The node's type, image/png, has an icon too, so this case shows that the node's own icon
		// wins.
		if (c.ownIcon) {
			ASSERT_EQ(info.SetIcon(own.get(), B_LARGE_ICON), B_OK);
		}

		entry_ref ref;
		ASSERT_EQ(get_ref_for_path(c.path, &ref), B_OK);
		BBitmap icon(BRect(0, 0, 31, 31), B_CMAP8);
		ASSERT_EQ(BNodeInfo::GetTrackerIcon(&ref, &icon, B_LARGE_ICON), B_OK) << c.path;
		EXPECT_EQ(IconPixels(icon), IconPixels(*c.expected)) << c.path;
	}

	// With the generic file icon gone, a file without type or icon has nothing left to fall back
	// to, and the call must fail.
	BMimeType(B_FILE_MIME_TYPE).SetIcon(NULL, B_LARGE_ICON);
	root.WriteFile("/boot/home/bare", "");
	BNode bare("/boot/home/bare");
	BBitmap icon(BRect(0, 0, 31, 31), B_CMAP8);
	EXPECT_NE(BNodeInfo(&bare).GetTrackerIcon(&icon, B_LARGE_ICON), B_OK);
}
