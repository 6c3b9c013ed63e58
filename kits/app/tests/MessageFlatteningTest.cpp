/*
 * Pins down the flattened form of BMessage byte for byte and checks that anything malformed is
 * refused when read. A small writer assembles messages by hand, and the same pieces serve for the
 * expected layout, for valid input and for a table of inputs with one defect each. A second table
 * lists field types, and all its rows go through one message together, so their order and names
 * matter. Further tests cut, flip, extend and stream the bytes of sample messages, or compare them
 * with seed files on disk. The memory reads mostly go through one helper that copies the data to a
 * block of its exact size.
 */
#include <Message.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "MessageFormat.h"
#include "SampleMessages.h"

namespace {

// Flattened data written by hand, field by field, for inputs that break
// exactly one rule of the format.
class FlatWriter {
public:
	// Returns the writer so that calls can be chained; the order of the calls is the order of the
	// bytes.
	FlatWriter& U8(uint8 value)
	{
		fBytes.push_back((char)value);
		return *this;
	}
	FlatWriter& U32(uint32 value)
	{
		// Shifts the lowest byte out first, whatever the host's byte order: 0x01020304 becomes 04
		// 03 02 01.
		for (int i = 0; i < 4; i++)
			U8((uint8)(value >> (8 * i)));
		return *this;
	}
	FlatWriter& Bytes(const std::string& bytes)
	{
		fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
		return *this;
	}
	// Type, flags, name and element count of a field.
	FlatWriter& Field(type_code type, uint8 flags, const std::string& name, uint32 count)
	{
		// The name's length takes one byte, so names must stay below 256 characters. The elements
		// are left to the caller: with flags 1 a single size stands before all of them, as in
		// U32(1).U8(1).U8(0) for two bools.
		return U32(type).U8(flags).U8((uint8)name.size()).Bytes(name).U32(count);
	}
	const std::string& Body() const { return fBytes; }

private:
	std::string fBytes;
};

// A whole message around the fields' bytes; the size is the real one unless
// given.
std::string
Message(uint32 what, uint32 fieldCount, const FlatWriter& fields, int64 size = -1,
	uint32 version = 1)
{
	// The header is five groups of four bytes, 20 in all: magic, version, what, total size and
	// field count. The size parameter is 64 bits wide so that -1 can mean "work it out" and still
	// leave the whole uint32 range for wrong sizes.
	FlatWriter header;
	header.Bytes("DMSG").U32(version).U32(what);
	header.U32(size < 0 ? (uint32)(20 + fields.Body().size()) : (uint32)size);
	header.U32(fieldCount);
	return header.Body() + fields.Body();
}

std::string
ToString(const std::vector<char>& bytes)
{
	// Built from the range and not from a C string, since flattened data contains NUL bytes.
	return std::string(bytes.begin(), bytes.end());
}

// Unflattens from a heap block of exactly the data's size, so that a read
// past the end is seen by the address sanitizer.
status_t
UnflattenExactly(BMessage& message, const std::string& data)
{
	std::unique_ptr<char[]> block(new char[data.size()]);
	memcpy(block.get(), data.data(), data.size());
	return message.Unflatten(block.get(), (ssize_t)data.size());
}

TEST(MessageFlatteningTest, LayoutIsLittleEndianAndUnpadded)
{
	BMessage message('abcd');
	message.AddInt32("n", 0x01020304);
	message.AddString("s", "hi");
	FlatWriter fields;
	fields.Field(B_INT32_TYPE, 1, "n", 1).U32(4).U32(0x01020304);
	// The explicit length keeps the NUL, which belongs to the stored string: "hi" takes three
	// bytes.
	fields.Field(B_STRING_TYPE, 0, "s", 1).U32(3).Bytes(std::string("hi\0", 3));
	std::string expected = Message('abcd', 2, fields);
	// The header takes 20 bytes. Field "n" takes 4 + 1 + 1 + 1 + 4 = 11 bytes, a size of 4 and a
	// value of 4, so 19. Field "s" takes 11 + 4 + 3 = 18. Together that makes 57.
	ASSERT_EQ(57u, expected.size());
	EXPECT_EQ(57, message.FlattenedSize());
	EXPECT_EQ(expected, ToString(Flattened(message)));
}

// Every type, through Flatten and Unflatten: each row adds two elements and
// then checks them on the message read back.
struct TypeCase {
	const char* name;
	type_code type;
	// Must add exactly two elements under the row's name, since the round trip test counts them
	// and looks the name up.
	std::function<void(BMessage&)> add;
	std::function<void(const BMessage&)> check;
};

template<typename T>
void
ExpectBits(const T& expected, const T& actual, const char* name)
{
	// Compares bytes because == finds -0.0f and 0.0f equal, which would hide a lost sign.
	EXPECT_EQ(0, memcmp(&expected, &actual, sizeof(T))) << name;
}

// Rows share one message, so names must differ. The order counts too: fields are looked up by row
// number, and the "message" row relies on "int8" having been added before it.
const TypeCase kTypeCases[] = {
	{ "int8", B_INT8_TYPE,
		[](BMessage& m) { m.AddInt8("int8", INT8_MIN); m.AddInt8("int8", 7); },
		[](const BMessage& m) {
			int8 v;
			ASSERT_EQ(B_OK, m.FindInt8("int8", 1, &v));
			EXPECT_EQ(7, v);
			// The 0 is the default and not an index; this form reads the first element. Where
			// three arguments are given, the index comes before the default.
			EXPECT_EQ(INT8_MIN, m.GetInt8("int8", 0));
		} },
	{ "uint16", B_UINT16_TYPE,
		[](BMessage& m) { m.AddUInt16("uint16", 0xABCD); m.AddUInt16("uint16", 1); },
		[](const BMessage& m) {
			uint16 v;
			ASSERT_EQ(B_OK, m.FindUInt16("uint16", &v));
			EXPECT_EQ(0xABCD, v);
		} },
	{ "int32", B_INT32_TYPE,
		[](BMessage& m) { m.AddInt32("int32", INT32_MIN); m.AddInt32("int32", -2); },
		[](const BMessage& m) {
			EXPECT_EQ(INT32_MIN, m.GetInt32("int32", 0, 0));
			EXPECT_EQ(-2, m.GetInt32("int32", 1, 0));
		} },
	{ "uint64", B_UINT64_TYPE,
		[](BMessage& m) { m.AddUInt64("uint64", UINT64_MAX); m.AddUInt64("uint64", 5); },
		[](const BMessage& m) { EXPECT_EQ(UINT64_MAX, m.GetUInt64("uint64", 0)); } },
	{ "bool", B_BOOL_TYPE,
		[](BMessage& m) { m.AddBool("bool", false); m.AddBool("bool", true); },
		[](const BMessage& m) {
			// Each default is the opposite of the stored value, so a missing element cannot pass.
			EXPECT_FALSE(m.GetBool("bool", 0, true));
			EXPECT_TRUE(m.GetBool("bool", 1, false));
		} },
	{ "float", B_FLOAT_TYPE,
		[](BMessage& m) { m.AddFloat("float", -0.0f); m.AddFloat("float", FLT_MIN); },
		[](const BMessage& m) {
			ExpectBits(-0.0f, m.GetFloat("float", 1.0f), "float");
		} },
	{ "double", B_DOUBLE_TYPE,
		[](BMessage& m) { m.AddDouble("double", -INFINITY); m.AddDouble("double", 0.1); },
		[](const BMessage& m) {
			double v;
			ASSERT_EQ(B_OK, m.FindDouble("double", 1, &v));
			ExpectBits(0.1, v, "double");
		} },
	{ "point", B_POINT_TYPE,
		[](BMessage& m) { m.AddPoint("point", BPoint(-1.5f, 2.25f)); m.AddPoint("point", BPoint()); },
		[](const BMessage& m) { EXPECT_EQ(BPoint(-1.5f, 2.25f), m.GetPoint("point", BPoint())); } },
	{ "rect", B_RECT_TYPE,
		[](BMessage& m) {
			m.AddRect("rect", BRect(1, 2, 3, 4));
			m.AddRect("rect", BRect(0, 0, 1023, 767));
		},
		[](const BMessage& m) {
			BRect rect;
			ASSERT_EQ(B_OK, m.FindRect("rect", 1, &rect));
			EXPECT_EQ(BRect(0, 0, 1023, 767), rect);
		} },
	{ "color", B_RGB_COLOR_TYPE,
		[](BMessage& m) {
			m.AddColor("color", make_color(255, 203, 0, 0));
			m.AddColor("color", make_color(1, 2, 3));
		},
		[](const BMessage& m) {
			EXPECT_EQ(make_color(255, 203, 0, 0), m.GetColor("color", make_color(0, 0, 0)));
		} },
	{ "pointer", B_POINTER_TYPE,
		[](BMessage& m) { m.AddPointer("pointer", &kTypeCases); m.AddPointer("pointer", NULL); },
		[](const BMessage& m) {
			// A pointer means something only within one process, so the check is just that the
			// same address comes back, NULL included.
			void* p;
			ASSERT_EQ(B_OK, m.FindPointer("pointer", 0, &p));
			EXPECT_EQ((const void*)&kTypeCases, p);
			ASSERT_EQ(B_OK, m.FindPointer("pointer", 1, &p));
			EXPECT_EQ(NULL, p);
		} },
	{ "string", B_STRING_TYPE,
		[](BMessage& m) { m.AddString("string", ""); m.AddString("string", BString("Th\xC3\xA8me")); },
		[](const BMessage& m) {
			BString text;
			ASSERT_EQ(B_OK, m.FindString("string", 1, &text));
			EXPECT_STREQ("Th\xC3\xA8me", text.String());
			// An empty string is a stored value and must not be mistaken for a missing one, which
			// would give "default".
			EXPECT_STREQ("", m.GetString("string", "default"));
		} },
	{ "message", B_MESSAGE_TYPE,
		[](BMessage& m) {
			BMessage nested('nest');
			nested.AddString("k", "v");
			m.AddMessage("message", &nested);
			m.AddMessage("message", &m);
		},
		[](const BMessage& m) {
			BMessage nested;
			ASSERT_EQ(B_OK, m.FindMessage("message", &nested));
			EXPECT_EQ((uint32)'nest', nested.what);
			EXPECT_STREQ("v", nested.GetString("k"));
			// The second is a snapshot of the message as it was, holding
			// only the first.
			ASSERT_EQ(B_OK, m.FindMessage("message", 1, &nested));
			// The int8 row ran earlier, so the snapshot holds both of its elements.
			EXPECT_TRUE(nested.HasInt8("int8", 1));
			EXPECT_TRUE(nested.HasMessage("message", 0));
			EXPECT_FALSE(nested.HasMessage("message", 1));
		} },
	{ "raw", B_RAW_TYPE,
		[](BMessage& m) {
			// The false says that the elements are not of one fixed size, which the sizes 0 and 3
			// here need.
			m.AddData("raw", B_RAW_TYPE, "", 0, false);
			m.AddData("raw", B_RAW_TYPE, "\0\1\2", 3, false);
		},
		[](const BMessage& m) {
			const void* data;
			ssize_t size;
			ASSERT_EQ(B_OK, m.FindData("raw", B_RAW_TYPE, 0, &data, &size));
			EXPECT_EQ(0, size);
			ASSERT_EQ(B_OK, m.FindData("raw", B_ANY_TYPE, 1, &data, &size));
			// Asserted first, so that the comparison below reads no more than the field holds.
			ASSERT_EQ(3, size);
			EXPECT_EQ(0, memcmp("\0\1\2", data, 3));
		} },
};

TEST(MessageFlatteningTest, EveryTypeRoundTrips)
{
	BMessage original('rtrp');
	for (const TypeCase& row : kTypeCases)
		row.add(original);
	std::vector<char> flat = Flattened(original);
	ASSERT_FALSE(flat.empty());

	BMessage copy;
	ASSERT_EQ(B_OK, copy.Unflatten(flat.data(), flat.size()));
	EXPECT_EQ((uint32)'rtrp', copy.what);
	// Fields come back in the order they were added, so the row number serves as the field index.
	int32 index = 0;
	for (const TypeCase& row : kTypeCases) {
		SCOPED_TRACE(row.name);
		char* name;
		type_code type;
		int32 count;
		ASSERT_EQ(B_OK, copy.GetInfo(B_ANY_TYPE, index++, &name, &type, &count));
		EXPECT_STREQ(row.name, name);
		EXPECT_EQ(row.type, type);
		EXPECT_EQ(2, count);
		row.check(copy);
	}
	// The index is now one past the last field, which shows that nothing was added beyond the
	// table.
	EXPECT_EQ(B_BAD_INDEX, copy.GetInfo(B_ANY_TYPE, index, (char**)NULL, NULL));
	// The false makes field order count, and the true compares nested messages by content.
	EXPECT_TRUE(copy.HasSameData(original, false, true));
	EXPECT_EQ(flat, Flattened(copy));
}

TEST(MessageFlatteningTest, BackgroundAttributeReadsAsCaptureReadsIt)
{
	std::vector<char> attribute = Flattened(BackgroundMessage());
	BMessage background;
	ASSERT_EQ(B_OK, background.Unflatten(attribute.data(), attribute.size()));
	EXPECT_EQ(0u, background.what);

	// Capture walks the paths and reads every field at the same index; a
	// field without that element leaves the entry before's value.
	BPoint offset;
	// Declared outside the loop on purpose: a failed search leaves the variable alone, so the
	// previous entry's value carries over, as it does for the capture code.
	int32 mode = -1, workspaces = 0;
	bool eraseText = false;
	std::vector<BPoint> offsets;
	std::vector<int32> modes, masks;
	std::vector<bool> flags;
	const char* path;
	int32 k = 0;
	for (; background.FindString("be:bgndimginfopath", k, &path) == B_OK; k++) {
		status_t found = background.FindPoint("be:bgndimginfooffset", k, &offset);
		// Five paths but only three offsets are stored, so the searches at 3 and 4 fail.
		EXPECT_EQ(k < 3 ? B_OK : B_BAD_INDEX, found) << k;
		background.FindInt32("be:bgndimginfomode", k, &mode);
		background.FindInt32("be:bgndimginfoworkspaces", k, &workspaces);
		background.FindBool("be:bgndimginfoerasetext", k, &eraseText);
		offsets.push_back(offset);
		modes.push_back(mode);
		masks.push_back(workspaces);
		flags.push_back(eraseText);
	}
	EXPECT_EQ(5, k);
	// The offsets of entries 0, 3 and 4, read as those of 0, 1 and 2; then
	// the last one stays.
	const std::vector<BPoint> expectedOffsets
		= { BPoint(0, 0), BPoint(31.5f, -9), BPoint(42, -12), BPoint(42, -12), BPoint(42, -12) };
	EXPECT_EQ(expectedOffsets, offsets);
	EXPECT_EQ((std::vector<int32> { 0, 3, 3, 0, 0 }), modes);
	EXPECT_EQ((std::vector<int32> { 1, 2, 4, 8, 16 }), masks);
	EXPECT_EQ((std::vector<bool> { true, false, true, false, true }), flags);
	// The search that ended the loop left path at entry 4, and the string it points to lives
	// inside background.
	EXPECT_STREQ("/boot/apps/Dravell/Themes/Dune/Settings/Background4.jpg", path);
}

// Inputs that break one rule each; all are refused with B_BAD_DATA.
struct CorruptCase {
	const char* what;
	std::string data;
};

// Wraps a leaf from the inside out, so levels counts the messages around it. Each wrap adds 20
// bytes of header, 11 of field and 4 of size: Nested(2) is 20 + 35 + 35 = 90 bytes.
std::string
Nested(int32 levels)
{
	std::string message = Message('leaf', 0, FlatWriter());
	for (int32 i = 0; i < levels; i++) {
		FlatWriter field;
		field.Field(B_MESSAGE_TYPE, 0, "m", 1).U32((uint32)message.size()).Bytes(message);
		message = Message('node', 1, field);
	}
	return message;
}

std::vector<CorruptCase>
CorruptCases()
{
	// A valid field of 19 bytes, used where the header is the broken part.
	FlatWriter one;
	one.Field(B_INT32_TYPE, 1, "n", 1).U32(4).U32(7);
	// Lets a row write its field in place: runs the callback on a fresh writer and hands the
	// writer back.
	auto field = [](std::function<void(FlatWriter&)> write) {
		FlatWriter writer;
		write(writer);
		return writer;
	};
	// With the field above, the true size is 20 + 19 = 39. The rows with a wrong size claim 40,
	// one more than there is, and 38, one less than the fields need. Keep everything else in a row
	// valid, or it may be refused for another reason than the one it names.
	return {
		{ "shorter than a header", std::string("DMSG\1\0\0\0", 8) },
		{ "another magic", "XMSG" + Message(0, 1, one).substr(4) },
		{ "an unknown version", Message(0, 1, one, -1, 2) },
		{ "a size past the data", Message(0, 1, one, 20 + 19 + 1) },
		{ "a size short of the fields", Message(0, 1, one, 20 + 18) },
		{ "a size below the header", Message(0, 0, FlatWriter(), 19) },
		{ "a size above the limit", Message(0, 1, one, BMessage::kMaxFlattenedSize + 1) },
		{ "more fields than the data holds", Message(0, 2, one) },
		{ "a field count that no data could back", Message(0, 0xFFFFFFFF, one) },
		{ "bytes after the last field", Message(0, 1, FlatWriter(one).Bytes("x")) },
		{ "unknown field flags", Message(0, 1, field([](FlatWriter& w) {
			// The other rows use flags 0 and 1 only; 3 sets a further bit.
			w.Field(B_INT32_TYPE, 3, "n", 1).U32(4).U32(7); })) },
		{ "a NUL in a name", Message(0, 1, field([](FlatWriter& w) {
			w.Field(B_INT32_TYPE, 1, std::string("a\0b", 3), 1).U32(4).U32(7); })) },
		{ "a field without elements", Message(0, 2, field([](FlatWriter& w) {
			// A valid field follows, and the field count of 2 is right, so the empty field is all
			// there is to object to.
			w.Field(B_RAW_TYPE, 0, "r", 0);
			w.Field(B_INT32_TYPE, 1, "n", 1).U32(4).U32(7); })) },
		{ "an element count that no data could back", Message(0, 1, field([](FlatWriter& w) {
			// Claims 2147483647 elements with four bytes behind them, so a reader that reserved
			// room by the count alone would ask for far too much.
			w.Field(B_RAW_TYPE, 0, "r", 0x7FFFFFFF).U32(0); })) },
		{ "a million zero-sized fixed elements", Message(0, 1, field([](FlatWriter& w) {
			// A million times zero is zero bytes, which fits into any data, so comparing the total
			// size with what is left would not catch this.
			w.Field(B_RAW_TYPE, 1, "r", 1000000).U32(0); })) },
		{ "fixed elements past the data", Message(0, 1, field([](FlatWriter& w) {
			// 0x10000 * 0x10000 is 2 to the power of 32, which becomes 0 in 32 bits; a product
			// that narrow would seem to fit.
			w.Field(B_RAW_TYPE, 1, "r", 0x10000).U32(0x10000).Bytes("abcd"); })) },
		{ "an element past the data", Message(0, 1, field([](FlatWriter& w) {
			// A size this close to the 32-bit limit wraps around when it is added to a 32-bit
			// offset, and turns negative as an int32.
			w.Field(B_RAW_TYPE, 0, "r", 1).U32(0xFFFFFFF0).Bytes("abcd"); })) },
		{ "an int32 of three bytes", Message(0, 1, field([](FlatWriter& w) {
			w.Field(B_INT32_TYPE, 1, "n", 1).U32(3).Bytes("abc"); })) },
		{ "a variable-size point of twelve bytes", Message(0, 1, field([](FlatWriter& w) {
			// A point is two floats, eight bytes. Flags 0 lets an element state its own size,
			// which must still match the type.
			w.Field(B_POINT_TYPE, 0, "p", 1).U32(12).Bytes("abcdefghijkl"); })) },
		{ "a bool byte of 2", Message(0, 1, field([](FlatWriter& w) {
			// The first bool is valid, so the check has to reach the second element.
			w.Field(B_BOOL_TYPE, 1, "b", 2).U32(1).U8(1).U8(2); })) },
		{ "a string without NUL", Message(0, 1, field([](FlatWriter& w) {
			w.Field(B_STRING_TYPE, 0, "s", 1).U32(2).Bytes("hi"); })) },
		{ "a string with a NUL inside", Message(0, 1, field([](FlatWriter& w) {
			// Ends in a NUL as it should, so only the one in the middle is wrong.
			w.Field(B_STRING_TYPE, 0, "s", 1).U32(4).Bytes(std::string("a\0b\0", 4)); })) },
		{ "an empty string element", Message(0, 1, field([](FlatWriter& w) {
			// Even an empty string stores its NUL and has size 1, so size 0 is no string at all.
			w.Field(B_STRING_TYPE, 0, "s", 1).U32(0); })) },
		{ "a ref without the path's NUL", Message(0, 1, field([](FlatWriter& w) {
			// After 16 bytes a ref holds two strings, each with its NUL. Here 16 + 3 = 19 bytes
			// leave room for only one of them; the valid ref in the next test takes 20.
			w.Field(B_REF_TYPE, 0, "r", 1).U32(19)
				.Bytes(std::string(16, '\0')).Bytes(std::string("ab\0", 3)); })) },
		{ "a nested message that is not one", Message(0, 1, field([](FlatWriter& w) {
			w.Field(B_MESSAGE_TYPE, 0, "m", 1).U32(4).Bytes("DMSG"); })) },
		{ "a nested message with a bad field", Message(0, 1, field([field](FlatWriter& w) {
			// The inner message is well formed except for a bool of 9, so refusing it takes a full
			// check of the nested data.
			std::string bad = Message(0, 1, field([](FlatWriter& inner) {
				inner.Field(B_BOOL_TYPE, 1, "b", 1).U32(1).U8(9); }));
			w.Field(B_MESSAGE_TYPE, 0, "m", 1).U32((uint32)bad.size()).Bytes(bad); })) },
		{ "nesting one level too deep", Nested(BMessage::kMaxNesting + 1) },
		{ "two fields of one name", Message(0, 2, field([](FlatWriter& w) {
			// Each field is valid by itself, and the types differ, so only the shared name is
			// wrong.
			w.Field(B_INT32_TYPE, 1, "n", 1).U32(4).U32(7);
			w.Field(B_STRING_TYPE, 0, "n", 1).U32(1).U8(0); })) },
	};
}

TEST(MessageFlatteningTest, HandWrittenDataOfTheRightShapeReads)
{
	// The fixture above writes what Flatten writes, so the refusals below
	// are about the one broken rule each.
	BMessage message;
	// The deepest nesting allowed; one level more is among the corrupt cases, so the two pin the
	// limit from both sides.
	EXPECT_EQ(B_OK, UnflattenExactly(message, Nested(BMessage::kMaxNesting)));
	FlatWriter fields;
	fields.Field(B_STRING_TYPE, 0, "s", 1).U32(3).Bytes(std::string("hi\0", 3));
	fields.Field(B_BOOL_TYPE, 1, "b", 2).U32(1).U8(1).U8(0);
	fields.Field(B_REF_TYPE, 0, "r", 1).U32(20).Bytes(std::string(16, '\0'))
		.Bytes(std::string("a\0/\0", 4));
	ASSERT_EQ(B_OK, UnflattenExactly(message, Message('good', 3, fields)));
	EXPECT_STREQ("hi", message.GetString("s"));
	EXPECT_TRUE(message.GetBool("b", 0, false));
	EXPECT_FALSE(message.GetBool("b", 1, true));
}

TEST(MessageFlatteningTest, DataThatBreaksARuleIsRefusedAndLeavesTheMessageEmpty)
{
	for (const CorruptCase& row : CorruptCases()) {
		// Starts out filled, so that the checks below prove that the failed read cleared the old
		// field and the old what.
		BMessage message('old ');
		message.AddInt32("old", 1);
		EXPECT_EQ(B_BAD_DATA, UnflattenExactly(message, row.data)) << row.what;
		EXPECT_TRUE(message.IsEmpty()) << row.what;
		EXPECT_EQ(0u, message.what) << row.what;

		// The stream form has its own way of fetching the data and must come to the same verdict.
		BMemoryIO stream(row.data.data(), row.data.size());
		EXPECT_EQ(B_BAD_DATA, message.Unflatten(&stream)) << row.what;
	}
}

TEST(MessageFlatteningTest, EveryTruncationIsRefused)
{
	std::string flat = ToString(Flattened(AllTypesMessage()));
	// Tries each proper prefix from one byte up to one short of the whole; the complete data is
	// read at the end to show that it is valid.
	for (size_t length = 1; length < flat.size(); length++) {
		BMessage message;
		ASSERT_EQ(B_BAD_DATA, UnflattenExactly(message, flat.substr(0, length))) << length;
		ASSERT_TRUE(message.IsEmpty());
		BMemoryIO stream(flat.data(), length);
		ASSERT_EQ(B_BAD_DATA, message.Unflatten(&stream)) << length;
	}
	BMessage message;
	EXPECT_EQ(B_OK, UnflattenExactly(message, flat));
}

TEST(MessageFlatteningTest, FlippedBytesAreRefusedOrReadBackExactly)
{
	// What a flipped byte still lets through is a message in its one
	// flattened form, so it flattens back to the very same bytes.
	const std::string flat = ToString(Flattened(AllTypesMessage()));
	// Flips the lowest bit, the highest bit, and all eight bits of each byte in turn.
	const uint8 masks[] = { 0x01, 0x80, 0xFF };
	// Counted so that a reader that refuses everything cannot pass.
	int accepted = 0;
	for (size_t i = 0; i < flat.size(); i++) {
		for (uint8 mask : masks) {
			std::string changed = flat;
			changed[i] = (char)(changed[i] ^ mask);
			BMessage message;
			status_t status = UnflattenExactly(message, changed);
			if (status != B_OK) {
				ASSERT_EQ(B_BAD_DATA, status) << i;
				continue;
			}
			accepted++;
			// A reader that skipped or tidied up an odd byte would write something else back and
			// fail here.
			ASSERT_EQ(changed, ToString(Flattened(message))) << i;
		}
	}
	// Values (a digit of a number, a letter of a name) may change freely.
	EXPECT_GT(accepted, 0);
}

TEST(MessageFlatteningTest, SizedFormIgnoresWhatFollowsTheMessage)
{
	std::string flat = ToString(Flattened(ArchiveMessage()));
	BMessage message;
	ASSERT_EQ(B_OK, UnflattenExactly(message, flat + "trailing bytes"));
	EXPECT_TRUE(message.HasSameData(ArchiveMessage(), false));
	// The unsized form trusts the header's size.
	BMessage trusted;
	// Without a length there is nothing to check the header against, so this form is only for data
	// known to be complete.
	ASSERT_EQ(B_OK, trusted.Unflatten(flat.data()));
	EXPECT_EQ((uint32)B_ARCHIVED_OBJECT, trusted.what);
	EXPECT_EQ(B_BAD_VALUE, trusted.Unflatten((const char*)NULL, 10));
}

TEST(MessageFlatteningTest, FlattenNeedsRoomForTheWholeMessage)
{
	BMessage message = ArchiveMessage();
	std::vector<char> buffer(message.FlattenedSize());
	// One byte too few is the closest miss; the exact size below must do.
	EXPECT_EQ(B_BUFFER_OVERFLOW, message.Flatten(buffer.data(), buffer.size() - 1));
	EXPECT_EQ(B_OK, message.Flatten(buffer.data(), buffer.size()));
	EXPECT_EQ(B_BAD_VALUE, message.Flatten((char*)NULL, 100));
}

TEST(MessageFlatteningTest, MessageTooLargeToReadBackIsNotFlattened)
{
	// The raw data alone fills the limit, so the header and field bytes push the message past it.
	std::vector<char> big(BMessage::kMaxFlattenedSize);
	BMessage message;
	ASSERT_EQ(B_OK, message.AddData("big", B_RAW_TYPE, big.data(), big.size(), false));
	EXPECT_GT(message.FlattenedSize(), BMessage::kMaxFlattenedSize);
	// The buffer is too small as well, but the answer is B_NOT_ALLOWED and not B_BUFFER_OVERFLOW,
	// so the limit is checked first.
	EXPECT_EQ(B_NOT_ALLOWED, message.Flatten(big.data(), big.size()));
}

// Hands out at most one byte per read, and fails after a set number.
class TricklingIO : public BDataIO {
public:
	TricklingIO(const std::string& data, size_t failAfter = SIZE_MAX)
		: fData(data), fPosition(0), fFailAfter(failAfter) {}

	// Returning one byte at a time forces the reader to loop until it has what it asked for. The
	// end of the data gives 0, and the failure point is tested first, so an error wins over the
	// end.
	ssize_t Read(void* buffer, size_t size) override
	{
		if (fPosition >= fFailAfter)
			return B_IO_ERROR;
		if (size == 0 || fPosition == fData.size())
			return 0;
		*(char*)buffer = fData[fPosition++];
		return 1;
	}

	size_t Position() const { return fPosition; }

private:
	std::string fData;
	size_t fPosition;
	size_t fFailAfter;
};

TEST(MessageFlatteningTest, StreamFormReadsExactlyOneMessage)
{
	BMallocIO written;
	ssize_t size = 0;
	ASSERT_EQ(B_OK, BackgroundMessage().Flatten(&written, &size));
	EXPECT_EQ(BackgroundMessage().FlattenedSize(), size);
	// Written straight behind the first message, with nothing in between.
	ASSERT_EQ(B_OK, ArchiveMessage().Flatten(&written));

	std::string both((const char*)written.Buffer(), written.BufferLength());
	TricklingIO stream(both);
	BMessage first, second, third;
	ASSERT_EQ(B_OK, first.Unflatten(&stream));
	// Reading even one byte ahead would take the start of the second message away from the next
	// read.
	EXPECT_EQ((size_t)size, stream.Position());
	ASSERT_EQ(B_OK, second.Unflatten(&stream));
	EXPECT_TRUE(first.HasSameData(BackgroundMessage(), false));
	EXPECT_TRUE(second.HasSameData(ArchiveMessage(), false));
	// Both messages are used up, and an empty stream counts as bad data.
	EXPECT_EQ(B_BAD_DATA, third.Unflatten(&stream));

	// A stream's own failure is passed on.
	TricklingIO failing(both, 30);
	// Thirty bytes are enough for the 20-byte header but end inside the fields, so the error comes
	// in the middle of a message.
	EXPECT_EQ(B_IO_ERROR, third.Unflatten(&failing));
	EXPECT_TRUE(third.IsEmpty());
}

TEST(MessageFlatteningTest, StreamThatPromisesMoreThanItHoldsIsRefused)
{
	// A header that claims the largest size, then a few bytes.
	std::string lying = Message(0, 1, FlatWriter().Field(B_RAW_TYPE, 0, "r", 1).U32(8),
		BMessage::kMaxFlattenedSize);
	// Holds 20 + 11 + 4 = 35 bytes and stops where the eight bytes of the raw element would begin.
	// The claimed size is within the limit, so it is the stream running dry that gives the lie
	// away.
	BMemoryIO stream(lying.data(), lying.size());
	BMessage message;
	EXPECT_EQ(B_BAD_DATA, message.Unflatten(&stream));
}

TEST(MessageFlatteningTest, CommittedSeedsStillReadAsTheyWereWritten)
{
	// Stored attributes and files keep this form: the seeds written when it
	// was fixed still read back, and flatten to the same bytes.
	for (const auto& [name, message] : SeedMessages()) {
		// The source directory is a macro set by the build, so the seeds are found wherever the
		// test is run from.
		std::string path = std::string(DRAVELL_SOURCE_DIR) + "/fuzz/seeds/unflatten/" + name;
		std::ifstream file(path, std::ios::binary);
		ASSERT_TRUE(file.good()) << path;
		// Reads the raw bytes, whitespace included. The extra parentheses keep the line from being
		// taken for a function declaration.
		std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		// Checks today's writer against the stored bytes; the read below checks the reader. A
		// change of format that altered both in step would still fail here.
		EXPECT_EQ(ToString(Flattened(message)), stored) << name;
		BMessage read;
		ASSERT_EQ(B_OK, UnflattenExactly(read, stored)) << name;
		EXPECT_TRUE(read.HasSameData(message, false, true)) << name;
	}
}

}	// namespace
