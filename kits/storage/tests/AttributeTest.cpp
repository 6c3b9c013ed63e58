/*
 * Exercises the typed attributes that a BNode keeps in the host's extended attributes, from the
 * stored bytes up to reads through the kit. The fixture creates one file below a temporary boot
 * root and opens a node on it; tests write through the node, then read back through it or look at
 * the raw host attribute. Small values sit on the file itself, while values too large or too many
 * for the host are kept elsewhere and must still read, list, rename and copy alike. The helpers
 * supply recognisable bytes, whole-value reads and sorted name lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/xattr.h>
#include <vector>

#include <Node.h>
#include <String.h>
#include <TypeConstants.h>

#include <AttributeStorage.h>

#include "StorageTestSupport.h"
#include "TempBootRoot.h"

namespace fs = std::filesystem;

namespace {

// The bytes depend on index and seed, so that a shifted, cut or swapped value shows up. The i /
// 251 term keeps the sequence from repeating every 256 bytes: with seed 1, byte 0 is 7 and byte
// 256 is 8.
std::vector<char>
Pattern(size_t size, int seed)
{
	std::vector<char> data(size);
	for (size_t i = 0; i < size; i++)
		data[i] = (char)((i * 31 + (size_t)seed * 7 + i / 251) & 0xff);
	return data;
}

// Takes the size from GetAttrInfo and reads exactly that many bytes. It uses EXPECT, since ASSERT
// returns without a value and does not compile in a function that returns one.
std::vector<char>
ReadWhole(BNode& node, const char* name, type_code type = B_ANY_TYPE)
{
	attr_info info;
	EXPECT_EQ(node.GetAttrInfo(name, &info), B_OK) << name;
	std::vector<char> data((size_t)info.size);
	EXPECT_EQ(node.ReadAttr(name, type, 0, data.data(), data.size()), (ssize_t)info.size) << name;
	return data;
}

std::vector<std::string>
AttributeNames(BNode& node)
{
	std::vector<std::string> names;
	char name[B_ATTR_NAME_LENGTH];
	// A node remembers how far its listing has come, so without the rewind a second call would go
	// on at the end and find nothing.
	node.RewindAttrs();
	while (node.GetNextAttrName(name) == B_OK)
		names.push_back(name);
	// Sorted so that tests can compare whole lists without relying on the order in which names are
	// given out.
	std::sort(names.begin(), names.end());
	return names;
}

// Copies a file with its extended attributes as they stand, the way cp -a does.
void
CopyWithAttributes(const std::string& from, const std::string& to)
{
	fs::copy_file(from, to);
	int fromFd = open(from.c_str(), O_RDONLY);
	// Read-only is enough for the target too: Linux sets extended attributes through a descriptor
	// that is not open for writing.
	int toFd = open(to.c_str(), O_RDONLY);
	EXPECT_EQ(kit::CopyExtendedAttributes(fromFd, toFd), B_OK);
	close(fromFd);
	close(toFd);
}

class AttributeTest : public testing::Test {
protected:
	void SetUp() override
	{
		fRoot.WriteFile("/boot/home/file", "content");
		fNode.SetTo("/boot/home/file");
		ASSERT_EQ(fNode.InitCheck(), B_OK);
	}

	// Declared before the node and so destroyed after it: the node is gone by the time the root is
	// torn down.
	TempBootRoot fRoot;
	BNode fNode;
};

}	// namespace

TEST_F(AttributeTest, KeepsTypeAndBytesInTheHostAttribute)
{
	const char value[] = {1, 2, 3, 4, 5};
	ASSERT_EQ(fNode.WriteAttr("Saved", B_RAW_TYPE, 0, value, sizeof(value)), 5);

	// The stored form others rely on: "user." + name, type code big-endian, data.
	std::vector<uint8> raw = RawAttribute(fRoot.HostPath("/boot/home/file"), "user.Saved");
	// Four bytes of type code and five of data, nine in all.
	std::vector<uint8> expected = {'R', 'A', 'W', 'T', 1, 2, 3, 4, 5};
	EXPECT_EQ(raw, expected);

	attr_info info;
	ASSERT_EQ(fNode.GetAttrInfo("Saved", &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_RAW_TYPE);
	EXPECT_EQ(info.size, 5);
	char read[8];
	EXPECT_EQ(fNode.ReadAttr("Saved", B_RAW_TYPE, 0, read, sizeof(read)), 5);
	EXPECT_EQ(memcmp(read, value, 5), 0);
	// From offset 3 only bytes 4 and 5 are left, so the read is short; an offset beyond the end,
	// such as 9 below, reads 0 bytes and is no error.
	EXPECT_EQ(fNode.ReadAttr("Saved", B_RAW_TYPE, 3, read, sizeof(read)), 2);
	EXPECT_EQ(read[0], 4);
	EXPECT_EQ(fNode.ReadAttr("Saved", B_RAW_TYPE, 9, read, sizeof(read)), 0);
	// A type other than the stored one is refused rather than converted; B_ANY_TYPE skips that
	// check, as the reads in ReadWhole rely on.
	EXPECT_EQ(fNode.ReadAttr("Saved", B_STRING_TYPE, 0, read, sizeof(read)), B_BAD_TYPE);
	EXPECT_EQ(fNode.ReadAttr("Missing", B_ANY_TYPE, 0, read, sizeof(read)), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.GetAttrInfo("Missing", &info), B_ENTRY_NOT_FOUND);
}

TEST_F(AttributeTest, WritesAtOffsetsAndChangesType)
{
	struct Step {
		type_code type;
		off_t offset;
		const char* data;
		type_code expectedType;
		// Compared by length because some values hold NULs. The literal "\0\0" "12" is in two
		// pieces since "\012" would be read as a single octal escape.
		std::string expected;
	} steps[] = {
		{B_STRING_TYPE, 0, "abcdef", B_STRING_TYPE, "abcdef"},
		// Bytes before the offset stay, the written range ends the value.
		{B_STRING_TYPE, 2, "XY", B_STRING_TYPE, "abXY"},
		{B_STRING_TYPE, 6, "Z", B_STRING_TYPE, std::string("abXY\0\0Z", 7)},
		// Offset 0 replaces the whole value.
		{B_STRING_TYPE, 0, "q", B_STRING_TYPE, "q"},
		// Another type drops the old bytes.
		{B_INT32_TYPE, 2, "12", B_INT32_TYPE, std::string("\0\0" "12", 4)},
	};
	// The steps share one attribute and build on each other, so their order matters: "XY" at
	// offset 2 turns "abcdef" into "abXY", and "Z" at offset 6 then fills the gap at 4 and 5 with
	// NULs.
	for (const Step& step : steps) {
		ASSERT_EQ(fNode.WriteAttr("value", step.type, step.offset, step.data, strlen(step.data)),
			(ssize_t)strlen(step.data));
		std::vector<char> data = ReadWhole(fNode, "value");
		EXPECT_EQ(std::string(data.begin(), data.end()), step.expected);
		attr_info info;
		fNode.GetAttrInfo("value", &info);
		EXPECT_EQ(info.type, step.expectedType);
	}
	EXPECT_EQ(fNode.WriteAttr("value", B_RAW_TYPE, -1, "x", 1), B_BAD_VALUE);
}

TEST_F(AttributeTest, RemovesRenamesAndListsOnlyItsOwn)
{
	BString text("be:bgndimginfo");
	ASSERT_EQ(fNode.WriteAttrString("one", &text), B_OK);
	ASSERT_EQ(fNode.WriteAttr("two", B_RAW_TYPE, 0, "2", 1), 1);
	// Attributes of other namespaces (where the host lets us set one) are
	// not the node's typed attributes.
	setxattr(fRoot.HostPath("/boot/home/file").c_str(), "trusted.other", "x", 1, 0);

	EXPECT_EQ(AttributeNames(fNode), (std::vector<std::string>{"one", "two"}));
	BString read;
	ASSERT_EQ(fNode.ReadAttrString("one", &read), B_OK);
	EXPECT_STREQ(read.String(), "be:bgndimginfo");

	ASSERT_EQ(fNode.RenameAttr("one", "three"), B_OK);
	// The value moves to the new name with its bytes and the old name is gone, so the count stays
	// at two.
	EXPECT_EQ(AttributeNames(fNode), (std::vector<std::string>{"three", "two"}));
	ASSERT_EQ(fNode.ReadAttrString("three", &read), B_OK);
	EXPECT_STREQ(read.String(), "be:bgndimginfo");
	EXPECT_EQ(fNode.RenameAttr("absent", "x"), B_ENTRY_NOT_FOUND);

	ASSERT_EQ(fNode.RemoveAttr("two"), B_OK);
	EXPECT_EQ(fNode.RemoveAttr("two"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(AttributeNames(fNode), (std::vector<std::string>{"three"}));

	// The kit's own names are neither given out nor taken.
	EXPECT_EQ(fNode.WriteAttr("storage-kit:index", B_RAW_TYPE, 0, "x", 1), B_NOT_ALLOWED);
	// The type that marks a reference to a stored value cannot be used for a plain one, or the two
	// could not be told apart when read.
	EXPECT_EQ(fNode.WriteAttr("ok", kit::kOverflowReferenceType, 0, "x", 1), B_BAD_VALUE);
	// With "user." in front, 251 characters make 256, one more than the 255 that Linux allows for
	// an attribute name.
	EXPECT_EQ(fNode.WriteAttr(std::string(251, 'n').c_str(), B_RAW_TYPE, 0, "x", 1),
		B_NAME_TOO_LONG);
}

TEST_F(AttributeTest, KeepsAValueLargerThanTheHostAllows)
{
	// 102400 bytes, above the 65536 that Linux allows for one extended attribute value.
	std::vector<char> big = Pattern(100 * 1024, 1);
	ASSERT_EQ(fNode.WriteAttr("big", B_RAW_TYPE, 0, big.data(), big.size()), (ssize_t)big.size());
	EXPECT_EQ(ReadWhole(fNode, "big", B_RAW_TYPE), big);
	attr_info info;
	ASSERT_EQ(fNode.GetAttrInfo("big", &info), B_OK);
	EXPECT_EQ(info.size, (off_t)big.size());
	char slice[16];
	// Offset 70000 lies beyond 64 KiB, so this slice can only come from the stored value.
	ASSERT_EQ(fNode.ReadAttr("big", B_RAW_TYPE, 70000, slice, sizeof(slice)), 16);
	EXPECT_EQ(memcmp(slice, big.data() + 70000, 16), 0);

	// The host keeps a reference to the store instead.
	std::vector<uint8> raw = RawAttribute(fRoot.HostPath("/boot/home/file"), "user.big");
	ASSERT_EQ(raw.size(), 52u);
	// A reference begins with NUL and "REF" where a plain value has its type code; the type of the
	// value itself follows at bytes 8 to 11.
	EXPECT_EQ(raw[0], 0);
	EXPECT_EQ(std::string(raw.begin() + 1, raw.begin() + 4), "REF");
	EXPECT_EQ(std::string(raw.begin() + 8, raw.begin() + 12), "RAWT");
	EXPECT_TRUE(fs::is_directory(fRoot.HostPath("/boot/var/attribute-store")));

	// A copy that shares the reference keeps its value when the original changes.
	std::string copy = fRoot.HostPath("/boot/home/copy");
	// Only the reference is copied, so both files now name the same stored value. The write below
	// must therefore leave that stored value as it is.
	CopyWithAttributes(fRoot.HostPath("/boot/home/file"), copy);
	std::vector<char> changed = Pattern(100 * 1024, 2);
	ASSERT_EQ(fNode.WriteAttr("big", B_RAW_TYPE, 0, changed.data(), changed.size()),
		(ssize_t)changed.size());
	BNode copyNode("/boot/home/copy");
	EXPECT_EQ(ReadWhole(copyNode, "big"), big);
	EXPECT_EQ(ReadWhole(fNode, "big"), changed);

	// Shrunk again, it is a plain value.
	ASSERT_EQ(fNode.WriteAttr("big", B_RAW_TYPE, 0, "small", 5), 5);
	raw = RawAttribute(fRoot.HostPath("/boot/home/file"), "user.big");
	EXPECT_EQ(std::string(raw.begin(), raw.end()), "RAWTsmall");
}

TEST_F(AttributeTest, KeepsManyAttributesBeyondTheFileLimit)
{
	// 120 values of 1 KiB: more than ext4 keeps beside one file, even as
	// references.
	const int kCount = 120;
	for (int i = 0; i < kCount; i++) {
		std::vector<char> value = Pattern(1024, i);
		std::string name = "BEOS:L:image/x-type-" + std::to_string(i);
		ASSERT_EQ(fNode.WriteAttr(name.c_str(), B_LARGE_ICON_TYPE, 0, value.data(), value.size()),
			1024) << i;
	}
	// A small value still fits somewhere.
	ASSERT_EQ(fNode.WriteAttr("small", B_INT32_TYPE, 0, "1234", 4), 4);

	std::vector<std::string> names = AttributeNames(fNode);
	// The 120 icons and "small"; names the kit uses for its own bookkeeping must not be among
	// them.
	EXPECT_EQ(names.size(), (size_t)kCount + 1);
	EXPECT_EQ(std::count_if(names.begin(), names.end(),
		[](const std::string& name) { return name.find("storage-kit") != std::string::npos; }),
		0);

	std::string copy = fRoot.HostPath("/boot/home/copy");
	// Taken before the changes below, so that the copy can show whether they reach values it
	// shares with the original.
	CopyWithAttributes(fRoot.HostPath("/boot/home/file"), copy);
	for (int i = 0; i < kCount; i += 7) {
		std::string name = "BEOS:L:image/x-type-" + std::to_string(i);
		std::vector<char> value = ReadWhole(fNode, name.c_str(), B_LARGE_ICON_TYPE);
		EXPECT_EQ(value, Pattern(1024, i)) << name;
	}

	// Rewriting, removing and renaming work wherever a value ended up.
	for (int i = 0; i < kCount; i += 3) {
		std::string name = "BEOS:L:image/x-type-" + std::to_string(i);
		// Seeds from 1000 up give other bytes than the first round, so a value that was not
		// rewritten is noticed.
		std::vector<char> value = Pattern(1024, i + 1000);
		ASSERT_EQ(fNode.WriteAttr(name.c_str(), B_LARGE_ICON_TYPE, 0, value.data(), value.size()),
			1024);
	}
	for (int i = 1; i < kCount; i += 3)
		ASSERT_EQ(fNode.RemoveAttr(("BEOS:L:image/x-type-" + std::to_string(i)).c_str()), B_OK);
	// Index 2 is neither a multiple of 3 (rewritten) nor one more than such a multiple (removed),
	// so it still has its first value.
	ASSERT_EQ(fNode.RenameAttr("BEOS:L:image/x-type-2", "renamed"), B_OK);

	BNode copyNode("/boot/home/copy");
	std::set<std::string> remaining;
	for (const std::string& name : AttributeNames(fNode))
		remaining.insert(name);
	for (int i = 0; i < kCount; i++) {
		std::string name = "BEOS:L:image/x-type-" + std::to_string(i);
		// Gone are the removed names (1, 4, 7 and so on) and number 2, which now lives under
		// "renamed".
		bool present = i % 3 != 1 && i != 2;
		EXPECT_EQ(remaining.count(name), present ? 1u : 0u) << name;
		if (present) {
			EXPECT_EQ(ReadWhole(fNode, name.c_str()), Pattern(1024, i % 3 == 0 ? i + 1000 : i))
				<< name;
		}
		// The copy was made before any of it.
		if (i % 10 == 0) {
			EXPECT_EQ(ReadWhole(copyNode, name.c_str()), Pattern(1024, i)) << name;
		}
	}
	EXPECT_EQ(ReadWhole(fNode, "renamed"), Pattern(1024, 2));
	EXPECT_EQ(ReadWhole(fNode, "small"), (std::vector<char>{'1', '2', '3', '4'}));
	// 120 less 40 removed and 1 renamed away, plus "renamed" and "small": 81.
	EXPECT_EQ(remaining.size(), (size_t)(kCount - kCount / 3 - 1 + 2));
}

TEST_F(AttributeTest, KeepsLargeValuesUnderLongNames)
{
	// Values over the host's per-value limit under long names: once even the
	// references fill the file's attribute space, they move into the index.
	const int kCount = 24;
	// Each index has its own letter and number: name(1) is 200 times "b" and then "1". With
	// "user." that stays within the host's 255 characters.
	auto name = [](int i) { return std::string(200, 'a' + i % 26) + std::to_string(i); };
	for (int i = 0; i < kCount; i++) {
		// Each value exceeds 64 KiB and has its own length, so values that got mixed up differ in
		// size as well as in content.
		std::vector<char> value = Pattern(65 * 1024 + i, i);
		ASSERT_EQ(fNode.WriteAttr(name(i).c_str(), B_RAW_TYPE, 0, value.data(), value.size()),
			(ssize_t)value.size()) << i;
	}
	std::vector<std::string> names = AttributeNames(fNode);
	ASSERT_EQ(names.size(), (size_t)kCount);
	for (int i = 0; i < kCount; i++)
		EXPECT_EQ(ReadWhole(fNode, name(i).c_str()), Pattern(65 * 1024 + i, i)) << i;
}

TEST_F(AttributeTest, MakesRoomWhenTheFileIsFull)
{
	std::vector<char> big = Pattern(65 * 1024, 9);
	// With a plain value to turn into a reference, and with none, so that
	// a value has to move into the index.
	for (bool withPlain : {true, false}) {
		std::string path = withPlain ? "/boot/home/with-plain" : "/boot/home/without";
		fRoot.WriteFile(path, "");
		std::string host = fRoot.HostPath(path);
		BNode node(path.c_str());
		ASSERT_EQ(node.WriteAttr("reference", B_RAW_TYPE, 0, big.data(), big.size()),
			(ssize_t)big.size());
		if (withPlain) {
			// 300 bytes are small enough to be kept on the file, which leaves a plain value that
			// can be turned into a shorter reference.
			ASSERT_EQ(node.WriteAttr("plain", B_RAW_TYPE, 0, big.data(), 300), 300);
		}
		// Fill what is left with tiny values, as another program might have.
		int filled = 0;
		// Goes past the kit and sets host attributes in the stored form, type code "RAWT" and one
		// byte of data, until the host refuses. The cap of 4000 ends the loop on file systems
		// without a small limit.
		for (; filled < 4000; filled++) {
			std::string name = "user.f" + std::to_string(filled);
			if (setxattr(host.c_str(), name.c_str(), "RAWTx", 5, 0) != 0)
				break;
		}
		if (filled == 4000)
			GTEST_SKIP() << "this file system keeps more attributes than the test can fill";

		// Neither a value nor its reference fits now, nor yet an index.
		for (int i = 0; i < 3; i++) {
			// Each value starts one byte further into the pattern, so the three differ from each
			// other.
			std::string name = "late" + std::to_string(i);
			ASSERT_EQ(node.WriteAttr(name.c_str(), B_RAW_TYPE, 0, big.data() + i, 1000), 1000);
		}
		ASSERT_EQ(node.WriteAttr("late-big", B_RAW_TYPE, 0, big.data(), big.size()),
			(ssize_t)big.size());

		// "reference", three "late" values and "late-big" make five, "plain" the sixth. The
		// fillers count too, since in their stored form they are ordinary attributes of the node.
		EXPECT_EQ(AttributeNames(node).size(), (size_t)filled + (withPlain ? 6 : 5)) << path;
		EXPECT_EQ(ReadWhole(node, "reference"), big) << path;
		if (withPlain) {
			EXPECT_EQ(ReadWhole(node, "plain"),
				std::vector<char>(big.begin(), big.begin() + 300));
		}
		// Making room must not cost the other program's values: each one is still there and
		// readable through the node. ASSERT ends the test at the first loss instead of reporting
		// thousands.
		for (int i = 0; i < filled; i++) {
			ASSERT_EQ(ReadWhole(node, ("f" + std::to_string(i)).c_str()),
				std::vector<char>{'x'}) << path << " " << i;
		}
		for (int i = 0; i < 3; i++) {
			EXPECT_EQ(ReadWhole(node, ("late" + std::to_string(i)).c_str()),
				std::vector<char>(big.begin() + i, big.begin() + i + 1000)) << path;
		}
		EXPECT_EQ(ReadWhole(node, "late-big"), big) << path;
	}
}

TEST(AttributeSupportTest, AFileSystemWithoutAttributesSaysSo)
{
	TempBootRoot root;
	// procfs keeps no user attributes.
	BNode node("/proc/self/status");
	ASSERT_EQ(node.InitCheck(), B_OK);
	std::vector<char> big = Pattern(100 * 1024, 3);
	// The large value has to fail like the small one: even if its bytes are kept elsewhere, the
	// file cannot hold a reference to them.
	EXPECT_EQ(node.WriteAttr("small", B_RAW_TYPE, 0, "x", 1), B_UNSUPPORTED);
	EXPECT_EQ(node.WriteAttr("big", B_RAW_TYPE, 0, big.data(), big.size()), B_UNSUPPORTED);
	char buffer[4];
	// Not B_ENTRY_NOT_FOUND, so a caller can tell a missing attribute from a file system that
	// keeps none.
	EXPECT_EQ(node.ReadAttr("small", B_ANY_TYPE, 0, buffer, sizeof(buffer)), B_UNSUPPORTED);
	EXPECT_EQ(node.RemoveAttr("small"), B_UNSUPPORTED);
}
