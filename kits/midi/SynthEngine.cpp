#include <SynthEngine.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <fluidsynth.h>

#include <MidiFileScan.h>
#include <SoundFonts.h>
#include <SystemLibrary.h>

namespace kit {

namespace {

// FluidSynth, loaded with the first synthesizer.
#define KIT_FLUIDSYNTH_FUNCTIONS(X) \
	X(fluid_set_log_function) \
	X(delete_fluid_synth) \
	X(delete_fluid_settings) \
	X(fluid_synth_system_reset) \
	X(new_fluid_player) \
	X(fluid_player_add_mem) \
	X(fluid_player_set_loop) \
	X(fluid_player_play) \
	X(fluid_player_get_current_tick) \
	X(fluid_is_soundfont) \
	X(new_fluid_settings) \
	X(fluid_settings_setnum) \
	X(fluid_settings_setstr) \
	X(fluid_settings_setint) \
	X(new_fluid_synth) \
	X(fluid_synth_sfload) \
	X(fluid_player_stop) \
	X(delete_fluid_player) \
	X(fluid_synth_all_sounds_off) \
	X(fluid_synth_write_float) \
	X(fluid_player_get_status) \
	X(fluid_player_get_total_ticks)

KIT_SYSTEM_LIBRARY(FluidSynthLibrary, KIT_FLUIDSYNTH_FUNCTIONS);
KIT_SYSTEM_LIBRARY_GET(FluidSynthLibrary, KIT_FLUIDSYNTH_FUNCTIONS, KIT_FLUIDSYNTH_SONAME)

// Only where a synthesizer was made, so with the library loaded.
const FluidSynthLibrary&
Fluid()
{
	return *FluidSynthLibrary::Get();
}

// FluidSynth's default gain of 0.2 leaves a General MIDI tune far below
// full scale; 1.0 brings the about window's tune to peaks near -5 dBFS with
// TimGM6mb. Louder moments are clipped, not wrapped.
constexpr double kSynthGain = 1.0;

// FluidSynth starts a looping song again as often as it ends within one
// call, and tries a song it failed to load again at once: a song of no
// length, or one it could not read, would never let a call return.
constexpr bigtime_t kShortestLoop = 100000;

// Frames rendered per call into FluidSynth: small enough for the stack,
// large enough to keep the calls few.
constexpr size_t kBlockFrames = 512;

void
LogToStandardError(int level, const char* message, void*)
{
	std::fprintf(stderr, "fluidsynth: %s\n", message);
}

// FluidSynth reports every soft problem of a SoundFont as a warning; only
// errors are worth a line.
void
QuietFluidSynthLog()
{
	static std::once_flag once;
	std::call_once(once, [] {
		Fluid().fluid_set_log_function(FLUID_PANIC, LogToStandardError, NULL);
		Fluid().fluid_set_log_function(FLUID_ERR, LogToStandardError, NULL);
		Fluid().fluid_set_log_function(FLUID_WARN, NULL, NULL);
		Fluid().fluid_set_log_function(FLUID_INFO, NULL, NULL);
		Fluid().fluid_set_log_function(FLUID_DBG, NULL, NULL);
	});
}

int16
ToSample(float value)
{
	float scaled = value * 32767.0f;
	return (int16)std::clamp(scaled, -32768.0f, 32767.0f);
}

}	// namespace

SynthEngine::SynthEngine()
	:
	fSettings(NULL),
	fSynth(NULL),
	fPlayer(NULL),
	fState(kStopped),
	fFadeLeft(0),
	fDuration(0),
	fPlayerHasSong(false),
	fLooping(false),
	fVolume(1.0)
{
}

SynthEngine::~SynthEngine()
{
	std::lock_guard<std::mutex> lock(fLock);
	_Halt();
	if (fSynth != NULL)
		Fluid().delete_fluid_synth(fSynth);
	if (fSettings != NULL)
		Fluid().delete_fluid_settings(fSettings);
}

status_t
SynthEngine::Load(std::vector<uint8> song)
{
	MidiFileInfo info;
	if (ScanMidiFile(song, &info) != B_OK) {
		Unload();
		return B_BAD_MIDI_DATA;
	}

	bool haveSynth;
	{
		std::lock_guard<std::mutex> lock(fLock);
		_Halt();
		fSong.clear();
		haveSynth = fSynth != NULL;
	}

	// Loading a SoundFont takes a while; the sound device's thread need not
	// wait for it, as it cannot use a synthesizer that is not there yet.
	fluid_settings_t* settings = NULL;
	fluid_synth_t* synth = NULL;
	if (!haveSynth) {
		status_t status = _MakeSynth(&settings, &synth);
		if (status != B_OK)
			return status;
	}

	std::lock_guard<std::mutex> lock(fLock);
	if (synth != NULL) {
		if (fSynth == NULL) {
			fSynth = synth;
			fSettings = settings;
		} else {
			Fluid().delete_fluid_synth(synth);
			Fluid().delete_fluid_settings(settings);
		}
	}
	fSong = std::move(song);
	fDuration = info.duration;
	return B_OK;
}

void
SynthEngine::Unload()
{
	std::lock_guard<std::mutex> lock(fLock);
	_Halt();
	fSong.clear();
}

status_t
SynthEngine::Start()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fSong.empty())
		return B_NO_SONG_PRESENT;
	_Halt();

	// A fresh player for each start: it begins at the song's first tick
	// with the synthesizer's channels in their initial state.
	Fluid().fluid_synth_system_reset(fSynth);
	fPlayer = Fluid().new_fluid_player(fSynth);
	if (fPlayer == NULL)
		return B_NO_MEMORY;
	// The first pass plays once; looping waits until the player has read
	// the song (_RenderBlock).
	fPlayerHasSong = false;
	if (Fluid().fluid_player_add_mem(fPlayer, fSong.data(), fSong.size()) != FLUID_OK
		|| Fluid().fluid_player_set_loop(fPlayer, 0) != FLUID_OK
		|| Fluid().fluid_player_play(fPlayer) != FLUID_OK) {
		_Halt();
		return B_ERROR;
	}
	fState = kPlaying;
	return B_OK;
}

void
SynthEngine::Stop()
{
	std::lock_guard<std::mutex> lock(fLock);
	_Halt();
}

void
SynthEngine::Fade()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fState == kPlaying) {
		fState = kFading;
		fFadeLeft = kFadeFrames;
	}
}

bool
SynthEngine::IsPlaying() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fState != kStopped;
}

bool
SynthEngine::WaitUntilStopped(bigtime_t timeout) const
{
	std::unique_lock<std::mutex> lock(fLock);
	return fStopped.wait_for(lock, std::chrono::microseconds(timeout),
		[this] { return fState == kStopped; });
}

void
SynthEngine::SetLooping(bool loop)
{
	std::lock_guard<std::mutex> lock(fLock);
	fLooping = loop;
	// Without looping the player ends after the pass it is in.
	if (fPlayer != NULL && fPlayerHasSong)
		Fluid().fluid_player_set_loop(fPlayer, _LoopCount());
}

void
SynthEngine::SetVolume(double volume)
{
	std::lock_guard<std::mutex> lock(fLock);
	fVolume = std::max(0.0, volume);
}

double
SynthEngine::Volume() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fVolume;
}

bigtime_t
SynthEngine::Duration() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fSong.empty() ? 0 : fDuration;
}

int32
SynthEngine::CurrentTick() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fPlayer != NULL ? Fluid().fluid_player_get_current_tick(fPlayer) : 0;
}

void
SynthEngine::Render(int16* frames, size_t count)
{
	std::lock_guard<std::mutex> lock(fLock);
	while (count > 0 && fState != kStopped) {
		size_t block = std::min(count, kBlockFrames);
		_RenderBlock(frames, block);
		frames += block * kChannelCount;
		count -= block;
	}
	std::memset(frames, 0, count * kChannelCount * sizeof(int16));
}

status_t
SynthEngine::_MakeSynth(fluid_settings_t** settingsOut, fluid_synth_t** synthOut) const
{
	std::string soundFont;
	status_t status = FindSoundFont(&soundFont);
	if (status != B_OK)
		return status;
	// Without FluidSynth no SoundFont loads.
	if (FluidSynthLibrary::Get() == NULL)
		return B_BAD_INSTRUMENT;
	QuietFluidSynthLog();
	// Its header first: the loader has noisy complaints about other files.
	if (!Fluid().fluid_is_soundfont(soundFont.c_str()))
		return B_BAD_INSTRUMENT;

	fluid_settings_t* settings = Fluid().new_fluid_settings();
	if (settings == NULL)
		return B_NO_MEMORY;
	Fluid().fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
	Fluid().fluid_settings_setnum(settings, "synth.gain", kSynthGain);
	// The player advances with the rendered sound, not with a clock of its
	// own, and a loop must not cut the last notes' echo.
	Fluid().fluid_settings_setstr(settings, "player.timing-source", "sample");
	Fluid().fluid_settings_setint(settings, "player.reset-synth", 0);

	fluid_synth_t* synth = Fluid().new_fluid_synth(settings);
	if (synth == NULL) {
		Fluid().delete_fluid_settings(settings);
		return B_NO_MEMORY;
	}
	if (Fluid().fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
		Fluid().delete_fluid_synth(synth);
		Fluid().delete_fluid_settings(settings);
		return B_BAD_INSTRUMENT;
	}
	*settingsOut = settings;
	*synthOut = synth;
	return B_OK;
}

// With the lock held: how many more times FluidSynth plays the song after
// this pass, -1 for ever.
int
SynthEngine::_LoopCount() const
{
	return fLooping && fDuration >= kShortestLoop && fPlayerHasSong ? -1 : 0;
}

// With the lock held.
void
SynthEngine::_Halt()
{
	if (fPlayer != NULL) {
		Fluid().fluid_player_stop(fPlayer);
		Fluid().delete_fluid_player(fPlayer);
		fPlayer = NULL;
	}
	if (fSynth != NULL)
		Fluid().fluid_synth_all_sounds_off(fSynth, -1);
	fState = kStopped;
	fFadeLeft = 0;
	fStopped.notify_all();
}

// With the lock held, while playing: renders `count` frames, at most
// kBlockFrames; the state may be kStopped afterwards.
void
SynthEngine::_RenderBlock(int16* frames, size_t count)
{
	float left[kBlockFrames];
	float right[kBlockFrames];
	Fluid().fluid_synth_write_float(fSynth, (int)count, left, 0, 1, right, 0, 1);

	float gain = (float)fVolume;
	for (size_t i = 0; i < count; i++) {
		float factor = gain;
		if (fState == kFading) {
			factor = fFadeLeft > 0 ? gain * fFadeLeft / kFadeFrames : 0.0f;
			if (fFadeLeft > 0)
				fFadeLeft--;
		}
		frames[2 * i] = ToSample(left[i] * factor);
		frames[2 * i + 1] = ToSample(right[i] * factor);
	}

	// A fade ends with its last frame; a song without looping ends when the
	// player has let its last notes ring out.
	bool done = Fluid().fluid_player_get_status(fPlayer) == FLUID_PLAYER_DONE;
	if ((fState == kFading && fFadeLeft == 0) || done) {
		_Halt();
		return;
	}
	// The player reads the song in the first block it plays; one it has
	// read with some length in it may loop.
	if (!fPlayerHasSong && Fluid().fluid_player_get_total_ticks(fPlayer) > 0) {
		fPlayerHasSong = true;
		Fluid().fluid_player_set_loop(fPlayer, _LoopCount());
	}
}

}	// namespace kit
