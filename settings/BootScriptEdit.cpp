#include "BootScriptEdit.h"

#include <string.h>

const char* const kBootScriptMarker
	= "#The next 2 lines were added by Dravell, Do not edit them !!! (plz ;) )\n";

namespace {

// The key at `offset` ends a path: '/' or a quoted folder's closing quote
// before it, a blank or the line's end after it.
bool
EndsPath(const std::string& script, size_t lineStart, size_t offset, size_t keyLength,
	size_t lineEnd)
{
	size_t after = offset + keyLength;
	if (after > lineEnd || (after != lineEnd && script[after] != ' '))
		return false;
	if (offset > lineStart && script[offset - 1] == '/')
		return true;
	return offset > lineStart + 1 && script[offset - 1] == '\'' && script[offset - 2] == '/';
}

bool
KeyAt(const std::string& script, size_t offset, const char* key, size_t keyLength)
{
	return script.compare(offset, keyLength, key, keyLength) == 0;
}

// The line after the marker line: the first occurrence of the key that ends
// a path, or npos.
size_t
KeyAfterMarker(const std::string& script, size_t lineStart, size_t lineEnd, const char* key,
	size_t keyLength)
{
	for (size_t offset = script.find(key, lineStart, keyLength);
			offset != std::string::npos && offset + keyLength <= lineEnd;
			offset = script.find(key, offset + 1, keyLength)) {
		if (EndsPath(script, lineStart, offset, keyLength, lineEnd))
			return offset;
	}
	return std::string::npos;
}

// A line that begins with a path ending in the key: walks the line's first
// shell word (plain, with single-quoted stretches and backslash escapes)
// and finds a place where the word's value so far is a folder, beginning
// and ending with '/', and the key follows. Gives the key's offset or npos.
size_t
KeyAfterFolderWord(const std::string& script, size_t lineStart, size_t lineEnd,
	const char* key, size_t keyLength)
{
	if (lineStart == lineEnd)
		return std::string::npos;
	char c = script[lineStart];
	if (c != '/' && c != '\'' && c != '\\')
		return std::string::npos;

	bool quoted = false;
	bool empty = true;
	char first = '\0';
	char last = '\0';
	for (size_t i = lineStart; i < lineEnd; i++) {
		if (!quoted && !empty && first == '/' && last == '/' && KeyAt(script, i, key, keyLength)
			&& EndsPath(script, lineStart, i, keyLength, lineEnd))
			return i;
		c = script[i];
		if (quoted) {
			if (c == '\'') {
				quoted = false;
				continue;
			}
		} else if (c == '\'') {
			quoted = true;
			continue;
		} else if (c == ' ' || c == '\t') {
			break;
		} else if (c == '\\') {
			if (++i == lineEnd)
				break;
			c = script[i];
		}
		if (empty)
			first = c;
		empty = false;
		last = c;
	}
	return std::string::npos;
}

bool
NeedsQuoting(const std::string& text)
{
	for (char c : text) {
		bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
			|| strchr("/._+,:@%-", c) != NULL;
		if (!plain || c == '\0')
			return true;
	}
	return false;
}

const char*
OrEmpty(const char* text)
{
	return text != NULL ? text : "";
}

}	// namespace

BootScriptLine
FindBootScriptLine(const std::string& script, const char* key)
{
	BootScriptLine line;
	size_t keyLength = key != NULL ? strlen(key) : 0;
	if (keyLength == 0)
		return line;

	// The marker line without its line feed.
	size_t markerLength = strlen(kBootScriptMarker) - 1;
	bool afterMarker = false;
	size_t lineStart = 0;
	while (lineStart <= script.size()) {
		size_t lineEnd = script.find('\n', lineStart);
		if (lineEnd == std::string::npos)
			lineEnd = script.size();

		// The path word first: a quoted folder may hold "/key " itself.
		size_t offset = KeyAfterFolderWord(script, lineStart, lineEnd, key, keyLength);
		if (offset == std::string::npos && afterMarker)
			offset = KeyAfterMarker(script, lineStart, lineEnd, key, keyLength);
		if (offset != std::string::npos) {
			line.found = true;
			line.keyOffset = offset;
			line.lineEnd = lineEnd;
			return line;
		}

		afterMarker = lineEnd - lineStart == markerLength
			&& script.compare(lineStart, markerLength, kBootScriptMarker, markerLength) == 0;
		if (lineEnd == script.size())
			break;
		lineStart = lineEnd + 1;
	}
	return line;
}

std::string
BootScriptToolWord(const char* toolPath, const char* key)
{
	std::string folder = OrEmpty(toolPath);
	std::string leaf;
	size_t keyLength = strlen(OrEmpty(key));
	if (keyLength > 0 && folder.size() >= keyLength
		&& folder.compare(folder.size() - keyLength, keyLength, key) == 0) {
		leaf = key;
		folder.resize(folder.size() - keyLength);
	}
	if (!NeedsQuoting(folder))
		return folder + leaf;

	std::string word = "'";
	for (char c : folder) {
		if (c == '\'')
			word += "'\\''";
		else
			word += c;
	}
	word += "'";
	return word + leaf;
}

std::string
EditBootScriptText(const std::string& script, const char* key, const char* header,
	const char* toolPath, const char* arguments)
{
	if (key == NULL || *key == '\0')
		return script;
	std::string replacement = std::string(key) + " " + OrEmpty(arguments);

	BootScriptLine line = FindBootScriptLine(script, key);
	if (!line.found) {
		std::string result = script;
		result += '\n';
		result += OrEmpty(header);
		result += BootScriptToolWord(toolPath, key);
		result += ' ';
		result += OrEmpty(arguments);
		return result;
	}

	// A line feed at the end of the arguments is the line's own.
	bool endsLine = replacement.back() == '\n';
	if (endsLine)
		replacement.pop_back();
	std::string result;
	result.reserve(script.size() - (line.lineEnd - line.keyOffset) + replacement.size() + 1);
	result.append(script, 0, line.keyOffset);
	result += replacement;
	result.append(script, line.lineEnd, std::string::npos);
	if (endsLine && line.lineEnd == script.size())
		result += '\n';
	return result;
}
