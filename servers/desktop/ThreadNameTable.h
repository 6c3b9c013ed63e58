#ifndef DESKTOP_THREAD_NAME_TABLE_H
#define DESKTOP_THREAD_NAME_TABLE_H

#include <map>
#include <string>

#include <OS.h>

// The names of the desktop's threads, by thread id (host thread ids are
// unique across processes). Each entry belongs to the connection that made
// it and goes with it.
class ThreadNameTable {
public:
	// Records or renames `thread`. With `exclusive`, a name that another
	// thread holds is refused with B_NAME_IN_USE and that thread.
	status_t Register(int client, thread_id thread, const std::string& name, bool exclusive,
		thread_id* holder);
	// Only the client that registered a thread may remove it.
	void Unregister(int client, thread_id thread);
	void RemoveClient(int client);
	// The thread of that name registered first, or B_NAME_NOT_FOUND.
	thread_id Find(const std::string& name) const;

private:
	struct Entry {
		int client;
		std::string name;
		uint64 order;
	};

	void _Erase(std::map<thread_id, Entry>::iterator entry);

	std::map<thread_id, Entry> fThreads;
	// name -> (registration order -> thread)
	std::map<std::string, std::map<uint64, thread_id>> fNames;
	uint64 fNextOrder = 0;
};

#endif
