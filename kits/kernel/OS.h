#ifndef _OS_H
#define _OS_H

#include <SupportDefs.h>

#define B_OS_NAME_LENGTH 32
#define B_INFINITE_TIMEOUT (9223372036854775807LL)

typedef int32 area_id;
typedef int32 port_id;
typedef int32 sem_id;
typedef int32 team_id;
typedef int32 thread_id;
typedef int32 image_id;

// Thread priorities. They are accepted and reported; the host scheduler
// decides the actual order.
enum {
	B_IDLE_PRIORITY = 0,
	B_LOWEST_ACTIVE_PRIORITY = 1,
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120
};

typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING
} thread_state;

typedef struct {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
} thread_info;

typedef int32 (*thread_func)(void* data);

#ifdef __cplusplus
extern "C" {
#endif

// A new thread starts suspended; resume_thread() lets it run. Thread ids are
// unique on the whole desktop (they are the host's thread ids).
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
status_t wait_for_thread(thread_id thread, status_t* returnValue);
status_t kill_thread(thread_id thread);
void exit_thread(status_t status);
status_t rename_thread(thread_id thread, const char* newName);
status_t set_thread_priority(thread_id thread, int32 newPriority);
status_t get_thread_info(thread_id thread, thread_info* info);

// With a name: a thread of that name anywhere on the desktop (any
// application), or B_NAME_NOT_FOUND. With NULL: the calling thread.
thread_id find_thread(const char* name);

// The look-up and the creation made one step: starts a thread of this name
// (already resumed) unless one of that name exists anywhere on the desktop,
// in which case it returns B_NAME_IN_USE and starts nothing.
thread_id spawn_unique_thread(thread_func function, const char* name, int32 priority, void* data);

status_t snooze(bigtime_t microseconds);
status_t snooze_until(bigtime_t time, int timeBase);
bigtime_t system_time(void);

team_id current_team(void);

// Starts a program with an argument vector (argv[0] is its path; "/boot"
// paths are mapped) and the given environment (NULL: this process's). The
// program's main thread comes back suspended: resume_thread() starts it and
// wait_for_thread() waits for it to end and gives its exit status. No shell
// is involved.
thread_id load_image(int32 argc, const char** argv, const char** environ);

#ifdef __cplusplus
}
#endif

#define B_SYSTEM_TIMEBASE 0

#endif
