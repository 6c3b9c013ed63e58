#ifndef DESKBAR_APP_H
#define DESKBAR_APP_H

#include <Application.h>

class BarWindow;
class DeskbarRequests;

// The Deskbar: starts the bar from its settings and hands the requests of
// DeskbarProtocol.h over to the bar window's thread (DeskbarRequests).
class DeskbarApp : public BApplication {
public:
	DeskbarApp();

	void ReadyToRun() override;
	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;

private:
	BarWindow* fWindow;
	DeskbarRequests* fRequests;
};

#endif
