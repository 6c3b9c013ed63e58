#ifndef KIT_THREAD_NAMES_H
#define KIT_THREAD_NAMES_H

#include <OS.h>

namespace kit {

// Where thread names are looked up beyond this process. The app kit installs
// one that asks the desktop server once this process has a link to it; until
// then names are only known inside the process.
class ThreadNameRegistry {
public:
	virtual ~ThreadNameRegistry() = default;

	// Records `name` for `thread` unless another thread of that name exists;
	// with `exclusive` false the name is recorded in any case.
	virtual status_t Register(thread_id thread, const char* name, bool exclusive) = 0;
	virtual void Unregister(thread_id thread) = 0;
	// A thread of that name anywhere, or B_NAME_NOT_FOUND.
	virtual thread_id Find(const char* name) = 0;
};

// Installs the desktop-wide registry (NULL to go back to the local one).
// The registry must outlive every thread that is started afterwards.
void SetThreadNameRegistry(ThreadNameRegistry* registry);

}	// namespace kit

#endif
