#include <AudioOutput.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include <SDL.h>

#include <SynthEngine.h>
#include <SystemLibrary.h>

namespace kit {

namespace {

// SDL's audio part, loaded with the first output.
#define KIT_SDL_AUDIO_FUNCTIONS(X) \
	X(SDL_InitSubSystem) \
	X(SDL_OpenAudioDevice) \
	X(SDL_QuitSubSystem) \
	X(SDL_GetError) \
	X(SDL_PauseAudioDevice) \
	X(SDL_CloseAudioDevice)

KIT_SYSTEM_LIBRARY(SdlAudioLibrary, KIT_SDL_AUDIO_FUNCTIONS);
KIT_SYSTEM_LIBRARY_GET(SdlAudioLibrary, KIT_SDL_AUDIO_FUNCTIONS, KIT_SDL2_SONAME)

std::atomic<bool> sUseDevice(true);

// SDL's start and end of its audio part are not safe from several threads
// at once. Trying again after a failure would only repeat the sound
// system's complaints on the standard error stream.
std::mutex sDeviceLock;
bool sDeviceFailed = false;

// About 23 ms of sound per callback at 44.1 kHz.
constexpr Uint16 kDeviceFrames = 1024;

}	// namespace

void
UseSoundDevice(bool use)
{
	sUseDevice = use;
}

bool
UsesSoundDevice()
{
	return sUseDevice;
}

AudioOutput*
AudioOutput::Open(SynthEngine* engine)
{
	if (!sUseDevice)
		return NULL;
	std::lock_guard<std::mutex> lock(sDeviceLock);
	if (sDeviceFailed)
		return NULL;
	// The loader has said why it could not.
	const SdlAudioLibrary* sdl = SdlAudioLibrary::Get();
	if (sdl == NULL) {
		sDeviceFailed = true;
		return NULL;
	}

	SDL_AudioDeviceID device = 0;
	if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
		SDL_AudioSpec wanted = {};
		wanted.freq = SynthEngine::kSampleRate;
		wanted.format = AUDIO_S16SYS;
		wanted.channels = SynthEngine::kChannelCount;
		wanted.samples = kDeviceFrames;
		wanted.callback = _Feed;
		wanted.userdata = engine;
		// SDL converts to whatever the device takes.
		device = sdl->SDL_OpenAudioDevice(NULL, 0, &wanted, NULL, 0);
		if (device == 0)
			sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
	}
	if (device == 0) {
		std::fprintf(stderr, "midi: no sound device (%s); the music is silent\n",
			sdl->SDL_GetError());
		sDeviceFailed = true;
		return NULL;
	}
	sdl->SDL_PauseAudioDevice(device, 0);
	return new AudioOutput(device);
}

AudioOutput::AudioOutput(uint32 device)
	:
	fDevice(device)
{
}

AudioOutput::~AudioOutput()
{
	// An output exists only with the library loaded.
	const SdlAudioLibrary* sdl = SdlAudioLibrary::Get();
	std::lock_guard<std::mutex> lock(sDeviceLock);
	sdl->SDL_CloseAudioDevice(fDevice);
	sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void
AudioOutput::_Feed(void* engine, uint8* stream, int length)
{
	size_t frames = (size_t)length / (SynthEngine::kChannelCount * sizeof(int16));
	((SynthEngine*)engine)->Render((int16*)stream, frames);
}

}	// namespace kit
