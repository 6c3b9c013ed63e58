/*
 * Tests the steps that get a boot root ready, without starting a desktop: the system setup, the
 * copying of trees and the handling of boot script paths. The setup tests share a fixture with a
 * temporary boot root and a small build folder; two of them change files after a first install,
 * install again and check which side won. Files are looked at through the storage kit by "/boot"
 * path and directly by host path, which HostPath() gives. The boot script tests first compare
 * generated shell text, then run a script with it.
 */
#include "BootScriptRunner.h"
#include "BuildTree.h"
#include "SystemLayout.h"
#include "SystemSetup.h"
#include "TreeCopy.h"

#include <BackgroundAttribute.h>
#include <BackgroundInfo.h>
#include <BootScript.h>
#include <ThemeFolder.h>

#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <MimeType.h>
#include <NodeInfo.h>
#include <Path.h>
#include <Resources.h>
#include <TranslationUtils.h>

#include <RunProgram.h>
#include <TempBootRoot.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>

using namespace session;
namespace fs = std::filesystem;

namespace {

// The resource that stands for a look given to the installed Tracker: tests overwrite it there,
// and it has to survive the next install.
const type_code kLabelColorType = 'RGBC';
const int32 kLabelColorID = 1;

void
WriteHostFile(const std::string& path, const std::string& content, bool executable = false)
{
	fs::create_directories(fs::path(path).parent_path());
	// The stream is a temporary that closes at the end of this statement, so the content is
	// complete before the mode is set. A file that exists is emptied first.
	std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
	if (executable)
		chmod(path.c_str(), 0755);
}

std::string
AppHint(const char* signature)
{
	entry_ref ref;
	BPath path;
	// A missing hint and one that cannot be turned into a path both give the empty string, which
	// the tests read as no hint.
	if (BMimeType(signature).GetAppHint(&ref) != B_OK || path.SetTo(&ref) != B_OK)
		return "";
	return path.Path();
}

// An executable's resource, as text of its bytes; empty without it.
std::string
Resource(const char* path, type_code type, int32 id)
{
	BFile file(path, B_READ_ONLY);
	BResources resources;
	if (resources.SetTo(&file) != B_OK)
		return "";
	size_t size;
	const void* data = resources.LoadResource(type, id, &size);
	// The size is passed on because the data may hold null bytes. A signature's closing null is
	// part of the result, which is why comparisons append '\0'.
	return data != NULL ? std::string((const char*)data, size) : "";
}

// A failed ASSERT leaves only this function: the failure is recorded, but the calling test goes
// on.
void
SetResource(const char* path, type_code type, int32 id, const std::string& data)
{
	BFile file(path, B_READ_WRITE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	BResources resources;
	ASSERT_EQ(resources.SetTo(&file), B_OK);
	// Nothing here calls Sync(), so the change reaches the file when `resources` is destroyed at
	// the end of the function.
	ASSERT_EQ(resources.AddResource(type, id, data.data(), data.size()), B_OK);
}

// A build folder of its own beside the boot root: the real build's Tracker
// and link log, and a small program folder with one sample theme, which the
// tests change between two starts.
class SetupTest : public testing::Test {
protected:
	SetupTest()
	{
		std::string pattern = (fs::temp_directory_path() / "dravell-build-XXXXXX").string();
		// ASSERT cannot be used in a constructor, hence EXPECT. mkdtemp() replaces the X's in
		// `pattern` itself, so the build's paths have to be derived after it.
		EXPECT_NE(mkdtemp(pattern.data()), nullptr);
		fBuild = BuildTreeAt(pattern);
		BuildTree real = BuildTreeAt(BuildDir());
		// Icons and server are used where the real build has them. Tracker and the link log are
		// copied, so that a test can rewrite this build's Tracker and leave the real one as it is.
		fBuild.icons = real.icons;
		fBuild.server = real.server;
		fs::create_directories(fBuild.folder + "/bin");
		fs::copy_file(real.tracker, fBuild.tracker);
		fs::copy_file(real.linkLog, fBuild.linkLog);

		WriteHostFile(fBuild.programFolder + "/logo", "logo 1");
		WriteHostFile(fBuild.programFolder + "/star.mid", "tune");
		WriteHostFile(fBuild.programFolder + "/addon/WindowShade", "#!/bin/sh\n", true);
		fs::create_directories(fBuild.programFolder + "/Themes");
		fSample = fBuild.programFolder + "/Themes/Meadow";
		// CopyTree() also brings the attributes, which the check of the theme's icons needs. It
		// wants a target that does not exist, so only the parent folder is made beforehand.
		EXPECT_EQ(CopyTree((real.programFolder + "/Themes/Meadow").c_str(), fSample.c_str()),
			B_OK);
	}

	~SetupTest()
	{
		// The overload with an error code reports a failed removal without throwing; an exception
		// that left the destructor would end the test program.
		std::error_code ignored;
		fs::remove_all(fBuild.folder, ignored);
	}

	SetupResult Install()
	{
		// Problems become failures that do not stop the test, so the checks after a partly failed
		// setup still run and show what is missing.
		SetupResult result = SetUpSystem(fBuild);
		for (const std::string& problem : result.problems)
			ADD_FAILURE() << problem;
		return result;
	}

	TempBootRoot fRoot;
	BuildTree fBuild;
	std::string fSample;
};

}	// namespace

TEST_F(SetupTest, ANewBootRootGetsTheWholeDefaultSystem)
{
	SetupResult result = Install();
	EXPECT_TRUE(result.newDesktop);

	// Tracker, carrying its resources, where its signature leads.
	EXPECT_EQ(access(fRoot.HostPath(kTrackerPath).c_str(), X_OK), 0);
	EXPECT_EQ(Resource(kTrackerPath, 'MIMS', 1), std::string(kTrackerSignature) + '\0');
	EXPECT_EQ(Resource(kTrackerPath, kLabelColorType, kLabelColorID).size(), 4u);
	EXPECT_EQ(AppHint(kTrackerSignature), kTrackerPath);

	// Every type of the theme table, with both icons.
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		SCOPED_TRACE(ThemeDestMime[i]);
		BMimeType type(ThemeDestMime[i]);
		EXPECT_TRUE(type.IsInstalled());
		// The edges of a BRect are inclusive: 0 to 31 makes 32 pixels and 0 to 15 makes 16, the
		// sizes of the two icons.
		BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
		BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
		EXPECT_EQ(type.GetIcon(&large, B_LARGE_ICON), B_OK);
		EXPECT_EQ(type.GetIcon(&mini, B_MINI_ICON), B_OK);
	}

	// Web pages open in the link log.
	char preferred[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(BMimeType(kWebPageType).GetPreferredApp(preferred), B_OK);
	EXPECT_STREQ(preferred, kLinkLogSignature);
	EXPECT_EQ(AppHint(kLinkLogSignature), kLinkLogPath);

	// The desktop folder: its entries and a background that can be shown.
	EXPECT_TRUE(BEntry("/boot/home/Desktop/Trash").IsDirectory());
	// The `true` follows the link, so the path is that of the folder it leads to.
	BEntry home("/boot/home/Desktop/Home", true);
	BPath homePath;
	ASSERT_EQ(home.GetPath(&homePath), B_OK);
	EXPECT_STREQ(homePath.Path(), "/boot/home");
	char type[B_MIME_TYPE_LENGTH];
	BNode readMe("/boot/home/Desktop/Read Me");
	ASSERT_EQ(BNodeInfo(&readMe).GetType(type), B_OK);
	EXPECT_STREQ(type, "text/plain");
	BMessage background;
	ASSERT_EQ(ReadBackgroundAttribute(&background), B_OK);
	BackgroundEntry entry;
	// Entry 0 has to be readable and entry 1 must not be, which shows that the message holds a
	// single background.
	ASSERT_TRUE(ReadBackgroundEntry(background, 0, &entry));
	EXPECT_FALSE(ReadBackgroundEntry(background, 1, &entry));
	std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmap(entry.path.String()));
	EXPECT_TRUE(picture);
	// With position 0, rfind() can match only at the start, so this checks a prefix.
	EXPECT_EQ(std::string(entry.path.String()).rfind("/boot/home/config/backgrounds/", 0), 0u);

	// An empty boot script.
	EXPECT_TRUE(BEntry(kUserBootScriptPath).IsFile());
	EXPECT_EQ(fRoot.ReadFile(kUserBootScriptPath), "");

	// The program folder, its sample theme with the icons it carries.
	EXPECT_EQ(fRoot.ReadFile("/boot/apps/Dravell/logo"), "logo 1");
	EXPECT_EQ(access(fRoot.HostPath("/boot/apps/Dravell/addon/WindowShade").c_str(), X_OK), 0);
	BNode icons("/boot/apps/Dravell/Themes/Meadow/text|plain");
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	EXPECT_EQ(BNodeInfo(&icons).GetIcon(&large, B_LARGE_ICON), B_OK);
	EXPECT_TRUE(BEntry("/boot/apps/Dravell/Themes/Meadow/TrackerTheme").IsFile());

	// No Dravell executable in this build: no hint yet.
	EXPECT_EQ(AppHint(kDravellSignature), "");
}

TEST_F(SetupTest, ALaterStartUpdatesProgramFilesAndKeepsThemesAndTheFolderAttributes)
{
	Install();
	// What a run of Dravell leaves: its option on the program folder, a
	// changed sample theme, a theme of the user's; and a theme's look merged
	// into Tracker.
	BNode folder(kProgramFolder);
	const uint8 saved = 1;
	// WriteAttr() and ReadAttr() return the number of bytes moved, here 1, or a negative error.
	ASSERT_EQ(folder.WriteAttr("Saved", B_RAW_TYPE, 0, &saved, 1), 1);
	fRoot.WriteFile("/boot/apps/Dravell/Themes/Meadow/Settings/Description", "mine now");
	fRoot.WriteFile("/boot/apps/Dravell/Themes/Mine/Settings/Description", "my theme");
	SetResource(kTrackerPath, kLabelColorType, kLabelColorID, std::string("\x10\x20\x30\xff", 4));
	struct stat trackerBefore;
	// Taken after SetResource(), so that the inode is that of the file with the changed look.
	ASSERT_EQ(stat(fRoot.HostPath(kTrackerPath).c_str(), &trackerBefore), 0);

	// A new build: new program files, a new sample theme, a changed one.
	WriteHostFile(fBuild.programFolder + "/logo", "logo 2");
	WriteHostFile(fBuild.programFolder + "/addon/WindowShade", "#!/bin/sh\nexit 0\n", true);
	WriteHostFile(fBuild.programFolder + "/addon/WindowDecor", "#!/bin/sh\n", true);
	WriteHostFile(fBuild.programFolder + "/Dravell", "#!/bin/sh\n", true);
	// Meadow's description has now changed on both sides, and the boot root's "mine now" has to
	// win. Fresh exists only in the build and has to be copied.
	WriteHostFile(fSample + "/Settings/Description", "changed in the build");
	WriteHostFile(fBuild.programFolder + "/Themes/Fresh/Settings/Description", "fresh");

	SetupResult result = Install();
	EXPECT_FALSE(result.newDesktop);
	EXPECT_EQ(fRoot.ReadFile("/boot/apps/Dravell/logo"), "logo 2");
	EXPECT_EQ(fRoot.ReadFile("/boot/apps/Dravell/addon/WindowShade"), "#!/bin/sh\nexit 0\n");
	EXPECT_EQ(access(fRoot.HostPath("/boot/apps/Dravell/addon/WindowDecor").c_str(), X_OK), 0);
	EXPECT_EQ(fRoot.ReadFile("/boot/apps/Dravell/Themes/Meadow/Settings/Description"),
		"mine now");
	EXPECT_EQ(fRoot.ReadFile("/boot/apps/Dravell/Themes/Mine/Settings/Description"), "my theme");
	EXPECT_EQ(fRoot.ReadFile("/boot/apps/Dravell/Themes/Fresh/Settings/Description"), "fresh");
	uint8 value = 0;
	EXPECT_EQ(BNode(kProgramFolder).ReadAttr("Saved", B_RAW_TYPE, 0, &value, 1), 1);
	EXPECT_EQ(value, 1);
	// The executable is there now, and its signature leads to it.
	EXPECT_EQ(AppHint(kDravellSignature), kDravellExecutable);

	// The same Tracker program: the installed file is left as it is.
	struct stat trackerAfter;
	ASSERT_EQ(stat(fRoot.HostPath(kTrackerPath).c_str(), &trackerAfter), 0);
	// A file renamed into place would have another inode. The resource check that follows also
	// covers a rewrite in place.
	EXPECT_EQ(trackerAfter.st_ino, trackerBefore.st_ino);
	EXPECT_EQ(Resource(kTrackerPath, kLabelColorType, kLabelColorID),
		std::string("\x10\x20\x30\xff", 4));
}

TEST_F(SetupTest, ANewTrackerProgramKeepsTheLookItWasGiven)
{
	Install();
	SetResource(kTrackerPath, kLabelColorType, kLabelColorID, std::string("\x10\x20\x30\xff", 4));
	// The build's Tracker changes: another program, the build's resources
	// (one of them new) after it.
	std::string program = "a newer program";
	{
		std::string built = ReadHostFile(fBuild.tracker);
		BFile file(fBuild.tracker.c_str(), B_READ_ONLY);
		BResources resources;
		// The resources have to be opened before the erase, after which the file has none to read.
		ASSERT_EQ(resources.SetTo(&file), B_OK);
		BFile fresh(fBuild.tracker.c_str(), B_READ_WRITE | B_ERASE_FILE);
		ASSERT_EQ(fresh.Write(program.data(), program.size()), (ssize_t)program.size());
		// WriteTo() makes `fresh` the file this object works on, so 'TEST' is added to the new
		// program. The block ends before Install(), because the destructors finish the file.
		ASSERT_EQ(resources.WriteTo(&fresh), B_OK);
		ASSERT_EQ(resources.AddResource('TEST', 7, "new", 3), B_OK);
	}
	Install();
	// Only the start is compared, as the resources follow the program. The next three checks show
	// the merge: the label color keeps the installed bytes, 'TEST' 7 comes from the build, and the
	// signature is still there.
	EXPECT_EQ(ReadHostFile(fRoot.HostPath(kTrackerPath)).compare(0, program.size(), program), 0);
	EXPECT_EQ(Resource(kTrackerPath, kLabelColorType, kLabelColorID),
		std::string("\x10\x20\x30\xff", 4));
	EXPECT_EQ(Resource(kTrackerPath, 'TEST', 7), "new");
	EXPECT_EQ(Resource(kTrackerPath, 'MIMS', 1), std::string(kTrackerSignature) + '\0');
}

TEST(CopyTreeTest, CopiesContentModesLinksAndAttributesAndRefusesAnExistingTarget)
{
	TempBootRoot root;
	root.WriteFile("/boot/from/tool", "#!/bin/sh\n");
	// 0750 differs from the usual modes of new files, so a copy that left the mode to the defaults
	// would fail the check.
	chmod(root.HostPath("/boot/from/tool").c_str(), 0750);
	root.WriteFile("/boot/from/inner/data", "data");
	// The target is relative and has to arrive as the same text, not as a resolved path.
	ASSERT_EQ(symlink("inner/data", root.HostPath("/boot/from/link").c_str()), 0);
	BNode data("/boot/from/inner/data");
	// Three bytes, so that the closing null is stored with "hi" and the value read back is a
	// complete string.
	ASSERT_EQ(data.WriteAttr("note", B_STRING_TYPE, 0, "hi", 3), 3);
	BNode inner("/boot/from/inner");
	const int32 number = 42;
	ASSERT_EQ(inner.WriteAttr("number", B_INT32_TYPE, 0, &number, 4), 4);

	ASSERT_EQ(CopyTree("/boot/from", "/boot/to"), B_OK);
	EXPECT_EQ(root.ReadFile("/boot/to/inner/data"), "data");
	struct stat st;
	ASSERT_EQ(stat(root.HostPath("/boot/to/tool").c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0750u);
	char target[64] = {};
	// readlink() adds no null; reading one byte less than the zeroed buffer holds leaves one at
	// the end.
	ASSERT_GT(readlink(root.HostPath("/boot/to/link").c_str(), target, sizeof(target) - 1), 0);
	EXPECT_STREQ(target, "inner/data");
	char note[8] = {};
	EXPECT_EQ(BNode("/boot/to/inner/data").ReadAttr("note", B_STRING_TYPE, 0, note, 8), 3);
	EXPECT_STREQ(note, "hi");
	int32 read = 0;
	EXPECT_EQ(BNode("/boot/to/inner").ReadAttr("number", B_INT32_TYPE, 0, &read, 4), 4);
	EXPECT_EQ(read, 42);
	// No staging folder is left behind.
	EXPECT_FALSE(root.Exists("/boot/.installing-to"));

	root.WriteFile("/boot/other/file", "other");
	// An existing target is neither replaced nor merged into: its data stays, and `file` does not
	// appear in it.
	EXPECT_EQ(CopyTree("/boot/other", "/boot/to"), B_FILE_EXISTS);
	EXPECT_EQ(root.ReadFile("/boot/to/inner/data"), "data");
	EXPECT_FALSE(root.Exists("/boot/to/file"));
}

TEST(BootScriptTest, CommandWordsUnderBootBecomeFunctionsOfTheBootRoot)
{
	struct Case {
		const char* script;
		const char* prelude;
	};
	// In the second case /boot/x occurs twice but gets one function, /boot/y gets one although it
	// is an argument, and /boot/z.sh is found right behind the pipe. In the third, quotes, a `$`,
	// a leading `x` and a bare /boot/ each rule a word out.
	const Case cases[] = {
		{ "/boot/apps/Dravell/addon/WindowShade -activetab ffcb00\n",
			"function /boot/apps/Dravell/addon/WindowShade { \"$BOOT_ROOT\"/apps/Dravell/addon/"
			"WindowShade \"$@\"; }\n" },
		{ "a; /boot/x -v /boot/y && /boot/x|/boot/z.sh\n",
			"function /boot/x { \"$BOOT_ROOT\"/x \"$@\"; }\n"
			"function /boot/y { \"$BOOT_ROOT\"/y \"$@\"; }\n"
			"function /boot/z.sh { \"$BOOT_ROOT\"/z.sh \"$@\"; }\n" },
		// Words the prelude cannot name as they stand are left alone.
		{ "'/boot/apps/My Dravell/addon/'WindowShade\n/boot/a$b\nx/boot/c\n\"/boot/d\"\n/boot/\n",
			"" },
		{ "", "" },
	};
	for (const Case& c : cases)
		EXPECT_EQ(CommandWordPrelude(c.script), c.prelude) << c.script;
}

TEST(BootScriptTest, TheCommandWordShellRunsBootPathsFromTheBootRoot)
{
	TempBootRoot root;
	root.WriteFile("/boot/bin/note", "#!/bin/sh\necho \"$@\" >> \"$BOOT_ROOT/notes\"\n");
	chmod(root.HostPath("/boot/bin/note").c_str(), 0755);
	// The second command is named through a variable. The shell looks for functions after it has
	// expanded `$x`, so the prelude's function is found there too, with the script's own text
	// unchanged.
	std::string script = "/boot/bin/note one two\nx=/boot/bin/note; $x three\n";
	root.WriteFile("/boot/script", script);
	RunResult run = RunProgram(CommandWordShell(root.HostPath("/boot/script"), script));
	EXPECT_EQ(run.exitCode, 0) << run.errors;
	EXPECT_EQ(root.ReadFile("/boot/notes"), "one two\nthree\n");
}
