/*
 * Keeps thread names in two maps that must agree: one gives a thread's client and name by id, the
 * other lists the holders of a name by registration order. Entries leave through _Erase, which
 * updates both.
 */
#include "ThreadNameTable.h"

status_t
ThreadNameTable::Register(int client, thread_id thread, const std::string& name, bool exclusive,
	thread_id* holder)
{
	if (exclusive) {
		auto named = fNames.find(name);
		if (named != fNames.end()) {
			for (auto& entry : named->second) {
				if (entry.second != thread) {
					*holder = entry.second;
					return B_NAME_IN_USE;
				}
			}
		}
	}
	auto existing = fThreads.find(thread);
	if (existing != fThreads.end())
		_Erase(existing);
	// Order numbers only grow, so renaming a thread moves it behind earlier holders of the new
	// name, and Find keeps returning those.
	uint64 order = fNextOrder++;
	fThreads[thread] = Entry{client, name, order};
	fNames[name][order] = thread;
	return B_OK;
}

void
ThreadNameTable::Unregister(int client, thread_id thread)
{
	auto found = fThreads.find(thread);
	if (found != fThreads.end() && found->second.client == client)
		_Erase(found);
}

void
ThreadNameTable::RemoveClient(int client)
{
	for (auto it = fThreads.begin(); it != fThreads.end();) {
		// Erasing invalidates the iterator, so the next one is taken first.
		auto next = std::next(it);
		if (it->second.client == client)
			_Erase(it);
		it = next;
	}
}

thread_id
ThreadNameTable::Find(const std::string& name) const
{
	auto named = fNames.find(name);
	if (named == fNames.end() || named->second.empty())
		return B_NAME_NOT_FOUND;
	return named->second.begin()->second;
}

void
ThreadNameTable::_Erase(std::map<thread_id, Entry>::iterator entry)
{
	auto named = fNames.find(entry->second.name);
	if (named != fNames.end()) {
		named->second.erase(entry->second.order);
		if (named->second.empty())
			fNames.erase(named);
	}
	fThreads.erase(entry);
}
