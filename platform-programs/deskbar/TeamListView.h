#ifndef TEAM_LIST_VIEW_H
#define TEAM_LIST_VIEW_H

#include <OS.h>
#include <View.h>

#include "BarLayout.h"

#include <string>
#include <vector>

// The running applications of the expanded bar, as the roster lists them
// (all but the Deskbar itself and background applications), each in the
// place the bar's layout gives it. Polled at every pulse; a change asks the
// window for a new layout.
class TeamListView : public BView {
public:
	struct Team {
		team_id team;
		std::string name;

		bool operator==(const Team& other) const = default;
	};

	TeamListView();

	// Reads the roster; true when the list changed.
	bool Refresh();
	int32 CountTeams() const;
	void SetGeometry(const BarGeometry& bar);

	void Draw(BRect updateRect) override;
	void Pulse() override;

private:
	std::vector<Team> fTeams;
	BarGeometry fGeometry;
};

#endif
