/*
 * Builds a window in one of two forms and runs its scrolling and music. The frame constructor adds
 * the views, has DoTextInsert fill the credits, then starts a message runner whose ticks come
 * through MessageReceived to DoScroll; its music waits for SetBitmap. The picture constructor adds
 * one bitmap view and starts the tune itself. On closing, QuitRequested sets the player's stop
 * flag, and the destructor hands the player to a separate thread, so that the window need not wait
 * for the fade.
 */
#include "AboutBox.h"

#include "BitmapView.h"
#include "DravellGlobals.h"
#include "EffectGLView.h"
#include "FancyTextView.h"
#include "Homepage.h"
#include "MidiPlayer.h"
#include "NormalView.h"
#include "linkView.h"

#include <Bitmap.h>
#include <Font.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <OS.h>
#include <TranslationUtils.h>

#include <stdio.h>

const rgb_color back_Color_Text_Scroll = { 0, 0, 0, 255 };

namespace {

// The frame of a window made from a picture path.
const BRect frameShape(100, 100, 500, 500);
// In microseconds: 5000 gives about 200 ticks a second, and DoScroll moves the credits one point
// per tick.
const bigtime_t kScrollInterval = 5000;
const char* const kHomepageLabel = "Dravell's Homepage";

// The player outlives its window while its thread fades the tune out; it
// is deleted once that thread has ended, rather than kept for the rest of
// the run with its synthesizer and SoundFont.
int32
ReleasePlayer(void* data)
{
	MidiPlayer* player = (MidiPlayer*)data;
	status_t result;
	// The play thread uses the stop flag and the synthesizer through this pointer until it
	// returns, so the delete must come after the wait.
	wait_for_thread(player->playThreadId, &result);
	delete player;
	return 0;
}

// A path for the console lines; an unset one prints as nothing.
const char*
PathText(const BPath& path)
{
	return path.Path() != NULL ? path.Path() : "";
}

}	// namespace

AboutBox::AboutBox(BRect frame)
	:
	NormalWindow(frame, "The Window", B_TITLED_WINDOW, 0),
	logoBitmap(NULL),
	homepageLink(NULL),
	scrollRunner(NULL),
	scrollCount(0),
	textHeight(0)
{
	BRect background = Bounds();
	background.right += 10;
	background.bottom += 10;
	NormalView* backgroundView = new NormalView(background, "Non Transparent View",
		B_FOLLOW_NONE, B_WILL_DRAW);
	backgroundView->SetViewColor(back_Color_Text_Scroll);
	AddChild(backgroundView);

	SetFlags(B_NOT_RESIZABLE);
	SetTitle("About: Dravell RC 1.0");
	player = NULL;
	lastChildIndex = -1;

	logoView = new BitmapView(NULL, BRect(70, 70, 450, 250), "logoView",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	logoView->SetViewColor(back_Color_Text_Scroll);
	AddChild(logoView);
	lastChildIndex = 0;

	glView = new EffectGLView(BRect(10, 10, 60, 60), BGL_DOUBLE);
	AddChild(glView);
	lastChildIndex = 1;

	BRect linkFrame(200, 10, 400, 50);
	// A text rectangle is in the view's own coordinates: (200, 10, 400, 50) moves to (0, 0, 200,
	// 40), and the inset gives (2, 2, 198, 38).
	BRect linkText = linkFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2);
	homepageLink = new linkView(linkFrame, kHomepageAddress, kHomepageLabel, linkText);
	homepageLink->SetViewColor(back_Color_Text_Scroll);
	backgroundView->AddChild(homepageLink);
	lastChildIndex = 2;

	BRect scrollFrame = Bounds();
	scrollFrame.top = 251;
	BRect scrollText = scrollFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2);
	scroller = new FancyTextView(scrollFrame, "scroller", scrollText, B_FOLLOW_ALL,
		B_WILL_DRAW | B_PULSE_NEEDED);
	scroller->SetViewColor(back_Color_Text_Scroll);
	scroller->MakeEditable(false);
	scroller->SetStylable(true);
	scroller->MakeSelectable(false);
	AddChild(scroller);

	BFont baseFont(be_plain_font);
	baseFont.SetSize(12);
	rgb_color baseColor = { 0, 255, 0, 255 };

	scroller->LockLooper();
	scroller->SetBaseFontAndColor(baseFont, baseColor);
	scroller->SetAlignment(B_ALIGN_CENTER);
	// This also sets textHeight. Were it still 0 when ticks arrive, the first would count 1, pass
	// 0 and jump back to the top.
	DoTextInsert();
	scrollCount = 0;
	BMessage tick(kScrollMessage);
	scrollRunner = new BMessageRunner(BMessenger(this), &tick, kScrollInterval, -1);
	scroller->UnlockLooper();
	// Four direct children, 0 to 3: background, logo, figure and credits. The link is a child of
	// the background, so FrameMoved does not reach it.
	lastChildIndex = 3;
}

AboutBox::AboutBox(BPath picturePath)
	:
	NormalWindow(frameShape, "The Window", B_TITLED_WINDOW, 0),
	lastChildIndex(-1),
	logoView(NULL),
	logoBitmap(NULL),
	glView(NULL),
	homepageLink(NULL),
	player(NULL),
	scroller(NULL),
	scrollRunner(NULL),
	scrollCount(0),
	textHeight(0)
{
	logoBitmap = BTranslationUtils::GetBitmap(picturePath.Path());
	// Without a picture the view has no size to take from it: an empty
	// point at the window's corner.
	BRect logoFrame(0, 0, 0, 0);
	if (logoBitmap != NULL) {
		printf("AboutBox internal Bitmap instanciated%s\n", PathText(picturePath));
		logoFrame = logoBitmap->Bounds();
	}
	logoView = new BitmapView(logoBitmap, logoFrame, "logoView",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	AddChild(logoView);
	lastChildIndex = 0;

	BPath folder;
	picturePath.GetParent(&folder);
	printf("midi directory : %s\n", PathText(folder));
	// For a picture at /a/b.png the folder is /a and the tune /a/star.mid.
	BPath midiPath(folder);
	midiPath.Append("star.mid");
	printf("midi path : %s\n", PathText(midiPath));
	askForMidi(midiPath);
}

AboutBox::~AboutBox()
{
	delete scrollRunner;
	if (player != NULL) {
		// A direct Quit() does not go through QuitRequested(), so the stop is asked for here too;
		// setting the flag twice changes nothing. Without a stop the release thread would wait for
		// ever.
		noMoreMidi();
		thread_id release = spawn_thread(ReleasePlayer, "Release Music", B_LOW_PRIORITY,
			player);
		resume_thread(release);
	}
}

void
AboutBox::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kScrollMessage:
			DoScroll();
			break;
		case B_CANCEL:
			PostMessage(B_QUIT_REQUESTED);
			break;
		default:
			NormalWindow::MessageReceived(message);
			break;
	}
}

bool
AboutBox::QuitRequested()
{
	noMoreMidi();
	return true;
}

void
AboutBox::FrameMoved(BPoint)
{
	for (int32 index = 0; index <= lastChildIndex; index++) {
		if (BView* child = ChildAt(index))
			child->Draw(child->Bounds());
	}
}

void
AboutBox::FrameResized(float, float)
{
	UpdateIfNeeded();
}

void
AboutBox::SetBitmap(BBitmap* bitmap)
{
	logoView->SetBitmap(bitmap);
	UpdateIfNeeded();
	if (player != NULL)
		return;
	BPath midiPath(DravellPath);
	midiPath.Append("star.mid");
	printf("midi path : %s\n", PathText(midiPath));
	askForMidi(midiPath);
}

// Call this only while `player` is NULL: the pointer is overwritten, and the destructor stops and
// releases only the player it then holds.
void
AboutBox::askForMidi(BPath path)
{
	player = new MidiPlayer(path);
	SoundPlayer* sound = player;
	sound->Play();
}

void
AboutBox::noMoreMidi()
{
	if (player != NULL)
		player->QuitRequested();
}

void
AboutBox::startRendering()
{
	if (glView != NULL)
		glView->Render();
}

void
AboutBox::DoScroll()
{
	scroller->ScrollBy(0, 1.0);
	scrollCount += 1;
	// Strictly greater: with a height of 100, tick 100 still leaves the view at 100 and tick 101
	// returns it to 0. The count and the view's offset are reset together so that they stay equal.
	if (scrollCount > textHeight) {
		scrollCount = 0;
		scroller->ScrollTo(BPoint(0, 0));
	}
}
