#ifndef KIT_SYNTH_ENGINE_H
#define KIT_SYNTH_ENGINE_H

#include <condition_variable>
#include <mutex>
#include <vector>

#include <SupportDefs.h>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace kit {

// A software synthesizer with a General MIDI SoundFont that plays one
// standard MIDI file. It makes sound only when asked for frames (Render):
// the sound device's thread asks for them, or a test does. Every operation
// may be called from any thread.
class SynthEngine {
public:
	static constexpr int kSampleRate = 44100;
	static constexpr int kChannelCount = 2;
	// A fade takes one second of sound.
	static constexpr int32 kFadeFrames = kSampleRate;

	SynthEngine();
	~SynthEngine();

	SynthEngine(const SynthEngine&) = delete;
	SynthEngine& operator=(const SynthEngine&) = delete;

	// Takes the bytes of a standard MIDI file, loading the SoundFont on the
	// first call. B_BAD_MIDI_DATA when they are not one (ScanMidiFile),
	// B_BAD_INSTRUMENT
	// when no SoundFont can be loaded. Whatever played before stops.
	status_t Load(std::vector<uint8> song);
	void Unload();

	// Plays the song from its beginning; B_NO_SONG_PRESENT without one.
	status_t Start();
	// Silent at once.
	void Stop();
	// Lowers the volume to nothing over kFadeFrames rendered frames, then
	// stops. Stops at once when nothing plays.
	void Fade();
	// True from Start until the song has ended, been stopped or faded out.
	bool IsPlaying() const;
	// Waits until IsPlaying() is false; false when the time ran out first.
	bool WaitUntilStopped(bigtime_t timeout) const;

	// Whether the song starts again at its end; may change while it plays.
	// A song shorter than a tenth of a second plays once.
	void SetLooping(bool loop);
	void SetVolume(double volume);
	double Volume() const;

	// The loaded song's length in microseconds; 0 without one.
	bigtime_t Duration() const;
	// Where the song is, in MIDI ticks from its beginning; 0 when stopped.
	int32 CurrentTick() const;

	// Fills `frames` with `count` frames of interleaved stereo, 16-bit
	// samples at kSampleRate: the song as it goes on, or silence.
	void Render(int16* frames, size_t count);

private:
	enum State { kStopped, kPlaying, kFading };

	status_t _MakeSynth(fluid_settings_t** settings, fluid_synth_t** synth) const;
	int _LoopCount() const;
	void _Halt();
	void _RenderBlock(int16* frames, size_t count);

	mutable std::mutex fLock;
	mutable std::condition_variable fStopped;
	fluid_settings_t* fSettings;
	fluid_synth_t* fSynth;
	fluid_player_t* fPlayer;
	std::vector<uint8> fSong;
	State fState;
	int32 fFadeLeft;
	bigtime_t fDuration;
	// Whether the player has read the song and found ticks in it.
	bool fPlayerHasSong;
	bool fLooping;
	double fVolume;
};

}	// namespace kit

#endif
