#include <MidiSynthFile.h>

#include <vector>

#include <Entry.h>
#include <File.h>

#include <AudioOutput.h>
#include <SynthEngine.h>

namespace {

// Far more than any tune; a larger file is not read into memory.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

// The fade runs on the device's thread; if the device stalls, the wait
// ends anyway a little after the fade should have.
constexpr bigtime_t kFadeWait = 1000000LL * kit::SynthEngine::kFadeFrames
	/ kit::SynthEngine::kSampleRate + 500000;

status_t
ReadWholeFile(const entry_ref* ref, std::vector<uint8>* bytes)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	BFile file(ref, B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	off_t size;
	status = file.GetSize(&size);
	if (status != B_OK)
		return status;
	if (size > kMaxFileSize)
		return B_BAD_MIDI_DATA;

	bytes->resize((size_t)size);
	ssize_t read = file.ReadAt(0, bytes->data(), bytes->size());
	if (read < 0)
		return (status_t)read;
	return (size_t)read == bytes->size() ? B_OK : B_IO_ERROR;
}

}	// namespace

BMidiSynthFile::BMidiSynthFile()
{
}

BMidiSynthFile::~BMidiSynthFile()
{
}

status_t
BMidiSynthFile::LoadFile(const entry_ref* midiFileRef)
{
	UnloadFile();
	std::vector<uint8> song;
	status_t status = ReadWholeFile(midiFileRef, &song);
	if (status != B_OK)
		return status;
	return fEngine->Load(std::move(song));
}

void
BMidiSynthFile::UnloadFile()
{
	Stop();
	fEngine->Unload();
}

status_t
BMidiSynthFile::Start()
{
	status_t status = fEngine->Start();
	if (status != B_OK)
		return status;
	_OpenOutput();
	return B_OK;
}

void
BMidiSynthFile::Stop()
{
	_CloseOutput();
	fEngine->Stop();
}

void
BMidiSynthFile::Fade()
{
	fEngine->Fade();
	if (_HasOutput()) {
		fEngine->WaitUntilStopped(kFadeWait);
		Stop();
	} else if (kit::UsesSoundDevice()) {
		// No device, so nothing renders the fade: it is silent already.
		fEngine->Stop();
	}
}

bool
BMidiSynthFile::IsFinished() const
{
	return !fEngine->IsPlaying();
}

void
BMidiSynthFile::EnableLooping(bool loop)
{
	fEngine->SetLooping(loop);
}
