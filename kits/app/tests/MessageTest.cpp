/*
 * Pins down what BMessage promises about its own data: status codes, field order, replacing and
 * removing elements, nesting, comparison, specifiers, delivery records and printing. A table of
 * small calls drives one parameterized test, which builds a new message for each row; the other
 * tests build their own messages and read the values back. No looper runs here, so the test about
 * copies makes delivery records by hand through kit::MessageAccess.
 */
#include <Message.h>

#include <cstring>

#include <gtest/gtest.h>

#include "MessageDelivery.h"
#include "SampleMessages.h"

namespace {

// Each row tries one call on a message that holds "count" (int32: 7, 8),
// "label" (string: "a") and nothing else.
struct StatusCase {
	const char* what;
	status_t expected;
	// The lambdas in the table capture nothing, so they convert to this plain function pointer.
	// The message is not const because many rows try to change it.
	status_t (*call)(BMessage& message);
};

// "count" has indexes 0 and 1, so 2 is the first one past the end. A name that exists with another
// type gives B_BAD_TYPE, which keeps it apart from a name that is missing.
const StatusCase kStatusCases[] = {
	{ "first element", B_OK,
		[](BMessage& m) { int32 v; return m.FindInt32("count", &v); } },
	{ "last element", B_OK,
		[](BMessage& m) { int32 v; return m.FindInt32("count", 1, &v); } },
	{ "past the end", B_BAD_INDEX,
		[](BMessage& m) { int32 v; return m.FindInt32("count", 2, &v); } },
	{ "negative index", B_BAD_INDEX,
		[](BMessage& m) { int32 v; return m.FindInt32("count", -1, &v); } },
	{ "missing name", B_NAME_NOT_FOUND,
		[](BMessage& m) { int32 v; return m.FindInt32("none", &v); } },
	{ "names are case-sensitive", B_NAME_NOT_FOUND,
		[](BMessage& m) { int32 v; return m.FindInt32("Count", &v); } },
	{ "find as another type", B_BAD_TYPE,
		[](BMessage& m) { int64 v; return m.FindInt64("count", &v); } },
	{ "add of another type", B_BAD_TYPE,
		[](BMessage& m) { return m.AddString("count", "x"); } },
	{ "replace as another type", B_BAD_TYPE,
		[](BMessage& m) { return m.ReplaceBool("label", true); } },
	{ "replace past the end", B_BAD_INDEX,
		[](BMessage& m) { return m.ReplaceInt32("count", 2, 1); } },
	{ "replace of a missing name", B_NAME_NOT_FOUND,
		[](BMessage& m) { return m.ReplaceInt32("none", 1); } },
	{ "remove past the end", B_BAD_INDEX,
		[](BMessage& m) { return m.RemoveData("count", 2); } },
	{ "remove of a missing name", B_NAME_NOT_FOUND,
		[](BMessage& m) { return m.RemoveName("none"); } },
	{ "NULL name", B_BAD_VALUE,
		[](BMessage& m) { int32 v; return m.FindInt32(NULL, &v); } },
	{ "NULL result", B_BAD_VALUE,
		[](BMessage& m) { return m.FindInt32("count", (int32*)NULL); } },
	{ "NULL string", B_BAD_VALUE,
		[](BMessage& m) { return m.AddString("label", (const char*)NULL); } },
	{ "NULL data", B_BAD_VALUE,
		[](BMessage& m) { return m.AddData("raw", B_RAW_TYPE, NULL, 4); } },
	{ "NULL message", B_BAD_VALUE,
		[](BMessage& m) { return m.AddMessage("nested", NULL); } },
	{ "name longer than the limit", B_BAD_VALUE,
		[](BMessage& m) { return m.AddInt32(std::string(256, 'n').c_str(), 1); } },
	{ "element of the wrong size for its type", B_BAD_VALUE,
		[](BMessage& m) { return m.AddData("short", B_INT32_TYPE, "abc", 3); } },
	{ "element of another size in a fixed-size field", B_BAD_VALUE,
		[](BMessage& m) {
			// The first call creates the field with elements fixed at 4 bytes. The second offers 2
			// bytes, and its status is the one the row checks.
			m.AddData("blob", B_RAW_TYPE, "abcd", 4, true);
			return m.AddData("blob", B_RAW_TYPE, "ab", 2, true);
		} },
	{ "string without its NUL", B_BAD_VALUE,
		[](BMessage& m) { return m.AddData("text", B_STRING_TYPE, "abc", 3, false); } },
	{ "bool that is neither 0 nor 1", B_BAD_VALUE,
		[](BMessage& m) { return m.AddData("flag", B_BOOL_TYPE, "\x02", 1); } },
	{ "nested data that is no message", B_BAD_VALUE,
		[](BMessage& m) { return m.AddData("nested", B_MESSAGE_TYPE, "junk", 4, false); } },
};

class MessageStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(MessageStatusTest, ReportsTheRightStatus)
{
	// Built anew for each row, so a call that changes the message cannot influence another row.
	BMessage message('test');
	ASSERT_EQ(B_OK, message.AddInt32("count", 7));
	ASSERT_EQ(B_OK, message.AddInt32("count", 8));
	ASSERT_EQ(B_OK, message.AddString("label", "a"));
	EXPECT_EQ(GetParam().expected, GetParam().call(message)) << GetParam().what;
}

// Makes one separate test of each table row, so a failing row does not keep the others from
// running.
INSTANTIATE_TEST_SUITE_P(Rules, MessageStatusTest, testing::ValuesIn(kStatusCases));

TEST(MessageTest, FailedFindLeavesTheCallersValueAlone)
{
	BMessage message;
	message.AddPoint("offset", BPoint(1, 2));
	BPoint point(5, 6);
	// The field has one element, so index 1 fails. Callers may preset a default and ignore the
	// status, which works only if a failed find writes nothing.
	EXPECT_EQ(B_BAD_INDEX, message.FindPoint("offset", 1, &point));
	EXPECT_EQ(BPoint(5, 6), point);
	const char* text = "untouched";
	EXPECT_EQ(B_BAD_TYPE, message.FindString("offset", &text));
	EXPECT_STREQ("untouched", text);
	// The defaults of the Get forms stand in for what is not there.
	EXPECT_EQ(BPoint(9, 9), message.GetPoint("other", BPoint(9, 9)));
	EXPECT_EQ(BPoint(1, 2), message.GetPoint("offset", BPoint(9, 9)));
	// The field exists but holds a point. For the Get forms a wrong type counts as absent and
	// yields the default, where FindString() above told the caller B_BAD_TYPE.
	EXPECT_EQ(-3, message.GetInt32("offset", -3));
	EXPECT_STREQ("none", message.GetString("offset", "none"));
}

TEST(MessageTest, FieldsKeepInsertionOrderAndTheirInfo)
{
	BMessage message;
	// The names are not added in alphabetical order, so a sorted listing would fail the loop
	// below.
	message.AddString("zeta", "z");
	message.AddInt32("alpha", 1);
	message.AddInt32("alpha", 2);
	// The last argument marks the elements as variable in size, so the field must report this even
	// while it holds just one element.
	message.AddData("blob", B_RAW_TYPE, "xyz", 3, false);
	message.AddInt32("mid", 3);

	const struct {
		const char* name;
		type_code type;
		int32 count;
		bool fixedSize;
	} expected[] = {
		{ "zeta", B_STRING_TYPE, 1, false },
		{ "alpha", B_INT32_TYPE, 2, true },
		{ "blob", B_RAW_TYPE, 1, false },
		{ "mid", B_INT32_TYPE, 1, true },
	};
	for (int32 i = 0; i < 4; i++) {
		char* name;
		type_code type;
		int32 count;
		ASSERT_EQ(B_OK, message.GetInfo(B_ANY_TYPE, i, &name, &type, &count));
		EXPECT_STREQ(expected[i].name, name);
		EXPECT_EQ(expected[i].type, type);
		EXPECT_EQ(expected[i].count, count);
		bool fixedSize;
		// The name found by index is passed on to the lookup by name, so both forms of GetInfo()
		// have to agree on the field.
		ASSERT_EQ(B_OK, message.GetInfo(name, &type, &fixedSize));
		EXPECT_EQ(expected[i].fixedSize, fixedSize) << name;
	}
	char* name;
	type_code type;
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_ANY_TYPE, 4, &name, &type));
	// By type: the index counts only the fields of that type.
	ASSERT_EQ(B_OK, message.GetInfo(B_INT32_TYPE, 1, &name, &type));
	// Among the int32 fields "alpha" is 0 and "mid" is 1; "zeta" and "blob" are skipped. Index 2
	// is therefore past the end, although the message has four fields.
	EXPECT_STREQ("mid", name);
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_INT32_TYPE, 2, &name, &type));
	// There is no float field at all, which gives B_BAD_TYPE; B_BAD_INDEX means that the type is
	// present but has too few fields.
	EXPECT_EQ(B_BAD_TYPE, message.GetInfo(B_FLOAT_TYPE, 0, &name, &type));
	EXPECT_EQ(2, message.CountNames(B_INT32_TYPE));
	EXPECT_EQ(4, message.CountNames(B_ANY_TYPE));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.GetInfo("none", &type));
}

TEST(MessageTest, VariableSizeElementsReplaceAndRemoveInPlace)
{
	BMessage message;
	message.AddString("paths", "/a");
	message.AddString("paths", "/bb");
	message.AddString("paths", "/ccc");
	// Element 1 grows from 3 to 19 characters and element 0 then shrinks to an empty string.
	// Either change can shift the elements behind it, so all three are read back.
	ASSERT_EQ(B_OK, message.ReplaceString("paths", 1, "/a much longer path"));
	ASSERT_EQ(B_OK, message.ReplaceString("paths", 0, ""));
	const char* expected[] = { "", "/a much longer path", "/ccc" };
	for (int32 i = 0; i < 3; i++)
		EXPECT_STREQ(expected[i], message.GetString("paths", i, NULL)) << i;

	// Removing index 1 moves "/ccc" from index 2 down to 1, and index 2 no longer exists.
	ASSERT_EQ(B_OK, message.RemoveData("paths", 1));
	EXPECT_STREQ("", message.GetString("paths", 0, NULL));
	EXPECT_STREQ("/ccc", message.GetString("paths", 1, NULL));
	EXPECT_FALSE(message.HasString("paths", 2));
	// Removing the last element removes the field.
	message.RemoveData("paths", 0);
	message.RemoveData("paths", 0);
	EXPECT_TRUE(message.IsEmpty());
	// The field went away with its last element, so the name is now unknown; this is not an index
	// error.
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveData("paths", 0));
}

TEST(MessageTest, FixedSizeElementsReplaceAndRemoveInPlace)
{
	BMessage message;
	for (int32 i = 0; i < 4; i++)
		message.AddInt64("n", i * 10);
	// The values go from 0, 10, 20, 30 to 0, 10, -1, 30, and after index 0 is removed to 10, -1,
	// 30.
	message.ReplaceInt64("n", 2, -1);
	message.RemoveData("n", 0);
	int32 count;
	type_code type;
	ASSERT_EQ(B_OK, message.GetInfo("n", &type, &count));
	ASSERT_EQ(3, count);
	const int64 expected[] = { 10, -1, 30 };
	for (int32 i = 0; i < 3; i++) {
		int64 value = 0;
		ASSERT_EQ(B_OK, message.FindInt64("n", i, &value));
		EXPECT_EQ(expected[i], value) << i;
	}
}

TEST(MessageTest, AddingAValueTakenFromTheSameField)
{
	BMessage message;
	message.AddString("name", "repeat me");
	// GetString() returns a pointer into the message's own data, and adding to the same field may
	// move that data while it is being copied. Twenty rounds give the storage repeated occasion to
	// grow. In round i the field holds i + 1 elements, so index i is the last one.
	for (int i = 0; i < 20; i++)
		ASSERT_EQ(B_OK, message.AddString("name", message.GetString("name", i, NULL)));
	EXPECT_STREQ("repeat me", message.GetString("name", 20, NULL));
}

TEST(MessageTest, SetReplacesTheFirstElementOrAdds)
{
	BMessage message;
	EXPECT_EQ(B_OK, message.SetInt32("v", 1));
	EXPECT_EQ(B_OK, message.AddInt32("v", 2));
	// Only element 0 is overwritten: the values 1, 2 become 3, 2.
	EXPECT_EQ(B_OK, message.SetInt32("v", 3));
	EXPECT_EQ(3, message.GetInt32("v", 0, 0));
	EXPECT_EQ(2, message.GetInt32("v", 1, 0));
	// Set does not turn an existing field into another type; the int32 field stays as it is.
	EXPECT_EQ(B_BAD_TYPE, message.SetString("v", "x"));
	EXPECT_EQ(B_OK, message.SetString("s", "first"));
	// The new string is longer than the old one, so the element has to grow when it is replaced.
	EXPECT_EQ(B_OK, message.SetString("s", "second, longer"));
	EXPECT_STREQ("second, longer", message.GetString("s"));
}

TEST(MessageTest, RenameKeepsThePlaceAndRefusesATakenName)
{
	BMessage message;
	message.AddInt32("a", 1);
	message.AddInt32("b", 2);
	EXPECT_EQ(B_NAME_IN_USE, message.Rename("a", "b"));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.Rename("c", "d"));
	ASSERT_EQ(B_OK, message.Rename("a", "c"));
	char* name;
	type_code type;
	// Index 0 still finds the renamed field, so it was not removed and added again behind "b".
	ASSERT_EQ(B_OK, message.GetInfo(B_ANY_TYPE, 0, &name, &type));
	EXPECT_STREQ("c", name);
	EXPECT_EQ(1, message.GetInt32("c", 0));
}

TEST(MessageTest, PointersAreFoundAsTheirFirstValue)
{
	// Only the addresses matter; the values of these variables are not read.
	int list, other;
	BMessage message('them');
	message.AddPointer("source", &list);
	message.AddPointer("source", &other);
	void* found = NULL;
	ASSERT_EQ(B_OK, message.FindPointer("source", &found));
	EXPECT_EQ(&list, found);
	ASSERT_EQ(B_OK, message.FindPointer("source", 1, &found));
	EXPECT_EQ(&other, found);
	EXPECT_EQ(&list, message.GetPointer("source"));
}

TEST(MessageTest, NestedMessagesComeBackWhole)
{
	BMessage inner('innr');
	inner.AddString("k", "v");
	BMessage outer;
	ASSERT_EQ(B_OK, outer.AddMessage("child", &inner));
	// AddMessage() stored a copy, so this later change to inner must not show up in what outer
	// returns.
	inner.AddString("k", "added after");
	BMessage found;
	// FindMessage() replaces the whole content of its result. Were it to merge instead, this field
	// would still be there afterwards.
	found.AddInt32("stale", 1);
	ASSERT_EQ(B_OK, outer.FindMessage("child", &found));
	EXPECT_EQ((uint32)'innr', found.what);
	EXPECT_FALSE(found.HasInt32("stale"));
	EXPECT_FALSE(found.HasString("k", 1));
	EXPECT_STREQ("v", found.GetString("k"));
	// A message found into itself reads its own nested copy.
	ASSERT_EQ(B_OK, outer.FindMessage("child", &outer));
	// The result and the source are the same object here, so the nested data must be read out
	// before the old content of outer is dropped.
	EXPECT_EQ((uint32)'innr', outer.what);
	EXPECT_STREQ("v", outer.GetString("k"));
}

TEST(MessageTest, NestingDeeperThanTheLimitIsRefused)
{
	BMessage chain('leaf');
	status_t status = B_OK;
	int32 levels = 0;
	// Each round wraps the chain in one more parent. The bound on levels ends the loop even if
	// AddMessage() were to accept any depth, and the checks below would then fail.
	while (status == B_OK && levels <= BMessage::kMaxNesting + 1) {
		BMessage parent('node');
		status = parent.AddMessage("child", &chain);
		// The chain moves on only after a successful add, so after the refusal it still holds the
		// deepest message that was accepted.
		if (status == B_OK) {
			chain = parent;
			levels++;
		}
	}
	EXPECT_EQ(B_BAD_VALUE, status);
	// The leaf counts as level 0, so levels is the number of messages wrapped around it.
	EXPECT_EQ(BMessage::kMaxNesting, levels);
	// What was accepted reads back.
	std::vector<char> flat(chain.FlattenedSize());
	ASSERT_EQ(B_OK, chain.Flatten(flat.data(), flat.size()));
	BMessage copy;
	EXPECT_EQ(B_OK, copy.Unflatten(flat.data(), flat.size()));
}

TEST(MessageTest, HasSameDataComparesNamesTypesAndValues)
{
	BMessage a, b;
	a.AddInt32("x", 1);
	a.AddString("y", "text");
	b.AddString("y", "text");
	b.AddInt32("x", 1);
	EXPECT_TRUE(a.HasSameData(b));
	// The second argument says whether field order is ignored. The fields are the same in a and b
	// but were added in opposite order.
	EXPECT_FALSE(a.HasSameData(b, false));

	BMessage c(b);
	c.ReplaceString("y", "other");
	EXPECT_FALSE(a.HasSameData(c));
	BMessage d(b);
	// Now "x" has two elements in d and one in a, so equal names and types are not enough.
	d.AddInt32("x", 1);
	EXPECT_FALSE(a.HasSameData(d));
	BMessage e;
	// The value is 1 in both messages, but int64 and int32 fields do not compare as equal.
	e.AddInt64("x", 1);
	e.AddString("y", "text");
	EXPECT_FALSE(a.HasSameData(e));

	// Nested messages with the same fields in another order differ as
	// flat data and agree when compared deeply.
	BMessage na, nb;
	na.AddMessage("n", &a);
	nb.AddMessage("n", &b);
	// The arguments are whether to ignore field order and whether to compare deeply. Both outer
	// messages have the single field "n", so the difference lies inside the nested message.
	EXPECT_FALSE(na.HasSameData(nb, true, false));
	EXPECT_TRUE(na.HasSameData(nb, true, true));
	// A deep comparison carries the demand for equal order down into the nested messages.
	EXPECT_FALSE(na.HasSameData(nb, false, true));
}

TEST(MessageTest, SpecifiersAreAStackOfPlainFields)
{
	BMessage message(B_GET_PROPERTY);
	EXPECT_FALSE(message.HasSpecifiers());
	int32 index;
	EXPECT_EQ(B_BAD_SCRIPT_SYNTAX, message.GetCurrentSpecifier(&index));
	// The cast picks the overload that takes an index; the result is an index specifier, while the
	// call with only a name makes a direct one.
	ASSERT_EQ(B_OK, message.AddSpecifier("Window", (int32)2));
	ASSERT_EQ(B_OK, message.AddSpecifier("Title"));
	EXPECT_TRUE(message.HasSpecifiers());

	BMessage specifier;
	int32 what;
	const char* property = NULL;
	ASSERT_EQ(B_OK, message.GetCurrentSpecifier(&index, &specifier, &what, &property));
	// The specifier added last is the current one, so with two of them the index starts at 1 and
	// falls to 0 after one pop.
	EXPECT_EQ(1, index);
	EXPECT_EQ(B_DIRECT_SPECIFIER, what);
	EXPECT_STREQ("Title", property);

	ASSERT_EQ(B_OK, message.PopSpecifier());
	ASSERT_EQ(B_OK, message.GetCurrentSpecifier(&index, &specifier, &what, &property));
	EXPECT_EQ(0, index);
	EXPECT_EQ(B_INDEX_SPECIFIER, what);
	EXPECT_STREQ("Window", property);
	EXPECT_EQ(2, specifier.GetInt32("index", -1));
	ASSERT_EQ(B_OK, message.PopSpecifier());
	EXPECT_FALSE(message.HasSpecifiers());
	EXPECT_EQ(B_BAD_VALUE, message.PopSpecifier());
}

TEST(MessageTest, CopiesAreNewUndeliveredMessages)
{
	BMessage original('orig');
	original.AddInt32("v", 1);
	// Sets by hand the flags that a delivery would leave, so the message counts as a reply without
	// any looper.
	kit::MessageAccess::CreateDelivery(original).flags
		= kit::MessageAccess::Delivery::kWasDelivered | kit::MessageAccess::Delivery::kIsReply;
	EXPECT_TRUE(original.IsReply());

	BMessage copy(original);
	EXPECT_EQ(NULL, kit::MessageAccess::GetDelivery(copy));
	EXPECT_FALSE(copy.IsReply());
	EXPECT_EQ(1, copy.GetInt32("v", 0));

	BMessage assigned('othr');
	// Assigned gets a record of its own first, so the check shows that assignment drops an
	// existing record as well as not copying the one from original.
	kit::MessageAccess::CreateDelivery(assigned);
	assigned = original;
	EXPECT_EQ(NULL, kit::MessageAccess::GetDelivery(assigned));
	EXPECT_EQ((uint32)'orig', assigned.what);

	// Emptying keeps the record; clearing drops it, and so does reading a
	// flattened message, which is a new one as well.
	std::vector<char> flat = Flattened(original);
	original.MakeEmpty();
	EXPECT_TRUE(original.IsReply());
	kit::MessageAccess::ClearDelivery(original);
	EXPECT_FALSE(original.IsReply());
	// Unflatten() also has to start from a message that has a record, or the check after it would
	// prove nothing.
	kit::MessageAccess::CreateDelivery(assigned).flags = kit::MessageAccess::Delivery::kIsReply;
	ASSERT_EQ(B_OK, assigned.Unflatten(flat.data(), flat.size()));
	EXPECT_EQ(NULL, kit::MessageAccess::GetDelivery(assigned));
}

TEST(MessageTest, SystemCodesAreAnUnderscoreAndThreeCapitals)
{
	// The three codes cover a match, a code without the underscore, and one with the underscore
	// but small letters.
	EXPECT_TRUE(BMessage(B_QUIT_REQUESTED).IsSystem());
	EXPECT_FALSE(BMessage('them').IsSystem());
	EXPECT_FALSE(BMessage('_abc').IsSystem());
}

TEST(MessageTest, PrintToStreamShowsEveryElement)
{
	testing::internal::CaptureStdout();
	AllTypesMessage().PrintToStream();
	// This ends the capture, and it has to happen before the checks, whose failure messages go to
	// stdout too.
	std::string printed = testing::internal::GetCapturedStdout();
	// Each string is searched for on its own, so their order in the output is not checked.
	// Indentation and line ends are part of the strings: fields are indented by 4 spaces and those
	// of a nested message by 8.
	const char* lines[] = {
		"BMessage('ALLT') {\n",
		"    int8[0] = int8 -128\n",
		"    uint64[1] = uint64 18364758544493064720\n",
		"    bool[1] = bool false\n",
		"    point[0] = point (-1.5, 2.25)\n",
		"    color[1] = rgb_color (255, 203, 0, 0)\n",
		"    string[1] = string \"Th\xC3\xA8me \xE2\x80\x94 /boot/home\"\n",
		"    message[1] = BMessage('nest') {\n        inner[0] = string \"deep\"\n",
		"    ref[0] = entry_ref (device 3, directory 12345, \"Desktop\" in \"/boot/home\")\n",
		"    raw variable[1] = 'Blob', 3 bytes\n",
	};
	for (const char* line : lines)
		EXPECT_NE(std::string::npos, printed.find(line)) << line;
}

}	// namespace
