/*
 * Checks the lists that BMimeType hands out in a BMessage, such as installed types, supertypes and
 * file extensions. Each test starts from a fresh temporary boot root, so the lists hold just what
 * the test installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Message.h>
#include <MimeType.h>

#include "TempBootRoot.h"

namespace {

// Reads index after index until FindString fails, so a field that is missing gives an empty list.
std::vector<std::string>
Strings(const BMessage& message, const char* field)
{
	std::vector<std::string> strings;
	const char* text;
	for (int32 i = 0; message.FindString(field, i, &text) == B_OK; i++)
		strings.push_back(text);
	return strings;
}

}	// namespace

TEST(BMimeTypeListsTest, ListsInstalledTypes)
{
	TempBootRoot root;
	for (const char* type : {"text/plain", "text/HTML", "image/png", "video"})
		ASSERT_EQ(BMimeType(type).Install(), B_OK) << type;

	BMessage supertypes;
	ASSERT_EQ(BMimeType::GetInstalledSupertypes(&supertypes), B_OK);
	// "image" and "text" were never installed by name: installing a type below them brings them
	// along.
	EXPECT_EQ(Strings(supertypes, "super_types"),
		(std::vector<std::string>{"image", "text", "video"}));

	BMessage all;
	ASSERT_EQ(BMimeType::GetInstalledTypes(&all), B_OK);
	EXPECT_EQ(Strings(all, "types"), (std::vector<std::string>{"image", "image/png", "text",
		"text/HTML", "text/plain", "video"}));

	BMessage text;
	ASSERT_EQ(BMimeType::GetInstalledTypes("text", &text), B_OK);
	// Only the types below the supertype are listed, not "text" itself, and they keep the case
	// they were installed with.
	EXPECT_EQ(Strings(text, "types"), (std::vector<std::string>{"text/HTML", "text/plain"}));
	BMessage none;
	EXPECT_EQ(BMimeType::GetInstalledTypes("audio", &none), B_ENTRY_NOT_FOUND);
}

TEST(BMimeTypeListsTest, KeepsFileExtensions)
{
	TempBootRoot root;
	BMimeType jpeg("image/jpeg");
	BMessage extensions;
	EXPECT_EQ(jpeg.GetFileExtensions(&extensions), B_ENTRY_NOT_FOUND);
	extensions.AddString("extensions", "jpg");
	extensions.AddString("extensions", "jpeg");
	ASSERT_EQ(jpeg.SetFileExtensions(&extensions), B_OK);
	EXPECT_TRUE(jpeg.IsInstalled());

	BMessage read;
	ASSERT_EQ(jpeg.GetFileExtensions(&read), B_OK);
	// The order given is kept; sorted, "jpeg" would come first.
	EXPECT_EQ(Strings(read, "extensions"), (std::vector<std::string>{"jpg", "jpeg"}));
	// NULL removes the list, after which reading gives the same error as before it was set.
	ASSERT_EQ(jpeg.SetFileExtensions(NULL), B_OK);
	EXPECT_EQ(jpeg.GetFileExtensions(&read), B_ENTRY_NOT_FOUND);
}
