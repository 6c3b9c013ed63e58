/*
 * Turns the lines of a resource definition into typed, numbered and named blocks of data, and adds
 * such blocks to a BResources. LoadResourceDefinition reads the file and finds its folder;
 * ParseResourceDefinition takes each line apart with a LineReader and has MakeData build the
 * bytes, resolving relative paths against that folder. Parsing stops at the first bad line, and
 * items from earlier lines stay in the list.
 */
#include "ResourceDefinition.h"

#include "IconPicture.h"

#include <Message.h>
#include <TypeConstants.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Larger data is almost certainly a mistake in a definition.
const long long kMaxZeroBytes = 1 << 20;

// A cursor over one line. The field methods read at the current position and return false on a
// mismatch. They do not skip leading blanks, so the caller runs SkipSpace between them. A failed
// read may have moved the position, so the line cannot be resumed after it.
class LineReader {
public:
	LineReader(const std::string& line) : fLine(line), fPos(0) {}

	void SkipSpace()
	{
		while (fPos < fLine.size() && (fLine[fPos] == ' ' || fLine[fPos] == '\t'))
			fPos++;
	}

	bool AtEnd() const { return fPos >= fLine.size(); }
	char Peek() const { return AtEnd() ? '\0' : fLine[fPos]; }

	// The quoted code takes six characters. The first of the four inside ends up in the highest
	// byte: 'ICON' becomes 0x49434F4E.
	bool TypeCode(type_code* type)
	{
		if (fPos + 6 > fLine.size() || fLine[fPos] != '\'' || fLine[fPos + 5] != '\'')
			return false;
		*type = 0;
		for (int i = 1; i <= 4; i++)
			*type = (*type << 8) | (uint8)fLine[fPos + i];
		fPos += 6;
		return true;
	}

	// Stops at the first character that is no digit and leaves it for the next field: in 12x the
	// id is 12, and the x then makes Quoted fail.
	bool Id(int32* id)
	{
		size_t start = fPos;
		if (Peek() == '-')
			fPos++;
		while (!AtEnd() && isdigit((unsigned char)Peek()))
			fPos++;
		std::string digits = fLine.substr(start, fPos - start);
		if (digits.empty() || digits == "-")
			return false;
		errno = 0;
		long long value = strtoll(digits.c_str(), NULL, 10);
		if (errno != 0 || value < INT32_MIN || value > INT32_MAX)
			return false;
		*id = (int32)value;
		return true;
	}

	// A backslash makes the next character literal, whichever it is, so \n gives the letter n and
	// not a line break. A line that ends before the closing quote is refused.
	bool Quoted(std::string* text)
	{
		if (Peek() != '"')
			return false;
		fPos++;
		text->clear();
		while (!AtEnd()) {
			char c = fLine[fPos++];
			if (c == '"')
				return true;
			if (c == '\\') {
				if (AtEnd())
					return false;
				c = fLine[fPos++];
			}
			text->push_back(c);
		}
		return false;
	}

	// KIND up to the colon, and the rest of the line as the value.
	bool KindAndValue(std::string* kind, std::string* value)
	{
		// Only the first colon splits, so string:a:b has the value a:b.
		size_t colon = fLine.find(':', fPos);
		if (colon == std::string::npos)
			return false;
		*kind = fLine.substr(fPos, colon - fPos);
		*value = fLine.substr(colon + 1);
		// Drops the carriage return of a CRLF line along with trailing blanks, so a string value
		// cannot end in a blank.
		size_t end = value->find_last_not_of(" \t\r");
		value->erase(end == std::string::npos ? 0 : end + 1);
		fPos = fLine.size();
		return true;
	}

private:
	// A reference, so the line must outlive the reader.
	const std::string& fLine;
	size_t fPos;
};

// Base 0 takes decimal, 0x hexadecimal and, after a leading 0, octal: 010 is 8. Text left over
// behind the number or a value outside `low` to `high` is refused.
bool
ParseInteger(const std::string& text, long long low, long long high, long long* value)
{
	if (text.empty())
		return false;
	char* end = NULL;
	errno = 0;
	*value = strtoll(text.c_str(), &end, 0);
	return errno == 0 && *end == '\0' && *value >= low && *value <= high;
}

bool
ReadWholeFile(const std::string& path, std::vector<char>* data)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return !in.bad();
}

std::string
Resolve(const std::string& folder, const std::string& path)
{
	if (path.empty() || path[0] == '/' || folder.empty())
		return path;
	return folder + "/" + path;
}

// Both digits are tested first because strtoul alone would also take a sign or a single digit.
bool
HexByte(const std::string& text, size_t at, uint8* value)
{
	if (at + 2 > text.size() || !isxdigit((unsigned char)text[at])
		|| !isxdigit((unsigned char)text[at + 1]))
		return false;
	*value = (uint8)strtoul(text.substr(at, 2).c_str(), NULL, 16);
	return true;
}

// Makes the data of one resource; false with the reason in `error`.
bool
MakeData(type_code type, const std::string& kind, const std::string& value,
	const std::string& folder, std::vector<char>* data, std::string* error)
{
	if (kind == "string") {
		data->assign(value.begin(), value.end());
		data->push_back('\0');
		return true;
	}
	if (kind == "int32") {
		long long number;
		// The range spans signed and unsigned 32-bit values, so -1 and 0xffffffff are both
		// accepted and store the same four bytes.
		if (!ParseInteger(value, INT32_MIN, UINT32_MAX, &number)) {
			*error = "int32 wants a 32-bit number, not \"" + value + "\"";
			return false;
		}
		uint32 bits = (uint32)number;
		data->assign((const char*)&bits, (const char*)&bits + sizeof(bits));
		return true;
	}
	if (kind == "rgba") {
		uint8 bytes[4];
		// In "ffffff ff" the colour pairs start at 0, 2 and 4, the space is at 6 and alpha starts
		// at 7, nine characters in all.
		bool ok = value.size() == 9 && value[6] == ' ';
		for (int i = 0; ok && i < 3; i++)
			ok = HexByte(value, 2 * i, &bytes[i]);
		ok = ok && HexByte(value, 7, &bytes[3]);
		if (!ok) {
			*error = "rgba wants RRGGBB AA in hexadecimal, not \"" + value + "\"";
			return false;
		}
		data->assign((const char*)bytes, (const char*)bytes + 4);
		return true;
	}
	if (kind == "zero") {
		long long count;
		if (!ParseInteger(value, 0, kMaxZeroBytes, &count)) {
			*error = "zero wants a byte count from 0 to 1048576, not \"" + value + "\"";
			return false;
		}
		data->assign((size_t)count, '\0');
		return true;
	}
	if (kind == "png") {
		int size = type == B_MINI_ICON_TYPE ? 16 : 32;
		if (type != B_LARGE_ICON_TYPE && type != B_MINI_ICON_TYPE) {
			// Other types take whichever icon size the picture has.
			RgbaPicture picture;
			if (!ReadPng(Resolve(folder, value), &picture, error))
				return false;
			// ReadIcon compares both sides with this width, so a picture that is not square fails
			// there, and a 48x48 one fails at the size test after it.
			size = picture.width;
		}
		std::unique_ptr<BBitmap> icon = ReadIcon(Resolve(folder, value), size, error);
		if (icon == NULL)
			return false;
		if (size != 16 && size != 32) {
			*error = value + ": an icon is 32x32 or 16x16";
			return false;
		}
		const char* bits = (const char*)icon->Bits();
		data->assign(bits, bits + icon->BitsLength());
		return true;
	}
	if (kind == "file") {
		if (!ReadWholeFile(Resolve(folder, value), data)) {
			*error = Resolve(folder, value) + ": cannot read the file";
			return false;
		}
		return true;
	}
	if (kind == "message") {
		if (!value.empty()) {
			*error = "message: takes no value (it stands for an empty message)";
			return false;
		}
		BMessage message;
		ssize_t size = message.FlattenedSize();
		data->assign((size_t)(size > 0 ? size : 0), '\0');
		if (size <= 0 || message.Flatten(data->data(), size) != B_OK) {
			*error = "cannot flatten a message";
			return false;
		}
		return true;
	}
	*error = "unknown kind \"" + kind + "\" (string, int32, rgba, zero, png, file, message)";
	return false;
}

}	// namespace

bool
ParseResourceDefinition(const std::string& text, const std::string& folder,
	const std::string& source, std::vector<ResourceItem>* items, std::string* error)
{
	std::istringstream lines(text);
	std::string line;
	int number = 0;
	while (std::getline(lines, line)) {
		number++;
		std::string where = source + ":" + std::to_string(number) + ": ";
		LineReader reader(line);
		reader.SkipSpace();
		// A blank line of a CRLF file still holds its carriage return.
		if (reader.AtEnd() || reader.Peek() == '#' || reader.Peek() == '\r')
			continue;

		ResourceItem item;
		std::string kind, value;
		if (!reader.TypeCode(&item.type)) {
			*error = where + "expected a type of four characters in single quotes";
			return false;
		}
		reader.SkipSpace();
		if (!reader.Id(&item.id)) {
			*error = where + "expected a resource id (a decimal int32)";
			return false;
		}
		reader.SkipSpace();
		if (!reader.Quoted(&item.name)) {
			*error = where + "expected a name in double quotes";
			return false;
		}
		reader.SkipSpace();
		if (!reader.KindAndValue(&kind, &value)) {
			*error = where + "expected KIND:VALUE";
			return false;
		}
		std::string reason;
		if (!MakeData(item.type, kind, value, folder, &item.data, &reason)) {
			*error = where + reason;
			return false;
		}
		// `items` may already hold resources from definitions loaded earlier, so this finds
		// duplicates across files as well as within one.
		for (const ResourceItem& other : *items) {
			if (other.type == item.type && other.id == item.id) {
				*error = where + "a resource of this type and id is already defined";
				return false;
			}
		}
		items->push_back(std::move(item));
	}
	return true;
}

bool
LoadResourceDefinition(const std::string& path, std::vector<ResourceItem>* items,
	std::string* error)
{
	std::vector<char> text;
	if (!ReadWholeFile(path, &text)) {
		*error = path + ": cannot read the definition";
		return false;
	}
	size_t slash = path.rfind('/');
	std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
	return ParseResourceDefinition(std::string(text.begin(), text.end()), folder, path, items,
		error);
}

// Stops at the first failure, with the earlier items already added to `resources`. The callers run
// Sync, which writes them to the file, only after B_OK.
status_t
AddResourceItems(BResources& resources, const std::vector<ResourceItem>& items)
{
	for (const ResourceItem& item : items) {
		status_t status = resources.AddResource(item.type, item.id, item.data.data(),
			item.data.size(), item.name.c_str());
		if (status != B_OK)
			return status;
	}
	return B_OK;
}
