#ifndef SOUND_PLAYER_H
#define SOUND_PLAYER_H

// Something the about window can play; a plain player plays nothing.
class SoundPlayer {
public:
	virtual void Play();
	virtual ~SoundPlayer();
};

#endif
