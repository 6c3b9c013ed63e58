#ifndef BOOT_SCRIPT_SAMPLES_H
#define BOOT_SCRIPT_SAMPLES_H

#include <string>

// The tool paths of a program folder at its usual place.
inline const char* const kShadeTool = "/boot/apps/Dravell/addon/WindowShade";
inline const char* const kDecorTool = "/boot/apps/Dravell/addon/WindowDecor";

// The window colour setting's argument text with one colour text for all
// six colours: 129 characters for six-digit colours, ending with a line
// feed.
inline std::string
ColourArguments(const char* colour)
{
	std::string arguments;
	for (const char* option : {"activetab", "activetitle", "inactivetitle", "activeborder",
			"inactiveborder", "frame"})
		arguments += std::string(" -") + option + " " + colour;
	return arguments + " -refresh \n";
}

#endif
