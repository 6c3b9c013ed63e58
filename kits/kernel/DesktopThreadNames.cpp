#include <ThreadNames.h>

#include <Message.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

namespace {

using namespace kit::protocol;

// Thread names known to the whole desktop: kept by the desktop server while
// one serves this boot root, else known only inside the process.
class DesktopThreadNames : public kit::ThreadNameRegistry {
public:
	status_t Register(thread_id thread, const char* name, bool exclusive) override
	{
		BMessage request(kRegisterThread);
		request.AddInt32(kFieldThread, thread);
		request.AddString(kFieldName, name);
		request.AddBool(kFieldExclusive, exclusive);
		status_t status = kit::ServerLink::Default().Request(request, NULL);
		// Without a server the name stays local, which is all there is.
		return status == B_NO_INIT ? B_OK : status;
	}

	// Waits for the answer, so that whoever sees the thread ended (another
	// process, too) no longer finds its name.
	void Unregister(thread_id thread) override
	{
		BMessage request(kUnregisterThread);
		request.AddInt32(kFieldThread, thread);
		kit::ServerLink::Default().Request(request, NULL);
	}

	thread_id Find(const char* name) override
	{
		BMessage request(kFindThread);
		request.AddString(kFieldName, name);
		BMessage reply;
		if (kit::ServerLink::Default().Request(request, &reply) != B_OK)
			return B_NAME_NOT_FOUND;
		return reply.GetInt32(kFieldThread, B_NAME_NOT_FOUND);
	}
};

// Never destroyed: threads may still end while the process exits.
struct Installer {
	Installer() { kit::SetThreadNameRegistry(new DesktopThreadNames); }
} sInstaller;

}	// namespace
