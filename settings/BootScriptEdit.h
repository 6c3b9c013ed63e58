#ifndef BOOT_SCRIPT_EDIT_H
#define BOOT_SCRIPT_EDIT_H

#include <stddef.h>

#include <string>

// The text side of keeping one line per setting in the user boot script.
// A line that the system writes is a tool path, one space and an argument
// text; the tool's name (the path's last part) is the key by which the line
// is found again, and the part from the key on is what later edits rewrite.

// The line written before the colour line when it is first added; the
// colour setting passes it, with its line feed, as the header.
extern const char* const kBootScriptMarker;

// Where the system's own line for `key` stands in `script`, or found ==
// false. The system's line is the first line that either
//  - begins with a path ending in the key: a single shell word (its folder
//    part may be in single quotes) whose value begins and ends with '/',
//    directly followed by the key, or
//  - follows the marker line and holds the key at the end of a path (so
//    that a line written with an unquoted folder holding blanks is found);
// where "at the end of a path" means right after '/' (or after the closing
// quote of a quoted folder), with a blank or the line's end after the key.
// Any other occurrence of the key, in the user's own lines, is not the
// system's line. `keyOffset` is where the key begins; `lineEnd` is the
// offset of the line's line feed, or the text's length for a last line
// without one.
struct BootScriptLine {
	bool found = false;
	size_t keyOffset = 0;
	size_t lineEnd = 0;
};

BootScriptLine FindBootScriptLine(const std::string& script, const char* key);

// The tool path as the added line writes it: the folder part in front of
// the key goes in single quotes when it holds anything a POSIX shell would
// take specially (a single quote inside becomes '\''), and the key follows
// unquoted, so that the shell reads the word back as exactly `toolPath`.
// A tool path that does not end with the key is quoted whole when needed.
std::string BootScriptToolWord(const char* toolPath, const char* key);

// The boot script after recording `arguments` for `key`; `script` is the
// whole old text (any length, any bytes), all of it searched and kept.
//  - The key has a line of the system's (FindBootScriptLine): the text from
//    the key to the end of that line becomes key, one space and the
//    arguments; a line feed that ends the arguments stands for the line's
//    own line feed (added only when the line had none). Everything before
//    the key and after the line stays byte for byte, so equal widths keep
//    the text's length. The header and the tool path are not used.
//  - Otherwise the line is added: the old text, a line feed, the header,
//    the tool word (BootScriptToolWord), one space, the arguments.
// An empty key changes nothing.
std::string EditBootScriptText(const std::string& script, const char* key, const char* header,
	const char* toolPath, const char* arguments);

#endif
