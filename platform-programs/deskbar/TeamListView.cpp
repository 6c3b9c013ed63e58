/*
 * Shows the running applications as labelled boxes. Refresh takes a snapshot of the roster into
 * fTeams and tells whether it differs from the last one; Pulse uses that answer to ask the window
 * for a new layout. Draw places entry i by the geometry last given to SetGeometry, so a changed
 * list needs a new geometry before the two agree.
 */
#include "TeamListView.h"

#include <List.h>
#include <Roster.h>

#include "BarWindow.h"

using namespace bar;

TeamListView::TeamListView()
	:
	BView(BRect(0, 0, 0, 0), "teams", B_FOLLOW_NONE, B_WILL_DRAW | B_PULSE_NEEDED)
{
	SetViewColor(kBarColor);
	SetLowColor(kTeamColor);
	Refresh();
}

bool
TeamListView::Refresh()
{
	BList list;
	be_roster->GetAppList(&list);
	team_id self = current_team();
	std::vector<Team> teams;
	for (int32 i = 0; i < list.CountItems(); i++) {
		// The list carries team ids in its pointer slots; they are not addresses to follow.
		team_id team = (team_id)(intptr_t)list.ItemAt(i);
		app_info info;
		// A team may quit between the listing and this query; the failed lookup then leaves it
		// out.
		if (team == self || be_roster->GetRunningAppInfo(team, &info) != B_OK
			|| (info.flags & B_BACKGROUND_APP) != 0)
			continue;
		const char* name = info.ref.name != NULL && info.ref.name[0] != '\0' ? info.ref.name
			: info.signature;
		teams.push_back({ team, name });
	}
	// The order counts too: the same teams in another order are a change.
	if (teams == fTeams)
		return false;
	fTeams = std::move(teams);
	return true;
}

int32
TeamListView::CountTeams() const
{
	return (int32)fTeams.size();
}

void
TeamListView::SetGeometry(const BarGeometry& bar)
{
	fGeometry = bar;
}

void
TeamListView::Draw(BRect updateRect)
{
	SetHighColor(kBorderColor);
	StrokeRect(Bounds());
	font_height height;
	GetFontHeight(&height);
	for (int32 i = 0; i < CountTeams(); i++) {
		BRect entry = TeamEntryFrame(fGeometry, i);
		if (!entry.IsValid())
			break;
		SetHighColor(kTeamColor);
		FillRect(entry);
		SetHighColor(kBorderColor);
		StrokeRect(entry);
		// The name, cut to the entry: drawing is clipped to this region.
		BRegion inside(entry.InsetByCopy(2, 1));
		ConstrainClippingRegion(&inside);
		float baseline = entry.top
			+ floorf((entry.Height() + 1 + height.ascent - height.descent) / 2);
		SetHighColor(kTextColor);
		DrawString(fTeams[i].name.c_str(), BPoint(entry.left + 6, baseline));
		// Lifted again, or the next entry's box would be clipped to this one.
		ConstrainClippingRegion(NULL);
	}
}

void
TeamListView::Pulse()
{
	// The test of expanded comes first, so a compact bar does not query the roster at each pulse.
	if (!fGeometry.expanded || !Refresh())
		return;
	if (BarWindow* window = dynamic_cast<BarWindow*>(Window()))
		window->LayOut();
}
