// The other application of the two-process tests. Its signature comes from
// its executable's resources (the tests install copies of it), else a
// default. It answers:
//   'ping'    'pong' with the same "text" and its "team"
//   'args'    'args' with one message "call" per B_ARGV_RECEIVED, holding
//             that call's "argv" strings
//   'note'    kept; 'cnts' answers with their count in "count"
//   'hand'    'hand' with "handler", a messenger to a handler of its own
//             that answers 'hi' with 'hi!'; 'drop' removes that handler
//   'apps'    'apps' with the "team" of every running application
//   'gone'    ends the process at once, answering nothing
#include <Application.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <Roster.h>

#include <Executable.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

class Greeter : public BHandler {
public:
	Greeter() : BHandler("greeter") {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'hi')
			message->SendReply('hi!');
		else
			BHandler::MessageReceived(message);
	}
};

class HelperApp : public BApplication {
public:
	HelperApp(const char* signature)
		:
		BApplication(signature)
	{
		AddHandler(&fGreeter);
	}

	~HelperApp() override { RemoveHandler(&fGreeter); }

	void ArgvReceived(int32 argc, char** argv) override
	{
		BMessage call;
		for (int32 i = 0; i < argc; i++)
			call.AddString("argv", argv[i]);
		fCalls.push_back(call);
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case 'ping': {
				BMessage reply('pong');
				reply.AddString("text", message->GetString("text", ""));
				reply.AddInt32("team", current_team());
				reply.AddBool("remote", message->IsSourceRemote());
				message->SendReply(&reply);
				break;
			}
			case 'args': {
				BMessage reply('args');
				for (const BMessage& call : fCalls)
					reply.AddMessage("call", &call);
				message->SendReply(&reply);
				break;
			}
			case 'note':
				fNotes++;
				break;
			case 'cnts': {
				BMessage reply('nots');
				reply.AddInt32("count", fNotes);
				message->SendReply(&reply);
				break;
			}
			case 'hand': {
				BMessage reply('hand');
				reply.AddMessenger("handler", BMessenger(&fGreeter));
				message->SendReply(&reply);
				break;
			}
			case 'drop':
				RemoveHandler(&fGreeter);
				message->SendReply('drop');
				break;
			case 'apps': {
				BList teams;
				be_roster->GetAppList(&teams);
				BMessage reply('apps');
				for (int32 i = 0; i < teams.CountItems(); i++)
					reply.AddInt32("team", (int32)(intptr_t)teams.ItemAt(i));
				message->SendReply(&reply);
				break;
			}
			case 'gone':
				_exit(0);
			default:
				BApplication::MessageReceived(message);
		}
	}

private:
	Greeter fGreeter;
	std::vector<BMessage> fCalls;
	int32 fNotes = 0;
};

}	// namespace

int
main()
{
	std::string signature = kit::SignatureOf(kit::OwnExecutable());
	if (signature.empty())
		signature = "application/x-vnd.Dravell-Helper";
	HelperApp app(signature.c_str());
	app.Run();
	return 0;
}
