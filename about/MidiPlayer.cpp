#include "MidiPlayer.h"

#include <Entry.h>

MidiPlayer::MidiPlayer(BPath path)
	:
	stopRequested(false),
	mediaPath(path),
	playThreadId(-1)
{
}

MidiPlayer::~MidiPlayer()
{
}

void
MidiPlayer::Play()
{
	playThreadId = spawn_thread(playThread, "Play Music", B_NORMAL_PRIORITY, this);
	resume_thread(playThreadId);
}

void
MidiPlayer::QuitRequested()
{
	stopRequested = true;
}

BPath
MidiPlayer::getMediaPath()
{
	return mediaPath;
}

int32
MidiPlayer::playThread(void* data)
{
	MidiPlayer* player = (MidiPlayer*)data;
	BPath path = player->getMediaPath();
	entry_ref ref;
	get_ref_for_path(path.Path(), &ref);

	// A file that cannot be loaded is silence; the thread still waits for
	// the stop request like any other.
	player->synth.LoadFile(&ref);
	player->synth.EnableLooping(true);
	player->synth.Start();

	while (!player->stopRequested)
		snooze(1000000);

	player->synth.Fade();
	return 0;
}
