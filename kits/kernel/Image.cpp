#include <OS.h>

#include <Images.h>

#include <BootRoot.h>
#include <Spawn.h>
#include <Status.h>

#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Host thread ids stay below 2^22 (the kernel's largest pid_max), so ids
// from here on never meet one.
const thread_id kFirstImageId = 1 << 24;

enum class State { Loaded, Running, Collecting, Exited };

// A program is started only when its main thread is resumed: posix_spawn
// cannot hold a new process before its first instruction.
struct Image {
	std::string path;
	std::vector<std::string> arguments;
	std::vector<std::string> environment;
	State state = State::Loaded;
	pid_t pid = -1;
	status_t result = B_OK;
	std::mutex lock;
	std::condition_variable changed;
};

std::mutex sImagesLock;
std::map<thread_id, std::shared_ptr<Image>> sImages;
thread_id sNextId = kFirstImageId;

std::shared_ptr<Image>
Lookup(thread_id thread)
{
	std::lock_guard<std::mutex> guard(sImagesLock);
	auto found = sImages.find(thread);
	return found == sImages.end() ? nullptr : found->second;
}

// Called with the image's lock held.
void
Start(Image& image)
{
	status_t status = kit::SpawnProgram(image.path, image.arguments, image.environment,
		&image.pid);
	if (status == B_OK)
		image.state = State::Running;
	else {
		image.state = State::Exited;
		image.result = status;
	}
	image.changed.notify_all();
}

}	// namespace


thread_id
load_image(int32 argc, const char** argv, const char** environ)
{
	if (argc < 1 || argv == NULL || argv[0] == NULL || argv[0][0] == '\0')
		return B_BAD_VALUE;
	for (int32 i = 0; i < argc; i++) {
		if (argv[i] == NULL)
			return B_BAD_VALUE;
	}

	auto image = std::make_shared<Image>();
	image->path = kit::HostPath(argv[0]);
	struct stat info;
	if (stat(image->path.c_str(), &info) != 0)
		return kit::StatusFromErrno(errno);
	if (!S_ISREG(info.st_mode))
		return B_NOT_AN_EXECUTABLE;
	if (access(image->path.c_str(), X_OK) != 0)
		return B_PERMISSION_DENIED;

	image->arguments.assign(argv, argv + argc);
	image->environment = kit::ProgramEnvironment(environ);

	std::lock_guard<std::mutex> guard(sImagesLock);
	thread_id id = sNextId++;
	sImages[id] = image;
	return id;
}


namespace kit {

bool
IsImageThread(thread_id thread)
{
	return thread >= kFirstImageId && Lookup(thread) != nullptr;
}

status_t
ResumeImage(thread_id thread)
{
	std::shared_ptr<Image> image = Lookup(thread);
	if (image == nullptr)
		return B_BAD_THREAD_ID;
	std::lock_guard<std::mutex> guard(image->lock);
	if (image->state != State::Loaded)
		return B_BAD_THREAD_STATE;
	Start(*image);
	return B_OK;
}

status_t
WaitForImage(thread_id thread, status_t* returnValue)
{
	std::shared_ptr<Image> image = Lookup(thread);
	if (image == nullptr)
		return B_BAD_THREAD_ID;

	std::unique_lock<std::mutex> lock(image->lock);
	if (image->state == State::Loaded)
		Start(*image);
	if (image->state == State::Running) {
		// One waiter collects the process; others wait for its result.
		image->state = State::Collecting;
		pid_t pid = image->pid;
		lock.unlock();
		// Wait without collecting, so the process id cannot be reused while
		// kill_thread() may still aim at it; collect it under the lock.
		siginfo_t info;
		int waited;
		do {
			waited = waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
		} while (waited < 0 && errno == EINTR);
		lock.lock();
		int waitStatus = 0;
		if (waited == 0 && waitpid(pid, &waitStatus, 0) == pid)
			image->result = ProgramResult(waitStatus);
		else
			image->result = StatusFromErrno(errno);
		image->state = State::Exited;
		image->changed.notify_all();
	}
	image->changed.wait(lock, [&] { return image->state == State::Exited; });
	if (returnValue != NULL)
		*returnValue = image->result;
	lock.unlock();

	std::lock_guard<std::mutex> guard(sImagesLock);
	sImages.erase(thread);
	return B_OK;
}

status_t
KillImage(thread_id thread)
{
	std::shared_ptr<Image> image = Lookup(thread);
	if (image == nullptr)
		return B_BAD_THREAD_ID;
	std::lock_guard<std::mutex> guard(image->lock);
	if (image->state == State::Loaded) {
		image->state = State::Exited;
		image->result = B_INTERRUPTED;
		image->changed.notify_all();
	} else if (image->state == State::Running || image->state == State::Collecting)
		kill(image->pid, SIGKILL);
	return B_OK;
}

}	// namespace kit
