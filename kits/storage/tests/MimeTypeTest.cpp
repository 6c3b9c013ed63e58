/*
 * Checks BMimeType from the syntax of type names to the properties kept for each type. Types live
 * in a database below the boot root's settings, a supertype as a folder and a type as a file in
 * it, and their properties are attributes of those nodes. Tests therefore set values through
 * BMimeType and then read them through BMimeType again, through a BNode on the database, or on the
 * host. Setting a property installs a type that is not there yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <Bitmap.h>
#include <Entry.h>
#include <MimeType.h>
#include <Node.h>
#include <TypeConstants.h>

#include "StorageTestSupport.h"
#include "TempBootRoot.h"

namespace fs = std::filesystem;

namespace {

// A virtual path: a BNode takes it as it is, while host checks have to pass it through HostPath.
const char kDatabase[] = "/boot/home/config/settings/beos_mime";

std::string
DatabasePath(const std::string& relative)
{
	return std::string(kDatabase) + "/" + relative;
}

}	// namespace

TEST(BMimeTypeTest, ValidatesTypes)
{
	// The last two types mark the length limit: "a/" and B_MIME_TYPE_LENGTH - 3 characters leave
	// just enough room for the NUL in a buffer of B_MIME_TYPE_LENGTH bytes; one more does not fit.
	struct Case {
		std::string type;
		bool valid;
	} cases[] = {
		{"text", true},
		{"text/plain", true},
		{"application/x-vnd.Tilva-Dravell", true},
		{"application/x-vnd.Be.printer-spool", true},
		{"audio/x-foo|bar", true},
		{"video/vnd.rn-realvideo", true},
		{"", false},
		{"/plain", false},
		{"text/", false},
		{"text/plain/more", false},
		{"text/pl ain", false},
		{"text/pl\tain", false},
		{"te\\xt", false},
		{"text/a<b", false}, {"text/a>b", false}, {"text/a@b", false}, {"text/a,b", false},
		{"text/a;b", false}, {"text/a:b", false}, {"text/a\"b", false}, {"text/a(b", false},
		{"text/a)b", false}, {"text/a[b", false}, {"text/a]b", false}, {"text/a?b", false},
		{"text/a=b", false},
		{"text/caf\xc3\xa9", false},
		{"..", false},
		{"text/..", false},
		{"./x", false},
		{"a/" + std::string(B_MIME_TYPE_LENGTH - 3, 'x'), true},
		{"a/" + std::string(B_MIME_TYPE_LENGTH - 2, 'x'), false},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(BMimeType::IsValid(c.type.c_str()), c.valid) << c.type;
		// The static check, the constructor's status and IsValid must agree on each type.
		BMimeType type(c.type.c_str());
		EXPECT_EQ(type.InitCheck() == B_OK, c.valid) << c.type;
		EXPECT_EQ(type.IsValid(), c.valid) << c.type;
	}

	BMimeType plain("Text/Plain");
	EXPECT_STREQ(plain.Type(), "Text/Plain");
	// Comparison ignores case, yet Type returns the text as it was given.
	EXPECT_TRUE(plain == "text/plain");
	EXPECT_TRUE(plain == BMimeType("TEXT/PLAIN"));
	EXPECT_FALSE(plain.IsSupertypeOnly());
	BMimeType supertype;
	ASSERT_EQ(plain.GetSupertype(&supertype), B_OK);
	EXPECT_STREQ(supertype.Type(), "Text");
	EXPECT_TRUE(supertype.IsSupertypeOnly());
	// A supertype has no supertype of its own, so this is an error and not a copy of itself.
	EXPECT_EQ(supertype.GetSupertype(&plain), B_BAD_VALUE);
}

TEST(BMimeTypeTest, InstallsTypesAsFoldersAndFiles)
{
	TempBootRoot root;
	BMimeType type("Text/HTML");
	EXPECT_FALSE(type.IsInstalled());
	ASSERT_EQ(type.Install(), B_OK);
	EXPECT_EQ(type.Install(), B_FILE_EXISTS);
	EXPECT_TRUE(type.IsInstalled());
	EXPECT_TRUE(BMimeType("text").IsInstalled());
	EXPECT_TRUE(fs::is_directory(root.HostPath(DatabasePath("text"))));
	// The file name is in lower case, so that any spelling of a type finds the same file; the
	// spelling it was installed with is kept in META:TYPE.
	EXPECT_TRUE(fs::is_regular_file(root.HostPath(DatabasePath("text/html"))));

	BNode node(DatabasePath("text/html").c_str());
	char installed[B_MIME_TYPE_LENGTH];
	// Nine characters and the NUL, which is stored with the string.
	ASSERT_EQ(node.ReadAttr("META:TYPE", B_MIME_STRING_TYPE, 0, installed, sizeof(installed)),
		10);
	EXPECT_STREQ(installed, "Text/HTML");

	ASSERT_EQ(type.Delete(), B_OK);
	EXPECT_FALSE(type.IsInstalled());
	EXPECT_EQ(type.Delete(), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(BMimeType("text/plain").Install(), B_OK);
	// Deleting a supertype takes its folder and the types in it along.
	ASSERT_EQ(BMimeType("text").Delete(), B_OK);
	EXPECT_FALSE(BMimeType("text/plain").IsInstalled());
	EXPECT_FALSE(fs::exists(root.HostPath(DatabasePath("text"))));
}

TEST(BMimeTypeTest, KeepsIconsOfTypesAndSupertypes)
{
	TempBootRoot root;
	std::unique_ptr<BBitmap> large = MakeIcon(32, 7);
	std::unique_ptr<BBitmap> mini = MakeIcon(16, 8);
	// The type is a file in the database and the supertype a folder; icons have to work on both.
	// "image" comes second and must not report the icon just given to "image/jpeg".
	for (const char* name : {"image/jpeg", "image"}) {
		BMimeType type(name);
		BBitmap read(BRect(0, 0, 31, 31), B_CMAP8);
		EXPECT_EQ(type.GetIcon(&read, B_LARGE_ICON), B_ENTRY_NOT_FOUND) << name;
		// Setting a property installs the type.
		ASSERT_EQ(type.SetIcon(large.get(), B_LARGE_ICON), B_OK) << name;
		ASSERT_EQ(type.SetIcon(mini.get(), B_MINI_ICON), B_OK) << name;
		EXPECT_TRUE(type.IsInstalled()) << name;
		ASSERT_EQ(type.GetIcon(&read, B_LARGE_ICON), B_OK) << name;
		EXPECT_EQ(IconPixels(read), IconPixels(*large)) << name;

		// The icons live on the type's own node.
		BNode node(DatabasePath(name).c_str());
		attr_info info;
		ASSERT_EQ(node.GetAttrInfo("BEOS:L:STD_ICON", &info), B_OK) << name;
		// One byte per pixel in B_CMAP8: 32 x 32 is 1024, and 16 x 16 is 256 for the small icon.
		EXPECT_EQ(info.size, 1024);
		ASSERT_EQ(node.GetAttrInfo("BEOS:M:STD_ICON", &info), B_OK) << name;
		EXPECT_EQ(info.size, 256);

		// NULL removes the icon of this size only; the small one is still there afterwards.
		ASSERT_EQ(type.SetIcon(NULL, B_LARGE_ICON), B_OK) << name;
		EXPECT_EQ(type.GetIcon(&read, B_LARGE_ICON), B_ENTRY_NOT_FOUND) << name;
		BBitmap readMini(BRect(0, 0, 15, 15), B_CMAP8);
		EXPECT_EQ(type.GetIcon(&readMini, B_MINI_ICON), B_OK) << name;
	}
	// A 32 pixel bitmap does not fit the small size. It is refused before anything is written, so
	// the type is not installed either.
	EXPECT_EQ(BMimeType("image/png").SetIcon(large.get(), B_MINI_ICON), B_BAD_VALUE);
	EXPECT_FALSE(BMimeType("image/png").IsInstalled());
	// Removing what an absent type does not have installs nothing.
	EXPECT_EQ(BMimeType("audio/x-wav").SetIcon(NULL, B_LARGE_ICON), B_OK);
	EXPECT_FALSE(BMimeType("audio/x-wav").IsInstalled());
}

TEST(BMimeTypeTest, KeepsApplicationProperties)
{
	TempBootRoot root;
	root.WriteFile("/boot/apps/Dravell/Dravell", "");
	const char* signature = "application/x-vnd.Tilva-Dravell";
	BMimeType app(signature);

	entry_ref ref;
	EXPECT_EQ(app.GetAppHint(&ref), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(get_ref_for_path("/boot/apps/Dravell/Dravell", &ref), B_OK);
	ASSERT_EQ(app.SetAppHint(&ref), B_OK);
	entry_ref hint;
	// Asks through a new object, so the hint has to come from the database and not from `app`.
	ASSERT_EQ(BMimeType(signature).GetAppHint(&hint), B_OK);
	EXPECT_EQ(hint, ref);
	EXPECT_STREQ(hint.directory_path(), "/boot/apps/Dravell");

	BMimeType html("text/html");
	char text[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(html.GetPreferredApp(text), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(html.SetPreferredApp("application/x-vnd.Example-Browser"), B_OK);
	// Set without naming a verb, the application is found under B_OPEN.
	ASSERT_EQ(html.GetPreferredApp(text, B_OPEN), B_OK);
	EXPECT_STREQ(text, "application/x-vnd.Example-Browser");
	EXPECT_EQ(html.SetPreferredApp("not a type"), B_BAD_VALUE);

	ASSERT_EQ(html.SetShortDescription("HTML page"), B_OK);
	ASSERT_EQ(html.SetLongDescription("Hypertext Markup Language page"), B_OK);
	ASSERT_EQ(html.GetShortDescription(text), B_OK);
	EXPECT_STREQ(text, "HTML page");
	ASSERT_EQ(html.GetLongDescription(text), B_OK);
	EXPECT_STREQ(text, "Hypertext Markup Language page");
	// B_MIME_TYPE_LENGTH characters leave no room for the NUL in the buffers that such strings are
	// read into.
	EXPECT_EQ(html.SetShortDescription(std::string(B_MIME_TYPE_LENGTH, 'd').c_str()),
		B_BAD_VALUE);
}

TEST(BMimeTypeTest, KeepsIconsForManyTypesOnOneApplication)
{
	TempBootRoot root;
	BMimeType app("application/x-vnd.Example-Viewer");
	// Every type of a theme, both sizes: more than a file's attribute space.
	const int kTypes = 52;
	// Two icons per type, 1024 and 256 bytes, come to 66560 bytes on one node. The index serves as
	// the icon's seed, so that each type has its own pixels to compare later.
	for (int i = 0; i < kTypes; i++) {
		std::string type = "image/x-format-" + std::to_string(i);
		ASSERT_EQ(app.SetIconForType(type.c_str(), MakeIcon(32, (uint8)i).get(), B_LARGE_ICON),
			B_OK) << type;
		ASSERT_EQ(app.SetIconForType(type.c_str(), MakeIcon(16, (uint8)i).get(), B_MINI_ICON),
			B_OK) << type;
	}
	for (int i = 0; i < kTypes; i++) {
		// Another spelling than the one used for writing: icons for a type are found whatever the
		// case of its name.
		std::string type = "Image/X-Format-" + std::to_string(i);
		BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
		BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
		ASSERT_EQ(app.GetIconForType(type.c_str(), &large, B_LARGE_ICON), B_OK) << type;
		ASSERT_EQ(app.GetIconForType(type.c_str(), &mini, B_MINI_ICON), B_OK) << type;
		EXPECT_EQ(IconPixels(large), IconPixels(*MakeIcon(32, (uint8)i))) << type;
		EXPECT_EQ(IconPixels(mini), IconPixels(*MakeIcon(16, (uint8)i))) << type;
	}

	// Removing one icon for a type leaves the others and the type's own.
	ASSERT_EQ(app.SetIconForType("image/x-format-3", NULL, B_LARGE_ICON), B_OK);
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	EXPECT_EQ(app.GetIconForType("image/x-format-3", &large, B_LARGE_ICON), B_ENTRY_NOT_FOUND);
	BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
	EXPECT_EQ(app.GetIconForType("image/x-format-3", &mini, B_MINI_ICON), B_OK);
	// The application's own icon was never set, and icons it holds for other types must not stand
	// in for it.
	EXPECT_EQ(app.GetIcon(&large, B_LARGE_ICON), B_ENTRY_NOT_FOUND);
	// The type is checked first, so a malformed one is an error even when there is only something
	// to remove.
	EXPECT_EQ(app.SetIconForType("bad type", NULL, B_LARGE_ICON), B_BAD_VALUE);
}
