#ifndef MAIN_WINDOW_H
#define MAIN_WINDOW_H

#include <String.h>
#include <Window.h>

class BListViewCustom;
class MainView;
class NameWindow;
class PrevView;

// The program's window. Its thread carries out every command of its
// controls and menu (CommandCodes.h): showing the selected theme's
// description and preview, applying a theme (after capturing the current
// look when the option asks for it), saving the current look under a name,
// Revert, the option, removing the Deskbar replicants and the about box.
// Closing it stores the option and ends the program.
class MainWindow : public BWindow {
public:
	MainWindow(BRect frame);

	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	// Captures the current look of the desktop as the theme `name` in the
	// program's Themes folder, hiding this window for the moment of the
	// screen picture; returns when the folder is written (or could not
	// be).
	status_t SaveTheme(BString name);

	MainView* mainView;
	PrevView* prevView;
	NameWindow* nameWindow;

private:
	// The theme list a command names under "source"; NULL when it names
	// anything else (only this window's own list is ever taken).
	BListViewCustom* _SourceList(BMessage* message) const;

	void _ShowSelected(BMessage* message);
	void _Activate(BMessage* message);
	void _OpenSaveDialog();
	void _SaveNamed(BMessage* message);
	void _Revert();
	void _ToggleAutoSave();
	void _RemoveReplicants();
	// B_ABOUT_REQUESTED (MainWindowAbout.cpp).
	void _ShowAbout(BMessage* message);
};

#endif
