// A Deskbar for tests: registers the Deskbar's signature and answers its
// protocol (DeskbarProtocol.h) from state kept in memory, starting at the
// right top, not expanded, with an empty tray. Items are names only: an
// archive is not re-created. Beside the protocol it tells the calls that
// changed its state (FakeDeskbarLog.h).

#include <AppDefs.h>
#include <Application.h>
#include <Deskbar.h>
#include <Message.h>
#include <String.h>

#include <DeskbarProtocol.h>

#include "FakeDeskbarLog.h"

#include <string>
#include <vector>

using namespace deskbar;
using namespace fake_deskbar;

namespace {

// One tray entry. The id stays with it for as long as the fake runs, while several entries may
// share a name.
struct Item {
	int32 id;
	std::string name;
};

// Messages are handled one after another on the application's own thread, so the fields need no
// lock.
class FakeDeskbar : public BApplication {
public:
	FakeDeskbar()
		:
		BApplication(kSignature)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		// Each case below fills this one reply or sets the status; a refused request breaks out
		// before it changes or logs anything.
		BMessage reply(kReply);
		status_t status = B_OK;
		switch (message->what) {
			case kGetLocation:
				reply.AddInt32(kFieldLocation, fLocation);
				reply.AddBool(kFieldExpanded, fExpanded);
				break;
			case kSetLocation:
			{
				int32 location = message->GetInt32(kFieldLocation, -1);
				// A missing location reads as -1 and is refused like one that is out of range.
				if (location < B_DESKBAR_TOP || location > B_DESKBAR_RIGHT_BOTTOM) {
					status = B_BAD_VALUE;
					break;
				}
				fLocation = location;
				fExpanded = message->GetBool(kFieldExpanded, false);
				_Log(BString("SetLocation ") << fLocation << " " << (int32)fExpanded);
				break;
			}
			case kIsExpanded:
				reply.AddBool(kFieldExpanded, fExpanded);
				break;
			case kExpand:
				fExpanded = message->GetBool(kFieldExpanded, false);
				_Log(BString("Expand ") << (int32)fExpanded);
				break;
			case kGetFrame:
				reply.AddRect(kFieldFrame, _Frame());
				break;
			// Ids and names are added in step: the name at index 2 belongs to the id at index 2.
			case kCountItems:
				reply.AddInt32(kFieldCount, (int32)fItems.size());
				for (const Item& item : fItems) {
					reply.AddInt32(kFieldID, item.id);
					reply.AddString(kFieldName, item.name.c_str());
				}
				break;
			case kGetItemInfo:
			{
				auto item = _Find(message);
				if (item == fItems.end()) {
					status = B_NAME_NOT_FOUND;
					break;
				}
				reply.AddInt32(kFieldID, item->id);
				reply.AddString(kFieldName, item->name.c_str());
				break;
			}
			case kRemoveItem:
			{
				auto item = _Find(message);
				if (item == fItems.end()) {
					status = B_NAME_NOT_FOUND;
					break;
				}
				// The call is logged before the erase, because the name lives in the element that
				// erase() destroys.
				_Log(BString("RemoveItem ") << item->name.c_str());
				fItems.erase(item);
				break;
			}
			case kAddItem:
			{
				// Declared outside the condition because name may point into it until the item is
				// stored and logged.
				BMessage archive;
				const char* name = NULL;
				// An archive takes precedence over an add-on. One without a "_name" is refused,
				// even if the message names an add-on too.
				if (message->FindMessage(kFieldArchive, &archive) == B_OK)
					name = archive.GetString("_name", NULL);
				else
					name = message->GetString(kFieldAddOn, NULL);
				if (name == NULL) {
					status = B_BAD_VALUE;
					break;
				}
				fItems.push_back({ fNextID, name });
				// Ids are not reused: after adding two items and removing the first, the next one
				// gets 3.
				reply.AddInt32(kFieldID, fNextID++);
				_Log(BString("AddItem ") << name);
				break;
			}
			case kFakeGetLog:
				for (const std::string& call : fLog)
					reply.AddString(kFakeFieldCall, call.c_str());
				break;
			case kFakeClearLog:
				fLog.clear();
				break;
			default:
				// Other messages are left to the base class, and returning here keeps the status
				// reply from being sent as well.
				BApplication::MessageReceived(message);
				return;
		}
		// Failures are answered too, so a sender that waits for the reply learns the status
		// without running into its timeout.
		reply.AddInt32(kFieldStatus, status);
		message->SendReply(&reply);
	}

private:
	// A name, when given, decides alone and the id is ignored; the first of several equal names
	// wins. With neither field the id is -1, which matches nothing because ids start at 1. The
	// iterator holds only until fItems changes.
	std::vector<Item>::iterator _Find(const BMessage* message)
	{
		const char* name = message->GetString(kFieldName, NULL);
		int32 id = message->GetInt32(kFieldID, -1);
		for (auto item = fItems.begin(); item != fItems.end(); item++) {
			if (name != NULL ? item->name == name : item->id == id)
				return item;
		}
		return fItems.end();
	}

	// A bar 150 pixels wide (or as wide as the screen along an edge) and 24
	// high, 120 high when expanded at a side, on a 1024x768 screen.
	BRect _Frame() const
	{
		// BRect edges are inclusive, hence the -1 in the sums: expanded at the left bottom, the
		// bar runs from 768 - 120 = 648 to 767, which is 120 rows. Along the top or bottom edge
		// the height is not used.
		float height = fExpanded ? 120 : 24;
		switch (fLocation) {
			case B_DESKBAR_TOP:
				return BRect(0, 0, 1023, 23);
			case B_DESKBAR_BOTTOM:
				return BRect(0, 744, 1023, 767);
			case B_DESKBAR_LEFT_TOP:
				return BRect(0, 0, 149, height - 1);
			case B_DESKBAR_LEFT_BOTTOM:
				return BRect(0, 768 - height, 149, 767);
			case B_DESKBAR_RIGHT_BOTTOM:
				return BRect(874, 768 - height, 1023, 767);
			default:
				return BRect(874, 0, 1023, height - 1);
		}
	}

	void _Log(const BString& call) { fLog.push_back(call.String()); }

	int32 fLocation = B_DESKBAR_RIGHT_TOP;
	bool fExpanded = false;
	std::vector<Item> fItems;
	int32 fNextID = 1;
	std::vector<std::string> fLog;
};

}	// namespace

int
main()
{
	FakeDeskbar deskbar;
	deskbar.Run();
	return 0;
}
