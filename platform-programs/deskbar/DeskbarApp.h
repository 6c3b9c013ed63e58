#ifndef DESKBAR_APP_H
#define DESKBAR_APP_H

#include <Application.h>
#include <Deskbar.h>
#include <Message.h>

#include <string>
#include <vector>

class BarWindow;
class BView;

// The Deskbar: answers the requests of DeskbarProtocol.h, keeps its place,
// expansion and tray items in its settings file after every change, and
// re-creates the items when it starts. An item that cannot be made is
// dropped with one line on the standard error stream.
class DeskbarApp : public BApplication {
public:
	DeskbarApp();

	void ReadyToRun() override;
	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;

private:
	struct Item {
		int32 id;
		std::string name;
		// What the view was made from, as the settings keep it.
		BMessage source;
		BView* view;
	};

	void _Answer(BMessage* request);
	status_t _AddItem(const BMessage& source, int32* id);
	status_t _RemoveItem(const BMessage* request);
	std::vector<Item>::iterator _Find(const BMessage* request);
	void _SetPlace(deskbar_location location, bool expanded);
	void _Save();
	static std::string _Describe(const BMessage& source);

	BarWindow* fWindow;
	deskbar_location fLocation;
	bool fExpanded;
	std::vector<Item> fItems;
	int32 fNextID;
};

#endif
