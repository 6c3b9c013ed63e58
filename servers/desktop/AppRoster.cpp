/*
 * Keeps the running applications in a vector, at most one per client connection, and applies the
 * launch rules when one registers. Signatures compare without regard to case throughout.
 */
#include "AppRoster.h"

#include <ServerProtocol.h>

#include <strings.h>

#include <algorithm>

using namespace kit::protocol;

bool
AppRoster::SameSignature(const std::string& a, const std::string& b)
{
	return strcasecmp(a.c_str(), b.c_str()) == 0;
}

status_t
AppRoster::Register(const App& app, team_id* running)
{
	uint32 mode = app.flags & kLaunchModeMask;
	for (const App& other : fApps) {
		if (other.client == app.client)
			continue;
		bool sameSignature = SameSignature(other.signature, app.signature);
		bool otherExclusive = (other.flags & kLaunchModeMask) == kLaunchExclusive;
		bool otherSingle = (other.flags & kLaunchModeMask) == kLaunchSingle;
		// An exclusive application on either side refuses an equal signature. Two single ones
		// clash by path instead, even with different signatures; an empty path clashes with none.
		bool refused = (sameSignature && (otherExclusive || mode == kLaunchExclusive))
			|| (mode == kLaunchSingle && otherSingle && !app.path.empty()
				&& other.path == app.path);
		if (refused) {
			*running = other.team;
			return B_ALREADY_RUNNING;
		}
	}
	// Comes after the checks, so a refused client keeps the entry it had.
	Unregister(app.client);
	fApps.push_back(app);
	return B_OK;
}

status_t
AppRoster::Unregister(int client)
{
	auto found = std::find_if(fApps.begin(), fApps.end(),
		[client](const App& app) { return app.client == client; });
	if (found == fApps.end())
		return B_NAME_NOT_FOUND;
	fApps.erase(found);
	return B_OK;
}

void
AppRoster::RemoveClient(int client)
{
	Unregister(client);
}

// The pointer goes into the vector and holds only until the next Register or Unregister.
const AppRoster::App*
AppRoster::FindBySignature(const std::string& signature) const
{
	for (const App& app : fApps) {
		if (SameSignature(app.signature, signature))
			return &app;
	}
	return NULL;
}

const AppRoster::App*
AppRoster::FindByTeam(team_id team) const
{
	for (const App& app : fApps) {
		if (app.team == team)
			return &app;
	}
	return NULL;
}
