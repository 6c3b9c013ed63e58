// Merging a theme's resources into a program and writing the program out,
// against handling the same bytes with plain reads and writes.
//
//   bench_resources_merge [runs]
//
// A 2 MiB resource file of 2048 resources of 1 KiB is merged into a
// 256 KiB program that holds resources of the same ids, and written out
// (Sync); the baseline reads both files whole and writes a file of the
// merged size beside the program, synced and renamed over it, as the merge
// does. `cp` of the merged program is shown for scale. Medians of the runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <File.h>
#include <Resources.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const int kResources = 2048;
const size_t kResourceSize = 1024;
const size_t kProgramSize = 256 * 1024;

typedef std::chrono::steady_clock Clock;

double
Milliseconds(Clock::time_point start)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy so that sorting leaves the caller's order alone. The list must not be empty; for an
// even count the upper of the two middle values is returned, so four values give the third.
double
Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

// Writes `prefixSize` filler bytes, then adds the resources through a second opening of the same
// file. The first handle is closed by its block before that. Nothing here calls Sync, so writing
// out is left to the destructor of `resources`, which runs before that of `file` because locals
// are destroyed in reverse order.
void
MakeResources(const char* path, char fill, size_t prefixSize)
{
	{
		BFile file(path, B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		std::vector<char> prefix(prefixSize, 'p');
		file.Write(prefix.data(), prefix.size());
	}
	BFile file(path, B_READ_WRITE);
	BResources resources(&file);
	std::vector<char> data(kResourceSize, fill);
	for (int i = 0; i < kResources; i++) {
		// The first byte varies with the id and repeats every 256 resources. Ids and type are the
		// same for theme and program, so every merged resource meets one already there.
		data[0] = (char)i;
		std::string name = "resource " + std::to_string(i);
		resources.AddResource('ICON', i, data.data(), data.size(), name.c_str());
	}
}

std::vector<char>
ReadAll(const std::string& path)
{
	int fd = open(path.c_str(), O_RDONLY);
	std::vector<char> data(fs::file_size(path));
	size_t done = 0;
	// read may deliver less than asked, so it is repeated until the size is reached; at an early
	// end or an error the rest stays zero.
	while (done < data.size()) {
		ssize_t count = read(fd, data.data() + done, data.size() - done);
		if (count <= 0)
			break;
		done += (size_t)count;
	}
	close(fd);
	return data;
}

void
PlainReadAndWrite(const std::string& program, const std::string& theme, size_t resultSize)
{
	std::vector<char> own = ReadAll(program);
	std::vector<char> other = ReadAll(theme);
	std::vector<char> result(resultSize);
	// Only the amount of bytes moved matters here: the theme is laid over the program's start and
	// the result is no usable program. The limits keep either input from running past
	// `resultSize`.
	std::copy(own.begin(), own.begin() + std::min(own.size(), resultSize), result.begin());
	std::copy(other.begin(), other.begin() + std::min(other.size(), resultSize), result.begin());
	std::string temporary = program + ".plain";
	int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
	size_t done = 0;
	while (done < result.size()) {
		ssize_t count = write(fd, result.data() + done, result.size() - done);
		if (count <= 0)
			break;
		done += (size_t)count;
	}
	// The data must be on disk before the rename, or a crash could leave the program's name on an
	// incomplete file. Syncing the folder afterwards makes the rename itself durable.
	fsync(fd);
	close(fd);
	rename(temporary.c_str(), program.c_str());
	int dir = open(fs::path(program).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
	fsync(dir);
	close(dir);
}

void
Copy(const std::string& from, const std::string& to)
{
	const char* argv[] = {"cp", from.c_str(), to.c_str(), NULL};
	pid_t pid;
	if (posix_spawnp(&pid, "cp", NULL, NULL, (char* const*)argv, environ) != 0)
		return;
	int status;
	waitpid(pid, &status, 0);
}

}	// namespace

int
main(int argc, char** argv)
{
	// atoi gives 0 for text that is no number, and the lower limit turns that into one run, so the
	// medians always have a value.
	int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
	std::string root = (fs::temp_directory_path() / "dravell-bench-XXXXXX").string();
	if (mkdtemp(root.data()) == NULL)
		return 1;
	// Must come before the first /boot path is used: the kit's /boot/Tracker and the plain calls'
	// root + "/Tracker" have to be the same file.
	setenv("BOOT_ROOT", root.c_str(), 1);
	std::string program = root + "/Tracker";
	std::string theme = root + "/TrackerTheme";
	MakeResources("/boot/TrackerTheme", 't', 0);

	std::vector<double> merges, reads, plains, copies;
	size_t mergedSize = 0;
	for (int run = 0; run < runs; run++) {
		// Rebuilt before the clock starts, since the previous run left the program merged and then
		// overwritten.
		MakeResources("/boot/Tracker", 'o', kProgramSize);
		Clock::time_point start = Clock::now();
		{
			// The block closes both files before the merge time is taken and the size is read, so
			// closing counts as part of the merge.
			BFile file("/boot/Tracker", B_READ_WRITE);
			BResources resources(&file, false);
			BFile from("/boot/TrackerTheme", B_READ_WRITE);
			resources.MergeFrom(&from);
			// Taken from the same start as the merge time, so this is a part of that figure and
			// not an addition to it.
			reads.push_back(Milliseconds(start));
			if (resources.Sync() != B_OK) {
				fprintf(stderr, "merge failed\n");
				return 1;
			}
		}
		merges.push_back(Milliseconds(start));
		mergedSize = fs::file_size(program);

		start = Clock::now();
		// Replaces the program with a file of the merged size, which is why that size is read
		// first; the cp below then copies this file.
		PlainReadAndWrite(program, theme, mergedSize);
		plains.push_back(Milliseconds(start));

		start = Clock::now();
		Copy(program, root + "/copy");
		copies.push_back(Milliseconds(start));
	}

	double merge = Median(merges);
	double read = Median(reads);
	double plain = Median(plains);
	double copy = Median(copies);
	printf("theme resources: %d x %zu bytes, %.2f MiB file; program %.2f MiB after the merge\n",
		kResources, kResourceSize, fs::file_size(theme) / 1048576.0, mergedSize / 1048576.0);
	printf("median of %d runs:\n", runs);
	printf("  MergeFrom + Sync          %8.2f ms\n", merge);
	printf("    of which reading both and merging in memory %.2f ms\n", read);
	printf("  plain read + write        %8.2f ms   (merge / plain = %.2f)\n", plain,
		merge / plain);
	printf("  cp (no sync) of the result %7.2f ms   (merge / cp    = %.2f)\n", copy,
		merge / copy);

	// With an error code passed in, a failed clean-up does not throw and the figures still count.
	std::error_code ignored;
	fs::remove_all(root, ignored);
	return 0;
}
