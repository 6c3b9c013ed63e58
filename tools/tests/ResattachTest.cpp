/*
 * Runs the resattach tool on a copy of a small system program, or on a plain file, and checks
 * through BResources which resources the file then holds. SetUp lays out the pictures and raw
 * bytes that definitions refer to, each test writes its definitions beside them, and RunTool gives
 * the exit status and error text. The tests cover the kinds of value, merging as against
 * --clobber, --create, and definitions that must be refused without touching the target.
 */
#include "ToolRun.h"

#include "TempBootRoot.h"

#include <File.h>
#include <Message.h>
#include <Palette.h>
#include <Resources.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Expected {
	type_code type;
	int32 id;
	const char* name;
	std::string data;
};

std::string
Bytes(const void* data, size_t size)
{
	return std::string((const char*)data, size);
}

class ResattachTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFolder = fRoot.Host();
		// A 32x32 icon whose first pixels are transparent, red and white,
		// the rest blue; and a 16x16 one in green.
		std::vector<unsigned char> large(32 * 32 * 4), mini(16 * 16 * 4);
		for (size_t i = 0; i < large.size(); i += 4)
			memcpy(&large[i], "\x00\x00\xff\xff", 4);
		// The four bytes of a pixel are red, green, blue and alpha, so offsets 0, 4 and 8 are the
		// first three pixels. Alpha 0 makes the first one transparent whatever its colour.
		memcpy(&large[0], "\x10\x20\x30\x00", 4);
		memcpy(&large[4], "\xff\x00\x00\xff", 4);
		memcpy(&large[8], "\xff\xff\xff\xff", 4);
		for (size_t i = 0; i < mini.size(); i += 4)
			memcpy(&mini[i], "\x00\xff\x00\xff", 4);
		WriteTestPng(fFolder + "/large.png", 32, 32, large);
		WriteTestPng(fFolder + "/small.png", 16, 16, mini);
		// The explicit length keeps the bytes after the embedded NUL: 3 + 1 + 5 = 9.
		WriteHostFile(fFolder + "/blob.bin", std::string("raw\0bytes", 9));
	}

	// Definitions must lie in fFolder, since their relative png: and file: paths start from the
	// folder of the definition file.
	std::string Definition(const char* name, const std::string& text)
	{
		std::string path = fFolder + "/" + name;
		WriteHostFile(path, text);
		return path;
	}

	// Copies a program that does nothing but exit with 0, so running it again shows whether it
	// still loads. The mode is replaced too, since the tool must be able to write to the copy and
	// the test to run it.
	std::string Executable()
	{
		std::string path = fFolder + "/program";
		fs::copy_file("/bin/true", path, fs::copy_options::overwrite_existing);
		fs::permissions(path, fs::perms::owner_all);
		return path;
	}

	// count is the total the file must hold, while expected may list only some of them: the first
	// test names 7 of 10 and checks the two icons and the message by itself.
	void ExpectResources(const std::string& path, const std::vector<Expected>& expected,
		int32 count)
	{
		BFile file(path.c_str(), B_READ_ONLY);
		BResources resources(&file);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		int32 found = 0;
		type_code type;
		int32 id;
		const char* name;
		size_t length;
		while (resources.GetResourceInfo(found, &type, &id, &name, &length))
			found++;
		EXPECT_EQ(found, count);
		for (const Expected& e : expected) {
			SCOPED_TRACE(e.name);
			const char* foundName = NULL;
			ASSERT_TRUE(resources.GetResourceInfo(e.type, e.id, &foundName, &length));
			EXPECT_STREQ(foundName, e.name);
			size_t size = 0;
			const void* data = resources.LoadResource(e.type, e.id, &size);
			ASSERT_NE(data, nullptr);
			EXPECT_EQ(Bytes(data, size), e.data);
		}
	}

	TempBootRoot fRoot;
	std::string fFolder;
};

TEST_F(ResattachTest, AttachesEveryKindAndTheExecutableStillRuns)
{
	std::string program = Executable();
	std::string original = ReadHostFile(program);
	std::string definition = Definition("all.rdef",
		"# every kind of value\n"
		"\n"
		"'MIMS' 1 \"BEOS:APP_SIG\" string:application/x-vnd.Tilva-Dravell\n"
		"'APPF' 1 \"BEOS:APP_FLAGS\" int32:0\n"
		"'LONG' 7 \"negative\" int32:-5\n"
		"'LONG' 8 \"hex\" int32:0xffffffff\n"
		"'RGBC' 1 \"label color\" rgba:336699 80\n"
		"'APPV' 1 \"BEOS:APP_VERSION\" zero:340\n"
		"'ICON' 101 \"BEOS:L:STD_ICON\" png:large.png\n"
		"'MICN' 101 \"BEOS:M:STD_ICON\" png:small.png\n"
		"'RAWT' 3 \"quoted \\\"name\\\"\" file:blob.bin\n"
		"'MSGG' 1 \"BEOS:FILE_TYPES\" message:\n");

	ToolResult result = RunTool({ToolPath("resattach"), program, definition});
	ASSERT_EQ(result.status, 0) << result.errors;
	EXPECT_EQ(result.errors, "");

	EXPECT_EQ(RunTool({program}).status, 0);
	std::string changed = ReadHostFile(program);
	// The file must have grown with its old content unchanged at the front, so the resources can
	// only have been added behind the program.
	ASSERT_GT(changed.size(), original.size());
	EXPECT_EQ(changed.compare(0, original.size(), original), 0);

	int32 minusFive = -5;
	uint32 allBits = 0xffffffffu;
	int32 zero = 0;
	ExpectResources(program, {
		{'MIMS', 1, "BEOS:APP_SIG", std::string("application/x-vnd.Tilva-Dravell\0", 32)},
		{'APPF', 1, "BEOS:APP_FLAGS", Bytes(&zero, 4)},
		{'LONG', 7, "negative", Bytes(&minusFive, 4)},
		{'LONG', 8, "hex", Bytes(&allBits, 4)},
		{'RGBC', 1, "label color", "\x33\x66\x99\x80"},
		{'APPV', 1, "BEOS:APP_VERSION", std::string(340, '\0')},
		{'RAWT', 3, "quoted \"name\"", std::string("raw\0bytes", 9)},
	}, 10);

	BFile file(program.c_str(), B_READ_ONLY);
	BResources resources(&file);
	size_t size = 0;
	const uint8* large = (const uint8*)resources.LoadResource('ICON', 101, &size);
	ASSERT_EQ(size, 1024u);
	// The icon has one byte per pixel, so 0 to 2 are the pixels set apart in SetUp and 1023 is the
	// last, 32 * 32 - 1.
	EXPECT_EQ(large[0], B_TRANSPARENT_MAGIC_CMAP8);
	EXPECT_EQ(large[1], kit::IndexForColor(255, 0, 0));
	EXPECT_EQ(large[2], kit::IndexForColor(255, 255, 255));
	EXPECT_EQ(large[1023], kit::IndexForColor(0, 0, 255));
	const uint8* mini = (const uint8*)resources.LoadResource('MICN', 101, &size);
	ASSERT_EQ(size, 256u);
	EXPECT_EQ(mini[0], kit::IndexForColor(0, 255, 0));
	EXPECT_EQ(mini[255], kit::IndexForColor(0, 255, 0));

	const char* flat = (const char*)resources.LoadResource('MSGG', 1, &size);
	ASSERT_NE(flat, nullptr);
	BMessage types;
	ASSERT_EQ(types.Unflatten(flat, (ssize_t)size), B_OK);
	EXPECT_TRUE(types.IsEmpty());
}

TEST_F(ResattachTest, MergesReplacesAndClobbers)
{
	std::string program = Executable();
	std::string first = Definition("first.rdef",
		"'CSTR' 1 \"one\" string:first\n'CSTR' 2 \"two\" string:first\n");
	std::string second = Definition("second.rdef",
		"'CSTR' 2 \"two again\" string:second\n'CSTR' 3 \"three\" string:second\n");

	ASSERT_EQ(RunTool({ToolPath("resattach"), program, first}).status, 0);
	ASSERT_EQ(RunTool({ToolPath("resattach"), program, second}).status, 0);
	// Resource 2 is in both definitions: its name and data come from the second, and with 1 kept
	// and 3 added the total is 3.
	ExpectResources(program, {{'CSTR', 1, "one", std::string("first", 6)},
		{'CSTR', 2, "two again", std::string("second", 7)},
		{'CSTR', 3, "three", std::string("second", 7)}}, 3);

	ASSERT_EQ(RunTool({ToolPath("resattach"), "--clobber", program, second}).status, 0);
	// With --clobber nothing from earlier runs survives, so 1 is gone and two resources remain.
	ExpectResources(program, {{'CSTR', 2, "two again", std::string("second", 7)},
		{'CSTR', 3, "three", std::string("second", 7)}}, 2);
	EXPECT_EQ(RunTool({program}).status, 0);
}

TEST_F(ResattachTest, CreateMakesAFileOfResourcesOnly)
{
	std::string target = fFolder + "/look";
	WriteHostFile(target, "old text that must go");
	std::string definition = Definition("look.rdef", "'RGBC' 2 \"label background\" rgba:000000 00\n");

	ASSERT_EQ(RunTool({ToolPath("resattach"), "--create", target, definition}).status, 0);
	EXPECT_EQ(ReadHostFile(target).find("old text"), std::string::npos);
	// The expected colour is built by length, because a literal of zero bytes would convert to an
	// empty string.
	ExpectResources(target, {{'RGBC', 2, "label background", std::string(4, '\0')}}, 1);
}

TEST_F(ResattachTest, RefusesBadDefinitionsAndLeavesTheTargetAlone)
{
	// Some rows sit just past a limit: 4294967296 is one more than the 0xffffffff accepted in the
	// first test. The last row holds two lines with the same type and id, which clash although
	// their names differ.
	const struct {
		const char* line;
		const char* complaint;
	} cases[] = {
		{"ICON 1 \"x\" int32:1", "four characters in single quotes"},
		{"'ICO' 1 \"x\" int32:1", "four characters in single quotes"},
		{"'CSTR' one \"x\" string:a", "resource id"},
		{"'CSTR' 99999999999 \"x\" string:a", "resource id"},
		{"'CSTR' 1 x string:a", "name in double quotes"},
		{"'CSTR' 1 \"x string:a", "name in double quotes"},
		{"'CSTR' 1 \"x\" string", "KIND:VALUE"},
		{"'CSTR' 1 \"x\" text:a", "unknown kind"},
		{"'LONG' 1 \"x\" int32:12abc", "int32"},
		{"'LONG' 1 \"x\" int32:4294967296", "int32"},
		{"'RGBC' 1 \"x\" rgba:ffffff", "rgba"},
		{"'RGBC' 1 \"x\" rgba:gg0000 ff", "rgba"},
		{"'APPV' 1 \"x\" zero:2000000", "zero"},
		{"'ICON' 1 \"x\" png:missing.png", "missing.png"},
		{"'ICON' 1 \"x\" png:small.png", "not 32x32"},
		{"'MICN' 1 \"x\" png:large.png", "not 16x16"},
		{"'ICON' 1 \"x\" png:blob.bin", "not a readable PNG"},
		{"'RAWT' 1 \"x\" file:nothing-here", "cannot read"},
		{"'MSGG' 1 \"x\" message:abc", "message"},
		{"'CSTR' 1 \"a\" string:a\n'CSTR' 1 \"b\" string:b", "already defined"},
	};
	// One copy serves all cases, because each must leave it byte for byte as it was.
	std::string program = Executable();
	std::string before = ReadHostFile(program);
	for (const auto& c : cases) {
		SCOPED_TRACE(c.line);
		// A good line comes before the bad one, so a tool that wrote resources while still reading
		// the definition would change the target and be caught.
		std::string definition = Definition("bad.rdef",
			std::string("'CSTR' 5 \"fine\" string:ok\n") + c.line + "\n");
		ToolResult result = RunTool({ToolPath("resattach"), program, definition});
		EXPECT_EQ(result.status, 1);
		EXPECT_EQ(result.errors.rfind("resattach: ", 0), 0u) << result.errors;
		EXPECT_NE(result.errors.find(c.complaint), std::string::npos) << result.errors;
		EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1);
		EXPECT_EQ(ReadHostFile(program), before);
	}
}

}	// namespace
