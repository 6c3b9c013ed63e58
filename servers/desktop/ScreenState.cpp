/*
 * Holds the workspaces, colours and decor in memory and checks ranges before changing them. Each
 * workspace has a shown colour and a stored one, which part when a colour is set without sticking.
 */
#include "ScreenState.h"

using namespace kit::protocol;

const rgb_color ScreenState::kDefaultDesktopColor = { 51, 102, 152, 255 };

ScreenState::ScreenState(BRect frame)
	:
	fFrame(frame),
	fWorkspaceCount(4),
	fCurrent(0),
	fDecor(0)
{
	// Every possible workspace gets a colour, not just those in the count, so raising the count
	// needs no setup.
	for (int32 i = 0; i < kMaxWorkspaces; i++)
		fDesktopColors[i] = fStoredColors[i] = kDefaultDesktopColor;
	for (int32 i = 0; i < kWindowColorCount; i++) {
		// Unpacks red, green and blue from high to low: 0x336698 would give 51, 102, 152.
		uint32 value = kWindowColors[i].defaultValue;
		fWindowColors[i] = make_color(value >> 16, (value >> 8) & 0xff, value & 0xff);
	}
}

status_t
ScreenState::SetWorkspaceCount(int32 count)
{
	if (count < 1 || count > kMaxWorkspaces)
		return B_BAD_VALUE;
	fWorkspaceCount = count;
	// Keeps fCurrent below the count.
	if (fCurrent >= count)
		fCurrent = count - 1;
	return B_OK;
}

status_t
ScreenState::ActivateWorkspace(int32 workspace)
{
	if (workspace < 0 || workspace >= fWorkspaceCount)
		return B_BAD_INDEX;
	fCurrent = workspace;
	return B_OK;
}

rgb_color
ScreenState::DesktopColor(int32 workspace) const
{
	return workspace >= 0 && workspace < kMaxWorkspaces ? fDesktopColors[workspace]
		: kDefaultDesktopColor;
}

rgb_color
ScreenState::StoredDesktopColor(int32 workspace) const
{
	return workspace >= 0 && workspace < kMaxWorkspaces ? fStoredColors[workspace]
		: kDefaultDesktopColor;
}

status_t
ScreenState::SetDesktopColor(int32 workspace, rgb_color color, bool stick)
{
	if (workspace < 0 || workspace >= fWorkspaceCount)
		return B_BAD_INDEX;
	color.alpha = 255;
	fDesktopColors[workspace] = color;
	if (stick)
		fStoredColors[workspace] = color;
	return B_OK;
}

status_t
ScreenState::RestoreDesktopColor(int32 workspace, rgb_color color)
{
	// Checked against the maximum, not the count as in SetDesktopColor, so colours of workspaces
	// beyond the count survive loading.
	if (workspace < 0 || workspace >= kMaxWorkspaces)
		return B_BAD_INDEX;
	color.alpha = 255;
	fDesktopColors[workspace] = fStoredColors[workspace] = color;
	return B_OK;
}

void
ScreenState::SetWindowColor(WindowColorIndex which, rgb_color color)
{
	color.alpha = 255;
	// There is no range check: which must be below kWindowColorCount.
	fWindowColors[which] = color;
}

status_t
ScreenState::SetDecor(int32 decor)
{
	if (decor < 0 || decor >= kDecorCount)
		return B_BAD_VALUE;
	fDecor = decor;
	return B_OK;
}
