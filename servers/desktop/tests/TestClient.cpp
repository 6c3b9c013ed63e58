// A second process for the desktop server's tests: reads one command per
// line on standard input, does it through the platform's calls or the
// server link, and answers with one line.
//
//   register SIGNATURE FLAGS PATH   status team
//   unregister                      status
//   hold NAME                       a thread named NAME that runs until
//                                   "release NAME": its id
//   hold-unique NAME                the same through spawn_unique_thread
//   release NAME                    ok
//   find NAME                       find_thread(NAME)
//   send-team TEAM TARGET CODE      status of a message sent by team
//   send-signature SIG TARGET CODE  status of a message sent by signature
//   set-color WORKSPACE R G B STICK (as BScreen::SetDesktopColor) ok
//   get-color WORKSPACE             r g b
//   activate WORKSPACE              (as activate_workspace) current workspace

#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <Screen.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <stdio.h>

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace kit::protocol;

namespace {

struct Held {
	std::atomic<bool> release{false};
	thread_id thread = -1;
};

std::map<std::string, std::unique_ptr<Held>> sHeld;

int32
HoldUntilReleased(void* data)
{
	Held* held = (Held*)data;
	while (!held->release)
		snooze(1000);
	return 0;
}

std::string
Hold(const std::string& name, bool unique)
{
	auto held = std::make_unique<Held>();
	thread_id thread;
	if (unique)
		thread = spawn_unique_thread(HoldUntilReleased, name.c_str(), 30, held.get());
	else {
		thread = spawn_thread(HoldUntilReleased, name.c_str(), 30, held.get());
		if (thread >= 0)
			resume_thread(thread);
	}
	if (thread >= 0) {
		held->thread = thread;
		sHeld[name] = std::move(held);
	}
	return std::to_string(thread);
}

std::string
Release(const std::string& name)
{
	auto found = sHeld.find(name);
	if (found == sHeld.end())
		return "unknown";
	found->second->release = true;
	status_t result;
	wait_for_thread(found->second->thread, &result);
	sHeld.erase(found);
	return "ok";
}

std::string
Do(std::istringstream& words)
{
	std::string command;
	words >> command;
	kit::ServerLink& link = kit::ServerLink::Default();

	if (command == "register") {
		std::string signature, path;
		uint32 flags;
		words >> signature >> flags >> path;
		BMessage request(kRegisterApp);
		request.AddString(kFieldSignature, signature.c_str());
		request.AddUInt32(kFieldFlags, flags);
		request.AddString(kFieldPath, path.c_str());
		BMessage reply;
		status_t status = link.Request(request, &reply);
		return std::to_string(status) + " " + std::to_string(reply.GetInt32(kFieldTeam, -1));
	}
	if (command == "unregister")
		return std::to_string(link.Request(BMessage(kUnregisterApp), NULL));
	if (command == "hold" || command == "hold-unique" || command == "release"
		|| command == "find") {
		// Thread names may hold spaces: the name is the rest of the line.
		std::string name;
		std::getline(words >> std::ws, name);
		if (command == "release")
			return Release(name);
		if (command == "find")
			return std::to_string(find_thread(name.c_str()));
		return Hold(name, command == "hold-unique");
	}
	if (command == "send-team" || command == "send-signature") {
		std::string destination, code;
		int32 target;
		words >> destination >> target >> code;
		BMessage request(kSendToApp);
		if (command == "send-team")
			request.AddInt32(kFieldTeam, std::stoi(destination));
		else
			request.AddString(kFieldSignature, destination.c_str());
		request.AddInt32(kFieldTarget, target);
		BMessage message(code.size() == 4
			? (uint32)code[0] << 24 | code[1] << 16 | code[2] << 8 | code[3] : 0);
		message.AddString("text", "from the test client");
		request.AddMessage(kFieldMessage, &message);
		return std::to_string(link.Request(request, NULL));
	}
	if (command == "set-color") {
		int32 workspace;
		int red, green, blue, stick;
		words >> workspace >> red >> green >> blue >> stick;
		BScreen().SetDesktopColor(make_color(red, green, blue), workspace, stick != 0);
		return "ok";
	}
	if (command == "get-color") {
		int32 workspace;
		words >> workspace;
		rgb_color color = BScreen().DesktopColor(workspace);
		return std::to_string(color.red) + " " + std::to_string(color.green) + " "
			+ std::to_string(color.blue);
	}
	if (command == "activate") {
		int32 workspace;
		words >> workspace;
		activate_workspace(workspace);
		return std::to_string(current_workspace());
	}
	return "unknown command";
}

}	// namespace

int
main()
{
	std::string line;
	while (std::getline(std::cin, line)) {
		std::istringstream words(line);
		std::cout << Do(words) << std::endl;
	}
	for (auto& entry : sHeld)
		entry.second->release = true;
	return 0;
}
