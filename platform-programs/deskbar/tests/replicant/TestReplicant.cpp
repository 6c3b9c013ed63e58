/*
 * A coloured square that can travel to another program as an archive and be rebuilt there by
 * Instantiate. Archive and the archive constructor must agree on the field names. A click passes
 * through the window's message queue before it changes the colour and is logged; the clicked state
 * is not archived, so a rebuilt view starts unclicked.
 */
#include "TestReplicant.h"

#include <File.h>
#include <Message.h>
#include <Window.h>

#include <unistd.h>

const rgb_color TestReplicant::kClickedColor = { 250, 240, 10, 255 };

namespace {

const uint32 kClicked = 'tClk';

}	// namespace

TestReplicant::TestReplicant(const char* name, rgb_color color, const char* clickLog)
	:
	BView(BRect(0, 0, 15, 15), name, B_FOLLOW_NONE, B_WILL_DRAW),
	fColor(color),
	fClicked(false),
	fClickLog(clickLog)
{
}

TestReplicant::TestReplicant(BMessage* archive)
	:
	BView(archive),
	fColor(archive->GetColor("color", make_color(0, 0, 0))),
	fClicked(false),
	fClickLog(archive->GetString("click log", ""))
{
}

BArchivable*
TestReplicant::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "TestReplicant"))
		return NULL;
	rgb_color color;
	// Checked here because the constructor would quietly use black for a missing colour.
	if (archive->FindColor("color", &color) != B_OK)
		return NULL;
	return new TestReplicant(archive);
}

status_t
TestReplicant::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status == B_OK)
		status = archive->AddString("add_on", kSignature);
	if (status == B_OK)
		status = archive->AddColor("color", fColor);
	if (status == B_OK)
		status = archive->AddString("click log", fClickLog);
	return status;
}

void
TestReplicant::Draw(BRect updateRect)
{
	SetHighColor(fClicked ? kClickedColor : fColor);
	FillRect(Bounds());
}

void
TestReplicant::MouseDown(BPoint where)
{
	// Posted to the view itself rather than handled here, so the click also tests that messages
	// reach the replicant.
	Window()->PostMessage(kClicked, this);
}

void
TestReplicant::MessageReceived(BMessage* message)
{
	if (message->what != kClicked) {
		BView::MessageReceived(message);
		return;
	}
	fClicked = true;
	Invalidate();
	// An empty path means no log is wanted; the colour has changed by then.
	if (fClickLog.Length() == 0)
		return;
	BString line;
	// For process 812 and a window titled Tray, on the window's thread, the line is "812 Tray 1".
	line << (int32)getpid() << " " << Window()->Title() << " "
		<< (int32)(Window()->Thread() == find_thread(NULL)) << "\n";
	BFile log(fClickLog.String(), B_WRITE_ONLY | B_CREATE_FILE | B_OPEN_AT_END);
	log.Write(line.String(), line.Length());
}

BView*
instantiate_deskbar_item()
{
	return new TestReplicant("AddOnReplicant", make_color(20, 200, 60));
}
