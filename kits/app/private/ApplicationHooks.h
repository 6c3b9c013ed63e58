#ifndef KIT_APPLICATION_HOOKS_H
#define KIT_APPLICATION_HOOKS_H

namespace kit {

// Set by the interface kit. BApplication::QuitRequested() calls it on the
// application's thread: it asks every window to quit (QuitRequested(), then
// Quit() for each that agrees) and returns false as soon as one refuses.
typedef bool (*QuitWindowsHook)();
void SetQuitWindowsHook(QuitWindowsHook hook);

}	// namespace kit

#endif
