/*
 * Places the Deskbar on construction and expands it afterwards if the stored flag asks for it.
 */
#include "DeskbarSetting.h"

#include "DeskbarFile.h"

DeskbarSetting::DeskbarSetting(int position, bool expanded)
	:
	expanded(expanded),
	position(position)
{
	location(position);
}

DeskbarSetting::~DeskbarSetting()
{
}

void
DeskbarSetting::location(int newPosition)
{
	int32 place = DeskbarLocationForPosition(newPosition);
	// Leaving here also skips Expand(), so an unknown code makes no Deskbar call.
	if (place == kNoDeskbarLocation)
		return;
	deskbar.SetLocation((deskbar_location)place, false);
	if (isExpanded())
		Expand();
}

bool
DeskbarSetting::isExpanded()
{
	return expanded;
}

void
DeskbarSetting::Expand()
{
	expanded = true;
	deskbar.Expand(true);
}
