/*
 * Empty bodies: a subclass overrides Play to make a sound.
 */
#include "SoundPlayer.h"

void
SoundPlayer::Play()
{
}

SoundPlayer::~SoundPlayer()
{
}
