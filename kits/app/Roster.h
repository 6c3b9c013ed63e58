#ifndef _ROSTER_H
#define _ROSTER_H

#include <string>
#include <vector>

#include <Entry.h>
#include <Messenger.h>
#include <MimeType.h>
#include <OS.h>

class BList;
class BMessage;

// Launch flags, carried in an application's resources ('APPF' 1
// "BEOS:APP_FLAGS", an int32). The low two bits are the launch mode.
#define B_SINGLE_LAUNCH (0x0)
#define B_MULTIPLE_LAUNCH (0x1)
#define B_EXCLUSIVE_LAUNCH (0x2)
#define B_LAUNCH_MASK (0x3)
#define B_BACKGROUND_APP (0x4)
#define B_ARGV_ONLY (0x8)

// A running application. `thread` is the team's main thread; `port` is
// where its application object receives messages.
struct app_info {
	app_info();
	~app_info();

	thread_id thread;
	team_id team;
	port_id port;
	uint32 flags;
	entry_ref ref;
	char signature[B_MIME_TYPE_LENGTH];
};

// The applications running on the desktop, and the launching of programs.
// The desktop server keeps the list; without one only this process's own
// application is known and nothing can be launched.
//
// Launch modes: a B_SINGLE_LAUNCH application runs once per executable
// file, a B_EXCLUSIVE_LAUNCH one once per signature, a B_MULTIPLE_LAUNCH
// one (and one without flags) as often as it is started. Launching one that
// may not start again hands the arguments (B_ARGV_RECEIVED) or messages to
// the running instance and gives B_ALREADY_RUNNING with its team.
class BRoster {
public:
	BRoster();
	~BRoster();

	bool IsRunning(const char* signature) const;
	bool IsRunning(entry_ref* ref) const;
	team_id TeamFor(const char* signature) const;
	team_id TeamFor(entry_ref* ref) const;

	// Team ids (cast to pointers) appended to the list, in launch order.
	void GetAppList(BList* teamIDList) const;
	void GetAppList(const char* signature, BList* teamIDList) const;

	// B_ERROR when no such application runs (B_BAD_TEAM_ID for a team).
	status_t GetAppInfo(const char* signature, app_info* info) const;
	status_t GetAppInfo(entry_ref* ref, app_info* info) const;
	status_t GetRunningAppInfo(team_id team, app_info* info) const;

	// The executable for a signature (its application hint) or for a file
	// type (the hint of its preferred application). B_BAD_VALUE for an
	// invalid type, B_LAUNCH_FAILED_NO_PREFERRED_APP for a file type without
	// preferred application, B_LAUNCH_FAILED_APP_NOT_FOUND when the
	// application's executable is not known or no longer exists.
	status_t FindApp(const char* mimeType, entry_ref* app) const;

	// Sends the message to every running application.
	status_t Broadcast(BMessage* message) const;
	status_t Broadcast(BMessage* message, BMessenger replyTo) const;

	// Starts the application of a signature or file type (as FindApp()
	// finds it), or of an executable. `args` are the arguments after the
	// program's name. Messages are delivered once the new application has
	// registered. Errors: those of FindApp(), B_ALREADY_RUNNING (see above),
	// B_LAUNCH_FAILED without a desktop server, the server's status when it
	// cannot start the program.
	status_t Launch(const char* mimeType, BMessage* initialMessage = NULL,
		team_id* appTeam = NULL) const;
	status_t Launch(const char* mimeType, BList* messageList, team_id* appTeam = NULL) const;
	status_t Launch(const char* mimeType, int argc, const char* const* args,
		team_id* appTeam = NULL) const;
	status_t Launch(const entry_ref* ref, const BMessage* initialMessage = NULL,
		team_id* appTeam = NULL) const;
	status_t Launch(const entry_ref* ref, const BList* messageList,
		team_id* appTeam = NULL) const;
	status_t Launch(const entry_ref* ref, int argc, const char* const* args,
		team_id* appTeam = NULL) const;

private:
	status_t _Resolve(const char* mimeType, entry_ref* app, std::string* signature) const;
	status_t _Launch(const entry_ref& app, const std::string& signature,
		const std::vector<const BMessage*>& messages, int argc, const char* const* args,
		team_id* appTeam) const;
};

extern const BRoster* be_roster;

#endif
