/*
 * Answers questions about the one desktop screen by asking the desktop server afresh on each call,
 * so a BScreen holds nothing but its id. Geometry and desktop colours travel as messages over the
 * shared ServerLink, and the server-backed calls first check that the id is the main screen's. The
 * palette calls need neither server nor valid id, since they read the kit's own system palette.
 */
#include <Screen.h>

#include <Message.h>

#include <Palette.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

using namespace kit::protocol;

const screen_id B_MAIN_SCREEN_ID = { 0 };

namespace {

status_t
GetScreen(BMessage* reply)
{
	return kit::ServerLink::Default().Request(BMessage(kGetScreen), reply);
}

void
SetColor(rgb_color color, int32 workspace, bool stick)
{
	BMessage request(kSetDesktopColor);
	// A negative workspace leaves the field out of the request; the SetDesktopColor() without a
	// workspace passes -1 for this.
	if (workspace >= 0)
		request.AddInt32(kFieldWorkspace, workspace);
	request.AddColor(kFieldColor, color);
	request.AddBool(kFieldStick, stick);
	kit::ServerLink::Default().Request(request, NULL);
}

}	// namespace

BScreen::BScreen(screen_id id)
	:
	fID(id)
{
}

BScreen::BScreen(BWindow* window)
	:
	fID(B_MAIN_SCREEN_ID)
{
}

BScreen::~BScreen()
{
}

bool
BScreen::IsValid()
{
	// The id is compared first, so another id is refused without touching the link.
	return fID.id == B_MAIN_SCREEN_ID.id && kit::ServerLink::Default().Connect() == B_OK;
}

status_t
BScreen::SetToNext()
{
	return B_ERROR;
}

screen_id
BScreen::ID()
{
	return fID;
}

color_space
BScreen::ColorSpace()
{
	return IsValid() ? B_RGB32 : B_NO_COLOR_SPACE;
}

BRect
BScreen::Frame()
{
	BMessage reply;
	if (fID.id != B_MAIN_SCREEN_ID.id || GetScreen(&reply) != B_OK)
		return BRect();
	return reply.GetRect(kFieldScreen, BRect());
}

rgb_color
BScreen::DesktopColor()
{
	BMessage reply;
	rgb_color color = make_color(0, 0, 0);
	// The reply lists the colours by workspace, and its current workspace picks the entry. Black
	// is returned for another id or a failed request.
	if (fID.id == B_MAIN_SCREEN_ID.id && GetScreen(&reply) == B_OK)
		reply.FindColor(kFieldDesktopColor, reply.GetInt32(kFieldCurrent, 0), &color);
	return color;
}

rgb_color
BScreen::DesktopColor(uint32 workspace)
{
	BMessage reply;
	rgb_color color = make_color(0, 0, 0);
	if (fID.id == B_MAIN_SCREEN_ID.id && GetScreen(&reply) == B_OK)
		reply.FindColor(kFieldDesktopColor, (int32)workspace, &color);
	return color;
}

void
BScreen::SetDesktopColor(rgb_color color, bool stick)
{
	if (fID.id == B_MAIN_SCREEN_ID.id)
		SetColor(color, -1, stick);
}

void
BScreen::SetDesktopColor(rgb_color color, uint32 workspace, bool stick)
{
	// The bound is checked before the cast: 0xFFFFFFFF would otherwise become -1, which SetColor()
	// takes as no workspace given.
	if (fID.id == B_MAIN_SCREEN_ID.id && workspace < (uint32)kMaxWorkspaces)
		SetColor(color, (int32)workspace, stick);
}

const color_map*
BScreen::ColorMap()
{
	return &kit::SystemPalette();
}

uint8
BScreen::IndexForColor(rgb_color color)
{
	return kit::IndexForColor(color.red, color.green, color.blue, color.alpha);
}

uint8
BScreen::IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	return kit::IndexForColor(red, green, blue, alpha);
}

rgb_color
BScreen::ColorForIndex(uint8 index)
{
	return kit::SystemPalette().color_list[index];
}

uint8
BScreen::InvertIndex(uint8 index)
{
	return kit::SystemPalette().inversion_map[index];
}
