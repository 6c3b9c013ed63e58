#ifndef DESKTOP_APP_ROSTER_H
#define DESKTOP_APP_ROSTER_H

#include <string>
#include <vector>

#include <OS.h>

// The running applications, in registration order; each belongs to the
// connection that registered it and goes with it.
class AppRoster {
public:
	struct App {
		int client;
		team_id team;
		std::string signature;
		std::string path;
		uint32 flags;
	};

	// Registers the client's application, replacing one it had. A launch
	// rule that keeps it from running gives B_ALREADY_RUNNING and the team
	// of the instance in the way.
	status_t Register(const App& app, team_id* running);
	// B_NAME_NOT_FOUND when the client has no application.
	status_t Unregister(int client);
	void RemoveClient(int client);

	const App* FindBySignature(const std::string& signature) const;
	const App* FindByTeam(team_id team) const;
	const std::vector<App>& Apps() const { return fApps; }

	static bool SameSignature(const std::string& a, const std::string& b);

private:
	std::vector<App> fApps;
};

#endif
