// The boot script edit on a script of 1 MiB, beside plain ways of reading
// and writing the same bytes: the text edit alone in memory, the whole
// edit of the file (read, new file, sync, rename), a plain read and write
// of the file with and without a sync, and cp.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchClock.h"
#include "BootScript.h"
#include "BootScriptEdit.h"
#include "../settings/tests/BootScriptSamples.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string
ReadHostFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}

void
WriteHostFile(const std::string& path, const std::string& content, bool sync)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
	if (fd < 0)
		return;
	// write() may take fewer bytes than it is given, so each pass goes on from what is already
	// done.
	for (size_t done = 0; done < content.size();) {
		ssize_t written = write(fd, content.data() + done, content.size() - done);
		if (written <= 0)
			break;
		done += (size_t)written;
	}
	if (sync)
		fsync(fd);
	close(fd);
}

void
Copy(const std::string& from, const std::string& to)
{
	// The cast only drops const for posix_spawn's signature. The array ends in NULL, which marks
	// the end of the arguments.
	const char* argv[] = {"cp", from.c_str(), to.c_str(), NULL};
	pid_t child;
	if (posix_spawn(&child, "/bin/cp", NULL, NULL, (char* const*)argv, environ) != 0)
		return;
	int status;
	waitpid(child, &status, 0);
}

}	// namespace

int
main()
{
	std::string pattern = (fs::temp_directory_path() / "dravell-bench-XXXXXX").string();
	if (mkdtemp(pattern.data()) == NULL)
		return 1;
	fs::path root = pattern;
	setenv("BOOT_ROOT", root.c_str(), 1);
	fs::create_directories(root / "home/config/boot");
	std::string script = (root / "home/config/boot/UserBootscript").string();

	// Half the user's own lines, the system's lines, the other half.
	std::string half;
	// Stops at the first whole line at or past 524,288 bytes, so the two halves together come to
	// slightly more than 1 MiB.
	while (half.size() < 512 * 1024)
		half += "echo a line of the user's own boot script, long enough to be ordinary\n";
	// The inner edit starts from an empty script and the outer one works on its result, so both
	// entries stand in the middle of the text. The newline keeps the second half from being joined
	// to the line the edits end on.
	std::string text = half + EditBootScriptText(
		EditBootScriptText("", "WindowShade", kBootScriptMarker,
			kShadeTool, ColourArguments("ffcb00").c_str()),
		"WindowDecor", "", kDecorTool, "1") + "\n" + half;
	WriteHostFile(script, text, false);

	const int kRounds = 30;
	int turn = 0;
	// Both colours have six digits, so swapping one for the other keeps the length. The size
	// checks here and after the timings rest on that.
	const char* const colours[] = {"ffcb00", "0a0b0c"};
	double inMemory = BestMilliseconds(kRounds, [&]() {
		// The result goes to a local string and `text` stays as it was, so each run edits the same
		// input.
		std::string edited = EditBootScriptText(text, "WindowShade", kBootScriptMarker,
			kShadeTool, ColourArguments(colours[++turn % 2]).c_str());
		if (edited.size() != text.size())
			abort();
	});
	// The 30 runs before leave `turn` at 30, so the first edit here takes index 1, 0a0b0c, while
	// the file still holds ffcb00. From then on each run asks for the colour the run before did
	// not write.
	double edit = BestMilliseconds(kRounds, [&]() {
		editBootScript("WindowShade", kBootScriptMarker, kShadeTool,
			ColourArguments(colours[++turn % 2]).c_str());
	});
	std::string copy = (root / "copy").string();
	double plain = BestMilliseconds(kRounds, [&]() {
		WriteHostFile(copy, ReadHostFile(script), false);
	});
	double plainSynced = BestMilliseconds(kRounds, [&]() {
		WriteHostFile(copy, ReadHostFile(script), true);
	});
	// This time includes starting the cp process and waiting for it to end, besides the copying.
	double cp = BestMilliseconds(kRounds, [&]() { Copy(script, copy); });

	bool kept = fs::file_size(script) == text.size();
	printf("Boot script edit, %zu bytes%s\n", text.size(), kept ? "" : " -- size changed!");
	printf("  %-40s %8.3f ms\n", "text edit in memory", inMemory);
	printf("  %-40s %8.3f ms\n", "editBootScript (new file, sync, rename)", edit);
	// A ratio is the edit's time over the plain way's: 6 ms against 2 ms prints 3.00, so above 1
	// the edit is the slower.
	printf("  %-40s %8.3f ms   ratio %.2f\n", "plain read and write", plain, edit / plain);
	printf("  %-40s %8.3f ms   ratio %.2f\n", "plain read, write and sync", plainSynced,
		edit / plainSynced);
	printf("  %-40s %8.3f ms   ratio %.2f\n", "cp", cp, edit / cp);

	fs::remove_all(root);
	return kept ? 0 : 1;
}
