/*
 * Shows the composed desktop in one SDL window and turns SDL's events into the desktop's mouse,
 * wheel and key input. Open() builds the window, renderer and a texture of the desktop's full
 * size; Present() copies changed pixels into that texture and _Show() draws it, scaled, to the
 * window. Because the texture keeps the last picture, an exposed window is redrawn without asking
 * the server. HandleEvents() drains SDL's queue and reports through the callbacks given to
 * SetInput(), skipping those that are not set. Printable keys take two events: _Key() remembers
 * the code and the text event that follows sends it.
 */
#include "SdlOutput.h"

#include "../../ScreenState.h"
#include "../../input/KeyMap.h"
#include "../../compositor/PixelRegion.h"
#include "../../Log.h"

#include <SDL.h>

#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace {

// Keys without text of their own, by SDL scancode.
struct NamedScancode {
	// _Key() compares this with the scancode of each key event; the position of the key counts,
	// not the host's layout.
	SDL_Scancode scancode;
	// Must be a name KeyMap::FindNamedKey() knows, as _Key() uses the entry it returns directly.
	const char* name;
};

const NamedScancode kNamedScancodes[] = {
	{ SDL_SCANCODE_ESCAPE, "Escape" }, { SDL_SCANCODE_RETURN, "Return" },
	{ SDL_SCANCODE_KP_ENTER, "Enter" }, { SDL_SCANCODE_TAB, "Tab" },
	{ SDL_SCANCODE_BACKSPACE, "Backspace" }, { SDL_SCANCODE_DELETE, "Delete" },
	{ SDL_SCANCODE_INSERT, "Insert" }, { SDL_SCANCODE_HOME, "Home" },
	{ SDL_SCANCODE_END, "End" }, { SDL_SCANCODE_PAGEUP, "PageUp" },
	{ SDL_SCANCODE_PAGEDOWN, "PageDown" }, { SDL_SCANCODE_LEFT, "Left" },
	{ SDL_SCANCODE_RIGHT, "Right" }, { SDL_SCANCODE_UP, "Up" },
	{ SDL_SCANCODE_DOWN, "Down" }, { SDL_SCANCODE_F1, "F1" }, { SDL_SCANCODE_F2, "F2" },
	{ SDL_SCANCODE_F3, "F3" }, { SDL_SCANCODE_F4, "F4" }, { SDL_SCANCODE_F5, "F5" },
	{ SDL_SCANCODE_F6, "F6" }, { SDL_SCANCODE_F7, "F7" }, { SDL_SCANCODE_F8, "F8" },
	{ SDL_SCANCODE_F9, "F9" }, { SDL_SCANCODE_F10, "F10" }, { SDL_SCANCODE_F11, "F11" },
	{ SDL_SCANCODE_F12, "F12" },
};

// The character a key types unshifted on a US keyboard, for the others.
char
UsCharacter(SDL_Scancode scancode)
{
	// SDL numbers the letters in a row, so the distance from A gives the character: SDL_SCANCODE_C
	// is A + 2, hence 'c'.
	if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
		return 'a' + (scancode - SDL_SCANCODE_A);
	// The digits run from 1 to 9 with 0 after 9, so 0 cannot join this range and has its own case
	// below.
	if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
		return '1' + (scancode - SDL_SCANCODE_1);
	switch (scancode) {
		case SDL_SCANCODE_0: return '0';
		case SDL_SCANCODE_SPACE: return ' ';
		case SDL_SCANCODE_MINUS: return '-';
		case SDL_SCANCODE_EQUALS: return '=';
		case SDL_SCANCODE_LEFTBRACKET: return '[';
		case SDL_SCANCODE_RIGHTBRACKET: return ']';
		case SDL_SCANCODE_BACKSLASH: return '\\';
		case SDL_SCANCODE_SEMICOLON: return ';';
		case SDL_SCANCODE_APOSTROPHE: return '\'';
		case SDL_SCANCODE_GRAVE: return '`';
		case SDL_SCANCODE_COMMA: return ',';
		case SDL_SCANCODE_PERIOD: return '.';
		case SDL_SCANCODE_SLASH: return '/';
		default: return '\0';
	}
}

// Maps an SDL button number to its bit in fButtons, where left and right held together give 1 | 2
// = 3. Other buttons give 0, which leaves the mask as it was on both press and release.
int32
ButtonBit(uint8 button)
{
	switch (button) {
		case SDL_BUTTON_LEFT: return 1;
		case SDL_BUTTON_RIGHT: return 2;
		case SDL_BUTTON_MIDDLE: return 4;
		default: return 0;
	}
}

}	// namespace

SdlOutput::SdlOutput()
	:
	fWindow(NULL),
	fRenderer(NULL),
	fTexture(NULL),
	fWidth(0),
	fHeight(0),
	fButtons(0),
	fPendingKey(0)
{
}

// Open() may have stopped half way, so each object is checked. The texture belongs to the renderer
// and the renderer to the window, hence this order.
SdlOutput::~SdlOutput()
{
	if (fTexture != NULL)
		SDL_DestroyTexture(fTexture);
	if (fRenderer != NULL)
		SDL_DestroyRenderer(fRenderer);
	if (fWindow != NULL)
		SDL_DestroyWindow(fWindow);
	// The server uses nothing else of SDL.
	SDL_Quit();
}

status_t
SdlOutput::Open(const ScreenState& state)
{
	// Left to itself SDL tries Wayland first, even under X.
	if (getenv("SDL_VIDEODRIVER") == NULL) {
		// SDL reads the variable when its video starts, so the choice must be made before
		// SDL_InitSubSystem(). With both displays set, X11 wins.
		if (getenv("DISPLAY") != NULL)
			setenv("SDL_VIDEODRIVER", "x11", 1);
		else if (getenv("WAYLAND_DISPLAY") != NULL)
			setenv("SDL_VIDEODRIVER", "wayland", 1);
		else {
			Log("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
			return B_NO_INIT;
		}
	}
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		Log("SDL cannot start its video: %s", SDL_GetError());
		return B_NO_INIT;
	}

	// A BRect includes its last pixel: a frame from 0 to 1023 has an integer width of 1023 and is
	// 1024 pixels wide.
	fWidth = state.Frame().IntegerWidth() + 1;
	fHeight = state.Frame().IntegerHeight() + 1;
	// Scaled down to fit the host's screen, never up.
	double scale = 1;
	SDL_Rect usable;
	// The tighter side decides, which keeps the proportions. A 1024x768 desktop on a usable
	// 800x700 gets min(1, 0.78, 0.91) and so an 800x600 window. If the bounds cannot be had, the
	// scale stays 1.
	if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
		scale = std::min({ 1.0, (double)usable.w / fWidth, (double)usable.h / fHeight });
	int width = std::max(1, (int)(fWidth * scale));
	int height = std::max(1, (int)(fHeight * scale));

	// SDL looks at this hint when a texture is created, so it has to come before
	// SDL_CreateTexture().
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
	fWindow = SDL_CreateWindow("Dravell desktop", SDL_WINDOWPOS_CENTERED,
		SDL_WINDOWPOS_CENTERED, width, height, 0);
	// Without a screen to show it on, graphics hardware is of no use.
	const char* driver = SDL_GetCurrentVideoDriver();
	bool headless = driver != NULL
		&& (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
	if (headless)
		SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	if (fWindow != NULL && !headless)
		fRenderer = SDL_CreateRenderer(fWindow, -1, 0);
	// Reached both when the driver is headless and when SDL's default renderer could not be made.
	if (fWindow != NULL && fRenderer == NULL)
		fRenderer = SDL_CreateRenderer(fWindow, -1, SDL_RENDERER_SOFTWARE);
	if (fRenderer != NULL) {
		// Mouse positions then come in screen pixels, whatever the scale.
		SDL_RenderSetLogicalSize(fRenderer, fWidth, fHeight);
		// The texture has the desktop's size, not the window's; scaling happens when it is drawn.
		// Its format is 32 bits per pixel like B_RGB32, so Present() can hand rows over without
		// converting them.
		fTexture = SDL_CreateTexture(fRenderer, SDL_PIXELFORMAT_RGB888,
			SDL_TEXTUREACCESS_STREAMING, fWidth, fHeight);
	}
	// One check covers the window, the renderer and the texture, since a failure of an earlier one
	// leaves fTexture NULL. The destructor frees whatever was made.
	if (fTexture == NULL) {
		Log("SDL cannot make the desktop's window: %s", SDL_GetError());
		return B_NO_INIT;
	}
	// The desktop draws its own cursor.
	SDL_ShowCursor(SDL_DISABLE);
	// Without text input SDL sends no SDL_TEXTINPUT, and the presses _Key() holds back would never
	// be reported.
	SDL_StartTextInput();
	return B_OK;
}

void
SdlOutput::HandleEvents()
{
	SDL_Event event;
	// Empties the whole queue on each call, as several events can gather between two polls.
	while (SDL_PollEvent(&event)) {
		switch (event.type) {
			case SDL_QUIT:
				// The server ends as it does on SIGTERM.
				raise(SIGTERM);
				break;
			case SDL_WINDOWEVENT:
				if (event.window.event == SDL_WINDOWEVENT_EXPOSED
					|| event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
					_Show();
				break;
			case SDL_MOUSEMOTION:
				if (fInput.mouse)
					fInput.mouse(event.motion.x, event.motion.y, fButtons);
				break;
			case SDL_MOUSEBUTTONDOWN:
			case SDL_MOUSEBUTTONUP:
				// The mask is kept here so that motion events can report the buttons held during a
				// drag.
				if (event.type == SDL_MOUSEBUTTONDOWN)
					fButtons |= ButtonBit(event.button.button);
				else
					fButtons &= ~ButtonBit(event.button.button);
				if (fInput.mouse)
					fInput.mouse(event.button.x, event.button.y, fButtons);
				break;
			case SDL_MOUSEWHEEL:
				// Positive y is away from the user in SDL, down the page here.
				if (fInput.wheel)
					fInput.wheel(event.wheel.x, -event.wheel.y);
				break;
			case SDL_KEYDOWN:
			case SDL_KEYUP:
				_Key(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
				break;
			case SDL_TEXTINPUT:
				// Completes the press that _Key() left in fPendingKey. The code is then cleared,
				// so text that comes without a key press of its own is reported with key 0 instead
				// of the previous key.
				if (fInput.key)
					fInput.key(fPendingKey, event.text.text, _Modifiers(), true);
				fPendingKey = 0;
				break;
		}
	}
}

// Reports named keys at once with the bytes KeyMap gives them. A printable key sends its release
// and its shortcuts at once, but a plain press only sets fPendingKey: the text, with Shift and the
// host's layout applied, comes in SDL_TEXTINPUT. Typing "a" thus gives a key down with "a" from
// HandleEvents() and a key up with no bytes from here.
void
SdlOutput::_Key(int scancode, bool down)
{
	if (!fInput.key)
		return;
	for (const NamedScancode& named : kNamedScancodes) {
		if (named.scancode == scancode) {
			const KeyMap::NamedKey* key = KeyMap::FindNamedKey(named.name);
			fInput.key(key->key, key->bytes, _Modifiers(), down);
			return;
		}
	}
	char character = UsCharacter((SDL_Scancode)scancode);
	bool shifted;
	int32 key = character != '\0' ? KeyMap::KeyForCharacter(character, &shifted) : 0;
	// Keys in neither table end here, among them Shift or Control pressed alone; they show only as
	// modifiers of other events.
	if (key == 0)
		return;
	int32 modifiers = _Modifiers();
	if (!down)
		fInput.key(key, "", modifiers, false);
	else if ((modifiers & (KeyMap::kCommandKey | KeyMap::kControlKey)) != 0) {
		// Shortcuts type no text: the key's own character goes along.
		fInput.key(key, std::string(1, character), modifiers, true);
	} else
		fPendingKey = key;
}

// Reads SDL's current modifier state. The masks match either side of the keyboard, and Shift,
// Control and Alt are reported as the left key whichever was pressed. Alt acts as Command and the
// GUI key as Option.
int32
SdlOutput::_Modifiers() const
{
	SDL_Keymod state = SDL_GetModState();
	int32 modifiers = 0;
	if ((state & KMOD_SHIFT) != 0)
		modifiers |= KeyMap::kShiftKey | KeyMap::kLeftShiftKey;
	if ((state & KMOD_CTRL) != 0)
		modifiers |= KeyMap::kControlKey | KeyMap::kLeftControlKey;
	if ((state & KMOD_ALT) != 0)
		modifiers |= KeyMap::kCommandKey | KeyMap::kLeftCommandKey;
	if ((state & KMOD_GUI) != 0)
		modifiers |= KeyMap::kOptionKey;
	if ((state & KMOD_CAPS) != 0)
		modifiers |= KeyMap::kCapsLock;
	return modifiers;
}

void
SdlOutput::Present(pixman_image_t* display, const PixelRegion& changed)
{
	if (fTexture == NULL || changed.IsEmpty())
		return;
	// One rectangle around all changes is uploaded. It may take in unchanged pixels, which does no
	// harm because `display` holds the complete screen.
	pixman_box32_t box = changed.Extents();
	box.x1 = std::max(box.x1, 0);
	box.y1 = std::max(box.y1, 0);
	box.x2 = std::min(box.x2, fWidth);
	box.y2 = std::min(box.y2, fHeight);
	if (BoxIsEmpty(box))
		return;
	const uint8* bits = (const uint8*)pixman_image_get_data(display);
	int stride = pixman_image_get_stride(display);
	// x2 and y2 lie just past the last pixel, so the differences are the sizes without adding 1.
	SDL_Rect rect = { box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1 };
	// The source pointer must start at the rectangle's first pixel, 4 bytes per pixel: with a
	// stride of 4096, a box at x 10, y 2 starts at 2 * 4096 + 40 = 8232. The full stride then
	// leads from row to row.
	SDL_UpdateTexture(fTexture, &rect, bits + (size_t)box.y1 * stride + box.x1 * 4, stride);
	_Show();
}

// Draws the whole texture each time, since SDL does not promise that the back buffer keeps its
// contents after a present.
void
SdlOutput::_Show()
{
	if (fTexture == NULL)
		return;
	SDL_RenderClear(fRenderer);
	SDL_RenderCopy(fRenderer, fTexture, NULL, NULL);
	SDL_RenderPresent(fRenderer);
}

// Asks the renderer for its output size, which is the size ReadShown() reads. Gives 0 by 0 before
// Open() has made a renderer.
void
SdlOutput::GetWindowSize(int32* width, int32* height) const
{
	int w = 0;
	int h = 0;
	if (fRenderer != NULL)
		SDL_GetRendererOutputSize(fRenderer, &w, &h);
	*width = w;
	*height = h;
}

status_t
SdlOutput::ReadShown(std::vector<uint32>* pixels)
{
	if (fTexture == NULL)
		return B_NO_INIT;
	int32 width;
	int32 height;
	GetWindowSize(&width, &height);
	pixels->resize((size_t)width * height);
	// What a frame shows, drawn again and read before it is presented.
	SDL_RenderClear(fRenderer);
	SDL_RenderCopy(fRenderer, fTexture, NULL, NULL);
	// The logical size would scale the read; the whole output is wanted.
	SDL_Rect all = { 0, 0, width, height };
	// The logical size also governs how mouse positions are converted, so it is put back right
	// after the read, before the result is looked at, even when the read failed.
	SDL_RenderSetLogicalSize(fRenderer, 0, 0);
	int result = SDL_RenderReadPixels(fRenderer, &all, SDL_PIXELFORMAT_RGB888, pixels->data(),
		width * 4);
	SDL_RenderSetLogicalSize(fRenderer, fWidth, fHeight);
	SDL_RenderPresent(fRenderer);
	return result == 0 ? B_OK : B_ERROR;
}

std::unique_ptr<OutputBackend>
CreateSdlOutput()
{
	return std::make_unique<SdlOutput>();
}
