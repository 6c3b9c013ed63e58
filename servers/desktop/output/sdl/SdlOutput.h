#ifndef DESKTOP_SDL_OUTPUT_H
#define DESKTOP_SDL_OUTPUT_H

#include <memory>
#include <vector>

#include "../OutputBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// The desktop in one window of the host's display, scaled down to fit the
// host's screen when it is larger, with the host's mouse and keyboard as
// the desktop's. SDL's video driver is the one SDL_VIDEODRIVER names; when
// it names none, X11 where DISPLAY is set, else Wayland where
// WAYLAND_DISPLAY is.
class SdlOutput : public OutputBackend {
public:
	SdlOutput();
	~SdlOutput() override;

	status_t Open(const ScreenState& state) override;
	void ScreenChanged(const ScreenState& state) override {}
	int PollInterval() const override { return 10; }
	void HandleEvents() override;
	void Present(pixman_image_t* display, const PixelRegion& changed) override;
	void SetInput(const Input& input) override { fInput = input; }

	// The host window's size in its own pixels.
	void GetWindowSize(int32* width, int32* height) const;
	// What the host window shows now, as B_RGB32 rows of its own size.
	status_t ReadShown(std::vector<uint32>* pixels);

private:
	void _Show();
	void _Key(int scancode, bool down);
	int32 _Modifiers() const;

	SDL_Window* fWindow;
	SDL_Renderer* fRenderer;
	SDL_Texture* fTexture;
	int32 fWidth;
	int32 fHeight;
	int32 fButtons;
	// A printable key's code, waiting for the text it types.
	int32 fPendingKey;
	Input fInput;
};

std::unique_ptr<OutputBackend> CreateSdlOutput();

#endif
