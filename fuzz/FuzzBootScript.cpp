#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include "BootScriptEdit.h"
#include "FuzzText.h"

namespace {

// The value a POSIX shell gives one word made of plain characters,
// single-quoted stretches and backslash escapes; false for anything else.
bool
ShellWordValue(const std::string& word, std::string* value)
{
	value->clear();
	bool quoted = false;
	for (size_t i = 0; i < word.size(); i++) {
		char c = word[i];
		if (quoted) {
			if (c == '\'')
				quoted = false;
			else
				*value += c;
		} else if (c == '\'') {
			quoted = true;
		} else if (c == '\\' && i + 1 < word.size()) {
			*value += word[++i];
		} else if (strchr(" \t\n$`\"\\|&;<>()*?[]~#!{}", c) != NULL || c == '\0') {
			return false;
		} else {
			*value += c;
		}
	}
	return !quoted;
}

bool
EndsWith(const std::string& text, const std::string& end)
{
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzedDataProvider input(data, size);
	std::string key;
	switch (input.ConsumeIntegralInRange(0, 2)) {
		case 0:
			key = "WindowShade";
			break;
		case 1:
			key = "WindowDecor";
			break;
		default:
			key = input.ConsumeRandomLengthString(16);
			break;
	}
	// The two headers the settings pass.
	std::string header = input.ConsumeBool() ? kBootScriptMarker : "";
	std::string tool = input.ConsumeRandomLengthString(64);
	if (input.ConsumeBool())
		tool += key;
	std::string arguments = input.ConsumeRandomLengthString(160);
	std::string script = input.ConsumeRemainingBytesAsString();
	// The inputs are C texts.
	key = key.c_str();
	tool = tool.c_str();
	arguments = arguments.c_str();

	std::string edited = EditBootScriptText(script, key.c_str(), header.c_str(), tool.c_str(),
		arguments.c_str());
	if (key.empty()) {
		FUZZ_CHECK(edited == script);
		return 0;
	}

	BootScriptLine line = FindBootScriptLine(script, key.c_str());
	std::string replacement = key + " " + arguments;
	if (line.found) {
		// Only the system's line changes, from the key to its end.
		FUZZ_CHECK(line.keyOffset <= line.lineEnd && line.lineEnd <= script.size());
		FUZZ_CHECK(script.compare(line.keyOffset, key.size(), key) == 0);
		FUZZ_CHECK(script.find('\n', line.keyOffset) >= line.lineEnd);
		bool endsLine = replacement.back() == '\n';
		if (endsLine)
			replacement.pop_back();
		std::string after = script.substr(line.lineEnd);
		if (endsLine && line.lineEnd == script.size())
			after += '\n';
		FUZZ_CHECK(edited.compare(0, line.keyOffset, script, 0, line.keyOffset) == 0);
		FUZZ_CHECK(EndsWith(edited, after));
		FUZZ_CHECK(edited.size() == line.keyOffset + replacement.size() + after.size());
		FUZZ_CHECK(edited.compare(line.keyOffset, replacement.size(), replacement) == 0);
	} else {
		// The old text whole, then the new line, whose first word the
		// shell reads as the tool path.
		std::string start = script + "\n" + header;
		FUZZ_CHECK(edited.compare(0, start.size(), start) == 0);
		FUZZ_CHECK(EndsWith(edited, " " + arguments));
		std::string word = edited.substr(start.size(),
			edited.size() - start.size() - arguments.size() - 1);
		FUZZ_CHECK(word == BootScriptToolWord(tool.c_str(), key.c_str()));
		std::string folder = EndsWith(tool, key) ? tool.substr(0, tool.size() - key.size()) : tool;
		std::string quotedFolder = EndsWith(tool, key) ? word.substr(0, word.size() - key.size())
			: word;
		std::string value;
		FUZZ_CHECK(ShellWordValue(quotedFolder, &value) && value == folder);
	}

	// A line the edit can find again is rewritten in place the next time:
	// the same inputs give the same text.
	bool inLine = key.find('\n') == std::string::npos
		&& arguments.find('\n') >= (arguments.empty() ? 0 : arguments.size() - 1);
	bool findable = line.found
		|| (EndsWith(tool, key) && tool.size() > key.size() && tool[0] == '/'
			&& tool[tool.size() - key.size() - 1] == '/'
			&& tool.find('\n') == std::string::npos);
	if (inLine && findable) {
		FUZZ_CHECK(EditBootScriptText(edited, key.c_str(), header.c_str(), tool.c_str(),
			arguments.c_str()) == edited);
	}
	return 0;
}
