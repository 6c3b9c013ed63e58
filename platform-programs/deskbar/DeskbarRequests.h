#ifndef DESKBAR_REQUESTS_H
#define DESKBAR_REQUESTS_H

#include <Deskbar.h>
#include <Handler.h>
#include <Message.h>

#include <string>
#include <vector>

class BarWindow;
class BView;
class DeskbarSettings;

// Answers the requests of DeskbarProtocol.h. It is a handler of the bar
// window, so that everything it changes (the place, the tray's views) is
// changed on the window's own thread, between the window's other messages:
// the application hands each request over (kForwardedRequest) and takes
// no lock. A request that a replicant sends and waits for on that same
// thread is answered only once the thread is free again, so it times out.
//
// Keeps the place, the expansion and what each item was made from in the
// settings file after every change. An item that cannot be made is
// dropped with one line on the standard error stream.
class DeskbarRequests : public BHandler {
public:
	// Carries the request, detached from the application's queue, under
	// "request" (a pointer); the handler answers and deletes it.
	static const uint32 kForwardedRequest = 'DBfw';

	// Re-creates the stored items in `window`, which is locked.
	DeskbarRequests(BarWindow* window, const DeskbarSettings& settings);

	void MessageReceived(BMessage* message) override;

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
