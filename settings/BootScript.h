#ifndef BOOT_SCRIPT_H
#define BOOT_SCRIPT_H

// The user boot script, the shell script the platform runs at every boot.
// The window colour and window decor settings keep one line each in it so
// that the desktop comes back as the last theme left it.
extern const char* const kUserBootScriptPath;	// "/boot/home/config/boot/UserBootscript"

// Records `arguments` for `key` ("WindowShade" or "WindowDecor") in the
// user boot script; the text edit is EditBootScriptText (BootScriptEdit.h):
// an existing line of the system's for the key is rewritten from the key
// on, otherwise the old text, a line feed, `header`, the quoted `toolPath`,
// one space and `arguments` are written.
//
// The whole script is read and kept, whatever its length. The new text
// goes into a new file beside the script, which is then renamed over it, so
// a crash leaves either the old or the new script, never a part of one; the
// script keeps its permission bits and attributes, and a script made anew
// gets 0664 less the process's file-creation mask. A script that cannot be
// read, opened for writing or replaced is left as it is. Nothing is
// reported: the caller always goes on.
//
// Edits are not guarded against one another; the callers run them one
// after the other on one thread.
void editBootScript(const char* key, const char* header, const char* toolPath,
	const char* arguments);

#endif
