#ifndef COMMAND_CODES_H
#define COMMAND_CODES_H

#include <SupportDefs.h>

// The commands that pass between the program's controls and windows. A
// handler that does not know a code passes it to its base class. 'save'
// and 'Save' are two different codes.
enum : uint32 {
	MSG_THEME_ACTIVATE = 'them',	// "source": the theme list
	MSG_THEME_SELECTED = 'Prev',	// "source": the theme list
	MSG_OPEN_SAVE_DIALOG = 'savW',
	MSG_SAVE_THEME = 'save',		// "SaveName": the chosen name
	MSG_REVERT = 'ReVT',
	MSG_TOGGLE_AUTOSAVE = 'SaVO',
	MSG_REMOVE_REPLICANT = 'CoVE',
	MSG_NAME_CONFIRM = 'Save',
	MSG_NAME_CANCEL = 'Quit'
};

inline constexpr const char* kFieldSource = "source";
inline constexpr const char* kFieldSaveName = "SaveName";

#endif
