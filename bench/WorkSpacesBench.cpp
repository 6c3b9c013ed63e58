// Reading a WorkSpaces file of 10,000 records, beside the plain standard
// formatted input function on the same bytes, and the whole read of the
// file beside a plain read of it.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchClock.h"
#include "SettingsFile.h"
#include "WorkSpacesReader.h"
#include "WorkSpacesRecord.h"

namespace fs = std::filesystem;

int
main()
{
	const int kRecords = 10000;
	std::string text;
	for (int i = 0; i < kRecords; i++) {
		WorkSpacesRecord record;
		record.red = (uint8)i;
		record.green = (uint8)(i * 3);
		record.blue = (uint8)(i * 7);
		record.mode = i % 4;
		record.eraseText = i % 2 != 0;
		record.x = i * 13 - 5000;
		record.y = -i;
		record.workspaces = 1u << (i % 32);
		text += FormatWorkSpacesRecord(record).String();
	}

	// A sum of what was read keeps the work from being optimised away and
	// shows that both read the same.
	unsigned long readerSum = 0;
	double reader = BestMilliseconds(20, [&]() {
		readerSum = 0;
		WorkSpacesReader walk(text.c_str());
		WorkSpacesRecord record;
		while (walk.Next(&record))
			readerSum += record.red + record.workspaces + (unsigned)record.x;
	});

	unsigned long scanSum = 0;
	double scan = BestMilliseconds(20, [&]() {
		scanSum = 0;
		int red = 0, green = 0, blue = 0, eraseText = 0, x = 0, y = 0;
		long mode = 0;
		unsigned workspaces = 0;
		for (const char* at = text.c_str(); at != NULL; at = strstr(at + 1, "R:")) {
			sscanf(at, "R:%d G:%d B:%d BGM:%ld ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n", &red,
				&green, &blue, &mode, &eraseText, &x, &y, &workspaces);
			scanSum += (uint8)red + workspaces + (unsigned)x;
		}
	});

	// The standard function measures the rest of the text on every call;
	// on a copy of each record alone it does not.
	unsigned long copySum = 0;
	double scanCopies = BestMilliseconds(20, [&]() {
		copySum = 0;
		int red = 0, green = 0, blue = 0, eraseText = 0, x = 0, y = 0;
		long mode = 0;
		unsigned workspaces = 0;
		std::string record;
		for (const char* at = text.c_str(); at != NULL;) {
			const char* next = strstr(at + 1, "R:");
			record.assign(at, next != NULL ? (size_t)(next - at) : strlen(at));
			sscanf(record.c_str(), "R:%d G:%d B:%d BGM:%ld ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n",
				&red, &green, &blue, &mode, &eraseText, &x, &y, &workspaces);
			copySum += (uint8)red + workspaces + (unsigned)x;
			at = next;
		}
	});

	// The same bytes as a theme's file, read through the storage kit and
	// parsed, beside reading the file alone.
	std::string pattern = (fs::temp_directory_path() / "dravell-bench-XXXXXX").string();
	if (mkdtemp(pattern.data()) == NULL)
		return 1;
	setenv("BOOT_ROOT", pattern.c_str(), 1);
	std::string hostFile = pattern + "/WorkSpaces";
	std::ofstream(hostFile, std::ios::binary) << text;

	unsigned long fileSum = 0;
	double fileRead = BestMilliseconds(20, [&]() {
		fileSum = 0;
		BString fileText;
		ReadSettingsFile("/boot/WorkSpaces", &fileText);
		WorkSpacesReader walk(fileText.String());
		WorkSpacesRecord record;
		while (walk.Next(&record))
			fileSum += record.red + record.workspaces + (unsigned)record.x;
	});
	size_t plainSize = 0;
	double plainRead = BestMilliseconds(20, [&]() {
		std::ifstream in(hostFile, std::ios::binary);
		std::ostringstream content;
		content << in.rdbuf();
		plainSize = content.str().size();
	});
	fs::remove_all(pattern);

	bool same = readerSum == scanSum && readerSum == copySum && readerSum == fileSum
		&& plainSize == text.size();
	printf("WorkSpaces, %d records (%zu bytes)%s\n", kRecords, text.size(),
		same ? "" : " -- the readings differ!");
	printf("  WorkSpacesReader                    %8.3f ms\n", reader);
	printf("  sscanf on the rest of the text      %8.3f ms   ratio %.2f\n", scan, reader / scan);
	printf("  sscanf on a copy of each record     %8.3f ms   ratio %.2f\n", scanCopies,
		reader / scanCopies);
	printf("  ReadSettingsFile + WorkSpacesReader %8.3f ms\n", fileRead);
	printf("  plain read of the file              %8.3f ms   ratio %.2f\n", plainRead,
		fileRead / plainRead);
	return same ? 0 : 1;
}
