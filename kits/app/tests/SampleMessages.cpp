/*
 * Builds messages with fixed contents and turns them into bytes. Each builder adds its fields in a
 * set order and returns the message by value, so repeated calls give equal messages that share
 * nothing. SeedMessages() gathers them, with two small ones of its own, under names that serve as
 * file names. Flattened() takes any message and reports failure by an empty result.
 */
#include "SampleMessages.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "MessageFormat.h"

BMessage
BackgroundMessage()
{
	// Only the entries with mode 0 get an offset, so the fields differ in length: five paths but
	// three offsets, (0, 0), (31.5, -9) and (42, -12). The offset at index 1 therefore belongs to
	// entry 3, not to entry 1.
	const int32 modes[] = { 0, 3, 3, 0, 0 };
	BMessage message(0);
	for (int32 i = 0; i < 5; i++) {
		std::string path = "/boot/apps/Dravell/Themes/Dune/Settings/Background"
			+ std::to_string(i) + ".jpg";
		message.AddString("be:bgndimginfopath", path.c_str());
		if (modes[i] == 0)
			message.AddPoint("be:bgndimginfooffset", BPoint(10.5f * i, -3.0f * i));
		// One bit per entry: 1, 2, 4, 8 and 16.
		message.AddInt32("be:bgndimginfoworkspaces", 1 << i);
		message.AddInt32("be:bgndimginfomode", modes[i]);
		message.AddBool("be:bgndimginfoerasetext", i % 2 == 0);
	}
	return message;
}

BMessage
AllTypesMessage()
{
	BMessage nested('nest');
	nested.AddString("inner", "deep");
	nested.AddInt32("inner count", 3);

	BMessage message('ALLT');
	message.AddInt8("int8", INT8_MIN);
	message.AddInt8("int8", INT8_MAX);
	message.AddUInt8("uint8", 0);
	message.AddUInt8("uint8", UINT8_MAX);
	message.AddInt16("int16", INT16_MIN);
	// The two bytes differ, so a swapped byte order would show, which it would not with a value
	// such as -1.
	message.AddInt16("int16", 0x1234);
	message.AddUInt16("uint16", UINT16_MAX);
	message.AddUInt16("uint16", 0xABCD);
	message.AddInt32("int32", INT32_MIN);
	message.AddInt32("int32", 0x12345678);
	message.AddUInt32("uint32", UINT32_MAX);
	message.AddUInt32("uint32", 0xDEADBEEF);
	message.AddInt64("int64", INT64_MIN);
	message.AddInt64("int64", 0x0123456789ABCDEFLL);
	message.AddUInt64("uint64", UINT64_MAX);
	message.AddUInt64("uint64", 0xFEDCBA9876543210ULL);
	message.AddBool("bool", true);
	message.AddBool("bool", false);
	// Negative zero compares equal to zero, so only its bits tell whether the sign was kept.
	message.AddFloat("float", -0.0f);
	message.AddFloat("float", FLT_MAX);
	message.AddDouble("double", INFINITY);
	message.AddDouble("double", DBL_MIN);
	message.AddColor("color", make_color(1, 2, 3, 4));
	message.AddColor("color", make_color(255, 203, 0, 0));
	message.AddPoint("point", BPoint(-1.5f, 2.25f));
	message.AddPoint("point", BPoint(1e9f, -1e-9f));
	message.AddRect("rect", BRect(0, 0, 1023, 767));
	message.AddRect("rect", BRect(-5.5f, 6, 7, 8.125f));
	// A fixed address, so that the flattened form is the same in every run.
	message.AddPointer("pointer", (const void*)(uintptr_t)0x7F00DEADBEEFULL);
	message.AddPointer("pointer", NULL);
	message.AddString("string", "");
	message.AddString("string", "Th\xC3\xA8me \xE2\x80\x94 /boot/home");
	message.AddMessage("message", &nested);
	message.AddMessage("message", &nested);
	std::vector<uint8> ref = kit::EncodeRef({ 3, 12345, "Desktop", "/boot/home" });
	message.AddData("ref", B_REF_TYPE, ref.data(), ref.size(), false);
	ref = kit::EncodeRef({ UINT64_MAX, 0, "a b", "/" });
	message.AddData("ref", B_REF_TYPE, ref.data(), ref.size(), false);
	// The lengths are passed explicitly because the data contains zero bytes. This field is
	// declared fixed-size and both its items have 3 bytes; the next is variable, with items of 0
	// and 3 bytes.
	message.AddData("raw fixed", B_RAW_TYPE, "\x00\x01\x02", 3, true);
	message.AddData("raw fixed", B_RAW_TYPE, "\xFF\xFE\xFD", 3, true);
	message.AddData("raw variable", 'Blob', "", 0, false);
	message.AddData("raw variable", 'Blob', "\x00\x00\x01", 3, false);
	// A field whose name is empty.
	message.AddInt32("", 0);
	return message;
}

BMessage
ArchiveMessage()
{
	BMessage message(B_ARCHIVED_OBJECT);
	message.AddString("class", "BView");
	message.AddString("_name", "Launcher");
	message.AddRect("_frame", BRect(0, 0, 15, 15));
	message.AddInt32("_resize_mode", 0);
	message.AddInt32("_flags", 0x30000000);
	message.AddString("add_on", "application/x-vnd.Tilva-Dravell");
	// A second element of "class", after "BView"; a lookup without an index finds the first.
	message.AddString("class", "LauncherView");
	message.AddString("DravellPath", "/boot/apps/Dravell");
	return message;
}

std::vector<char>
Flattened(const BMessage& message)
{
	// The buffer is sized before flattening. On failure it is emptied, and the seed writer treats
	// an empty result as an error.
	std::vector<char> flat(message.FlattenedSize());
	if (message.Flatten(flat.data(), flat.size()) != B_OK)
		flat.clear();
	return flat;
}

std::vector<std::pair<std::string, BMessage>>
SeedMessages()
{
	BMessage empty;
	BMessage specifiers(B_GET_PROPERTY);
	// The cast selects the specifier by index, as a plain 0 could also be taken for a null name.
	specifiers.AddSpecifier("Window", (int32)0);
	specifiers.AddSpecifier("Title");
	return {
		{ "background", BackgroundMessage() },
		{ "all-types", AllTypesMessage() },
		{ "archive", ArchiveMessage() },
		{ "scripting", specifiers },
		{ "empty", empty },
	};
}
