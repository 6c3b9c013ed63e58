/*
 * Runs the mktheme tool as a separate process and inspects what it leaves on disk. The
 * parameterised suite builds each sample theme into a temporary boot root, reads the result back,
 * mostly through the kit classes, and compares it with the same sources. The second suite works on
 * copies of one sample theme: a good copy must replace an old folder, a spoilt one must give a
 * single line of complaint and no output folder. Both take the exit status and error text from
 * RunTool.
 */
#include "ToolRun.h"

#include "IconPicture.h"
#include "ResourceDefinition.h"
#include "TempBootRoot.h"
#include "ThemeFolder.h"
#include "TrackerResources.h"

#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <NodeInfo.h>
#include <Resources.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/mount.h>
#include <unistd.h>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

const std::string kSources = DRAVELL_SOURCE_DIR "/data/themes";
const char* const kThemesFolder_ = "/boot/apps/Dravell/Themes";

// base must stay the first member: libjpeg hands back only a jpeg_error_mgr pointer, and
// EscapeJpeg casts that to JpegError to reach the jump buffer.
struct JpegError {
	jpeg_error_mgr base;
	jmp_buf escape;
};

// libjpeg requires error_exit not to return, and its default handler ends the process, so this
// jumps back to the setjmp in DecodeJpeg. A corrupt picture then fails one test rather than the
// whole run.
void
EscapeJpeg(j_common_ptr info)
{
	longjmp(((JpegError*)info->err)->escape, 1);
}

// Decodes a whole JPEG file; false when libjpeg refuses it.
bool
DecodeJpeg(const std::string& data, int* width, int* height)
{
	jpeg_decompress_struct info;
	JpegError error;
	info.err = jpeg_std_error(&error.base);
	error.base.error_exit = EscapeJpeg;
	if (setjmp(error.escape)) {
		jpeg_destroy_decompress(&info);
		return false;
	}
	jpeg_create_decompress(&info);
	jpeg_mem_src(&info, (const unsigned char*)data.data(), data.size());
	jpeg_read_header(&info, TRUE);
	jpeg_start_decompress(&info);
	std::vector<unsigned char> row((size_t)info.output_width * info.output_components);
	// Reading all rows, not just the header, takes the decoder through the compressed data. Each
	// call advances output_scanline, which ends the loop.
	while (info.output_scanline < info.output_height) {
		JSAMPROW rows[1] = {row.data()};
		jpeg_read_scanlines(&info, rows, 1);
	}
	*width = (int)info.output_width;
	*height = (int)info.output_height;
	jpeg_finish_decompress(&info);
	jpeg_destroy_decompress(&info);
	return true;
}

// Gives an empty string when the file can't be opened or measured, so a missing file looks like an
// empty one. The check for a fifth background relies on that.
std::string
ReadThemeFile(const std::string& path)
{
	BFile file(path.c_str(), B_READ_ONLY);
	off_t size = 0;
	if (file.InitCheck() != B_OK || file.GetSize(&size) != B_OK)
		return std::string();
	std::string data((size_t)size, '\0');
	file.ReadAt(0, data.data(), data.size());
	return data;
}

// Walks the table up to the entry that starts with '@', its end mark. The set drops repeats, so
// its size counts distinct file names.
std::set<std::string>
TableFileNames()
{
	std::set<std::string> names;
	for (int i = 0; ThemeDestMime[i][0] != '@'; i++)
		names.insert(MimeTypeToFileName(ThemeDestMime[i]).String());
	return names;
}

class MkthemeTest : public ::testing::TestWithParam<std::string> {
protected:
	std::string Destination(const std::string& name) const
	{
		return std::string(kThemesFolder_) + "/" + name;
	}

	// Creates only the parent Themes folder and leaves the theme folder to the tool. The tool gets
	// the host path, while the test later opens the same place by its /boot path.
	ToolResult Make(const std::string& source, const std::string& name)
	{
		fs::create_directories(fRoot.HostPath(kThemesFolder_));
		return RunTool({ToolPath("mktheme"), source, fRoot.HostPath(Destination(name))});
	}

	TempBootRoot fRoot;
};

TEST_P(MkthemeTest, BuildsTheThemeFolderLayout)
{
	const std::string name = GetParam();
	const std::string source = kSources + "/" + name;
	ToolResult result = Make(source, name);
	ASSERT_EQ(result.status, 0) << result.errors;
	const std::string theme = Destination(name);

	// Top level: TrackerTheme, Settings and one file per type of the table.
	std::set<std::string> expected = TableFileNames();
	ASSERT_EQ(expected.size(), 52u);
	EXPECT_EQ(expected.count("image|bmp"), 1u);
	// These names have no slash, so they must come through both conversions unchanged, whereas
	// image/bmp has to become image|bmp because a slash cannot stand in a file name.
	for (const char* super : {"application", "audio", "image", "text", "video"}) {
		EXPECT_EQ(expected.count(super), 1u) << super;
		EXPECT_STREQ(FileNameToMimeType(super).String(), super);
	}
	expected.insert(kTrackerThemeName);
	expected.insert(kSettingsName);
	BDirectory folder(theme.c_str());
	ASSERT_EQ(folder.InitCheck(), B_OK);
	std::set<std::string> found;
	BEntry entry;
	while (folder.GetNextEntry(&entry) == B_OK) {
		char leaf[B_FILE_NAME_LENGTH];
		entry.GetName(leaf);
		found.insert(leaf);
	}
	EXPECT_EQ(found, expected);

	// Each type file is empty and carries both icons: those of its sources,
	// transparent around the shape.
	for (const std::string& file : TableFileNames()) {
		SCOPED_TRACE(file);
		BFile node((theme + "/" + file).c_str(), B_READ_ONLY);
		off_t size = -1;
		ASSERT_EQ(node.GetSize(&size), B_OK);
		EXPECT_EQ(size, 0);
		BNodeInfo info(&node);
		for (int side : {32, 16}) {
			BBitmap icon(BRect(0, 0, side - 1, side - 1), B_CMAP8);
			ASSERT_EQ(info.GetIcon(&icon, side == 32 ? B_LARGE_ICON : B_MINI_ICON), B_OK);
			std::string error;
			std::unique_ptr<BBitmap> wanted = ReadIcon(
				source + "/icons/" + file + "-" + std::to_string(side) + ".png", side, &error);
			ASSERT_NE(wanted, nullptr) << error;
			ASSERT_EQ(icon.BitsLength(), side * side);
			EXPECT_EQ(memcmp(icon.Bits(), wanted->Bits(), (size_t)side * side), 0);
			const uint8* bits = (const uint8*)icon.Bits();
			// Some pixels must be transparent, but fewer than three quarters: below 768 of 1024
			// for the large icon and below 192 of 256 for the mini one. An icon that is wholly
			// opaque or nearly blank fails.
			int transparent = (int)std::count(bits, bits + side * side, B_TRANSPARENT_MAGIC_CMAP8);
			EXPECT_GT(transparent, 0);
			EXPECT_LT(transparent, side * side * 3 / 4);
		}
	}

	// The settings files parse with the forms the theme engine uses.
	int position, expanded, decor;
	std::string deskbar = ReadThemeFile(theme + kDeskbarPath);
	ASSERT_EQ(sscanf(deskbar.c_str(), "POS:%d EXP:%d\nDECOR:%d", &position, &expanded, &decor), 3);
	EXPECT_GE(position, 1);
	EXPECT_LE(position, 6);
	EXPECT_GE(decor, 0);
	EXPECT_LE(decor, 3);

	// Six colours of three parts make the 18 fields, each two characters and a NUL. White space in
	// a scanf format matches any run of it, so only the labels and their order are strict.
	char w[18][3];
	std::string shade = ReadThemeFile(theme + kWindowShadePath);
	EXPECT_EQ(sscanf(shade.c_str(), "ACTIVETAB: %2s %2s %2s\n\n\t\t\t\t\t   ACTIVETITLE: %2s %2s %2s"
		"\n\n\t\t\t\t\t   INACTIVETITLE: %2s %2s %2s\n\n\t\t\t\t\t   ACTIVEBORDER:%2s %2s %2s"
		"\n\n\t\t\t\t\t   INACTIVEBORDER: %2s %2s %2s\n\n\t\t\t\t\t   FRAME: %2s %2s %2s\n",
		w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13],
		w[14], w[15], w[16], w[17]), 18);

	// Background records come first, one per picture, then one colour
	// record per workspace.
	std::string records = ReadThemeFile(theme + kWorkSpacesPath);
	std::vector<unsigned> masks;
	int backgroundRecords = 0;
	for (size_t at = 0; at < records.size(); at = records.find("R:", at + 1)) {
		int r, g, b, bgm, erase, x, y;
		unsigned mask;
		ASSERT_EQ(sscanf(records.c_str() + at,
			"R:%d G:%d B:%d BGM:%d ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n", &r, &g, &b, &bgm,
			&erase, &x, &y, &mask), 8);
		// A record counts as a background only if it is black and all records before it were
		// counted too. After four of them the first coloured record makes masks.size() 5 while the
		// count stays 4, so a later black one is not mistaken for a background.
		if (r == 0 && g == 0 && b == 0 && masks.size() == (size_t)backgroundRecords)
			backgroundRecords++;
		masks.push_back(mask);
		if (records.find("R:", at + 1) == std::string::npos)
			break;
	}
	EXPECT_EQ(masks, (std::vector<unsigned>{1, 2, 4, 8, 1, 2, 4, 8}));
	EXPECT_EQ(backgroundRecords, 4);

	// Pictures 0 to 3 must decode; 4 is one past the last and must be absent.
	for (int k = 0; k <= 4; k++) {
		SCOPED_TRACE(k);
		std::string jpeg = ReadThemeFile(BackgroundPicturePath(theme.c_str(), k).String());
		if (k == 4) {
			EXPECT_TRUE(jpeg.empty());
			continue;
		}
		int width = 0, height = 0;
		ASSERT_TRUE(DecodeJpeg(jpeg, &width, &height));
		EXPECT_GE(width, 1024);
		EXPECT_GE(height, 768);
	}
	int width = 0, height = 0;
	ASSERT_TRUE(DecodeJpeg(ReadThemeFile(theme + kPreviewPath), &width, &height));
	EXPECT_EQ(width, 640);
	EXPECT_EQ(height, 480);
	EXPECT_EQ(ReadThemeFile(theme + kDescriptionPath), ReadHostFile(source + "/Description"));

	// TrackerTheme holds exactly the resources of the tracker sources, and
	// those are Tracker's look.
	std::vector<ResourceItem> items;
	std::string error;
	ASSERT_TRUE(LoadResourceDefinition(source + "/tracker/TrackerTheme.rdef", &items, &error))
		<< error;
	BFile trackerFile((theme + kTrackerThemePath).c_str(), B_READ_ONLY);
	BResources tracker(&trackerFile);
	ASSERT_EQ(tracker.InitCheck(), B_OK);
	int32 count = 0;
	type_code type;
	int32 id;
	const char* resourceName;
	size_t length;
	// The index form of GetResourceInfo fails past the last resource, which leaves count as the
	// total. An equal total plus a match for each listed item, whose type and id are unique, rules
	// out extras.
	while (tracker.GetResourceInfo(count, &type, &id, &resourceName, &length))
		count++;
	EXPECT_EQ(count, (int32)items.size());
	for (const ResourceItem& item : items) {
		size_t size = 0;
		const void* data = tracker.LoadResource(item.type, item.id, &size);
		ASSERT_NE(data, nullptr) << item.name;
		EXPECT_EQ(std::string((const char*)data, size),
			std::string(item.data.begin(), item.data.end())) << item.name;
	}
	for (const tracker::LookResource& look : tracker::kLookResources) {
		const char* foundName = NULL;
		ASSERT_TRUE(tracker.GetResourceInfo(look.type, look.id, &foundName, &length))
			<< look.name;
		EXPECT_STREQ(foundName, look.name);
		EXPECT_EQ(length, look.type == B_RGB_COLOR_TYPE ? 4u
			: look.type == B_LARGE_ICON_TYPE ? 1024u : 256u) << look.name;
	}
}

// Every entry of the folder becomes a test parameter. directory_iterator has no fixed order, so
// sorting keeps the test order stable and makes front() in CopySource pick the same theme each
// time.
std::vector<std::string>
SampleThemes()
{
	std::vector<std::string> names;
	for (const fs::directory_entry& entry : fs::directory_iterator(kSources))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

// The folder name doubles as the test name, and GoogleTest accepts only letters, digits and
// underscores there, so a theme folder must be named accordingly.
INSTANTIATE_TEST_SUITE_P(SampleThemes, MkthemeTest, ::testing::ValuesIn(SampleThemes()),
	[](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class MkthemeSourceTest : public ::testing::Test {
protected:
	// A copy of a sample theme's source to spoil.
	std::string CopySource()
	{
		std::string copy = fRoot.Host() + "/source/Spoilt";
		fs::create_directories(copy);
		// Without an overwrite option the copy throws if a file is already there, so a test that
		// calls CopySource repeatedly has to remove the earlier copy first.
		fs::copy(kSources + "/" + SampleThemes().front(), copy, fs::copy_options::recursive);
		return copy;
	}

	std::string Destination() { return fRoot.Host() + "/Themes/Spoilt"; }

	TempBootRoot fRoot;
};

TEST_F(MkthemeSourceTest, ReplacesAStaleThemeFolder)
{
	std::string source = CopySource();
	fs::create_directories(Destination() + "/Settings");
	WriteHostFile(Destination() + "/stale|type", "");
	WriteHostFile(Destination() + "/Settings/Background9.jpg", "old");

	ToolResult result = RunTool({ToolPath("mktheme"), source, Destination()});
	ASSERT_EQ(result.status, 0) << result.errors;
	EXPECT_FALSE(fs::exists(Destination() + "/stale|type"));
	EXPECT_FALSE(fs::exists(Destination() + "/Settings/Background9.jpg"));
	EXPECT_TRUE(fs::exists(Destination() + "/Settings/Background0.jpg"));
	EXPECT_FALSE(fs::exists(Destination() + ".mktheme-new"));
}

TEST_F(MkthemeSourceTest, RefusesBadSourcesInOneLine)
{
	// Each row spoils one file: NULL removes it, SMALL swaps in a valid 16x16 PNG where 32x32 is
	// due, and other text is written as it stands. icons/notes.txt is an added file, and the
	// broken PNG keeps its signature so that it fails further in.
	const struct {
		const char* file;	// relative to the source; removed when content is NULL
		const char* content;
		const char* complaint;
	} cases[] = {
		{"icons/image|bmp-16.png", NULL, "image|bmp-16.png: missing icon"},
		{"icons/text|plain-32.png", "not a picture", "not a readable PNG"},
		{"icons/audio-32.png", "SMALL", "not 32x32"},
		{"icons/notes.txt", "stray", "not an icon source"},
		{"backgrounds/1.png", "\x89PNG\r\n\x1a\n broken", "backgrounds/1.png"},
		{"backgrounds/0.png", NULL, "backgrounds/0.png: missing"},
		{"preview.png", NULL, "preview.png: missing"},
		{"Description", NULL, "Description: missing"},
		{"Deskbar", "POS:9 EXP:1\nDECOR:0", "POS must be 1 to 6"},
		{"Deskbar", "POS:1 EXP:1\nDECOR:7", "DECOR 0 to 3"},
		{"Deskbar", "the top edge", "not of the form"},
		{"WindowShade", "ACTIVETAB: ff cb 00\n", "WindowShade"},
		{"WindowShade", "ACTIVETAB: ff cb 00 ACTIVETITLE: 00 00 00 INACTIVETITLE: 80 80 80"
			" ACTIVEBORDER: d8 d8 d8 INACTIVEBORDER: eb eb eb FRAME: 98 98 zz\n", "hexadecimal"},
		{"WorkSpaces", "R:1 G:2 B:3\n", "lacks fields"},
		{"WorkSpaces", "colours\n", "must begin with a record"},
		{"tracker/TrackerTheme.rdef", "'RGBC' 1 \"label color\" rgba:fff ff\n",
			"TrackerTheme.rdef:1:"},
	};
	std::vector<unsigned char> mini(16 * 16 * 4, 0xff);
	for (const auto& c : cases) {
		SCOPED_TRACE(c.file);
		std::string source = CopySource();
		std::string path = source + "/" + c.file;
		if (c.content == NULL)
			fs::remove(path);
		else if (std::string(c.content) == "SMALL")
			WriteTestPng(path, 16, 16, mini);
		else
			WriteHostFile(path, c.content);

		ToolResult result = RunTool({ToolPath("mktheme"), source, Destination()});
		EXPECT_EQ(result.status, 1);
		// rfind with position 0 is a starts-with test. Prefix, complaint and a newline count of 1
		// together pin the output to one line from the tool itself.
		EXPECT_EQ(result.errors.rfind("mktheme: ", 0), 0u) << result.errors;
		EXPECT_NE(result.errors.find(c.complaint), std::string::npos) << result.errors;
		EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1);
		EXPECT_FALSE(fs::exists(Destination()));
		EXPECT_FALSE(fs::exists(Destination() + ".mktheme-new"));
		fs::remove_all(fRoot.Host() + "/source");
	}
}

// ramfs keeps no user attributes. Mounting needs root; elsewhere the case
// cannot be made and is skipped.
TEST_F(MkthemeSourceTest, FailsLoudlyWithoutAttributes)
{
	std::string mountPoint = fRoot.Host() + "/plain";
	fs::create_directories(mountPoint);
	if (geteuid() != 0 || mount("none", mountPoint.c_str(), "ramfs", 0, NULL) != 0)
		GTEST_SKIP() << "cannot mount a file system without attributes here";
	std::string source = CopySource();
	ToolResult result = RunTool({ToolPath("mktheme"), source, mountPoint + "/Theme"});
	// Looked up before the unmount, after which mountPoint is an empty folder again and leftovers
	// would always be false.
	bool leftovers = fs::exists(mountPoint + "/Theme") || fs::exists(mountPoint + "/Theme.mktheme-new");
	umount2(mountPoint.c_str(), MNT_DETACH);
	EXPECT_EQ(result.status, 1);
	EXPECT_NE(result.errors.find("keeps no attributes"), std::string::npos) << result.errors;
	EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1);
	EXPECT_FALSE(leftovers);
}

}	// namespace
