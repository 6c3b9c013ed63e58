/*
 * Puts the built program folder in place, either whole or as an update of what is there. A missing
 * folder goes through CopyTree(); otherwise UpdateFiles() replaces changed files and
 * AddMissingThemes() adds only themes whose names are absent. Failures are added to one list, and
 * the work goes on with the next entry. The application hint comes last, as it needs the
 * executable in place.
 */
#include "ProgramFolder.h"

#include "SystemLayout.h"
#include "SystemPrograms.h"
#include "TreeCopy.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>

#include <EntryPaths.h>
#include <Status.h>

#include <cstring>
#include <vector>

namespace session {

namespace {

std::string
Problem(const std::string& what, status_t status)
{
	return what + " (" + kit::StatusText(status) + ")";
}

std::vector<std::string>
Names(const std::string& folder)
{
	std::vector<std::string> names;
	BDirectory directory(folder.c_str());
	BEntry entry;
	char name[B_FILE_NAME_LENGTH];
	while (directory.GetNextEntry(&entry) == B_OK) {
		if (entry.GetName(name) == B_OK)
			names.push_back(name);
	}
	return names;
}

// Content alone decides, so a file that differs just in attributes or permissions counts as the
// same. A file that cannot be read counts as different, which makes UpdateFiles() try the
// replacement and report what fails there.
bool
SameContent(const std::string& first, const std::string& second)
{
	BFile a(first.c_str(), B_READ_ONLY);
	BFile b(second.c_str(), B_READ_ONLY);
	off_t sizeA;
	off_t sizeB;
	if (a.GetSize(&sizeA) != B_OK || b.GetSize(&sizeB) != B_OK || sizeA != sizeB)
		return false;
	std::vector<char> bufferA(256 * 1024);
	std::vector<char> bufferB(bufferA.size());
	while (true) {
		// Both reads are expected to return equal counts: 300 KiB in each file gives 256, then 44,
		// then 0, which ends the comparison as equal.
		ssize_t readA = a.Read(bufferA.data(), bufferA.size());
		ssize_t readB = b.Read(bufferB.data(), bufferB.size());
		if (readA != readB || readA < 0)
			return false;
		if (readA == 0)
			return true;
		if (memcmp(bufferA.data(), bufferB.data(), (size_t)readA) != 0)
			return false;
	}
}

// Brings the files of `installed` up to those of `built`, folder by folder,
// passing over the entry named `skip` at this level.
void
UpdateFiles(const std::string& built, const std::string& installed, const char* skip,
	std::vector<std::string>* problems)
{
	// Names come from the build alone, so an installed entry with no counterpart there is not even
	// seen, let alone removed.
	for (const std::string& name : Names(built)) {
		if (skip != NULL && name == skip)
			continue;
		std::string from = built + "/" + name;
		std::string to = installed + "/" + name;
		BEntry source(from.c_str());
		BEntry target(to.c_str());
		status_t status = B_OK;
		if (!target.Exists())
			status = CopyTree(from.c_str(), to.c_str());
		else if (source.IsDirectory() && target.IsDirectory())
			UpdateFiles(from, to, NULL, problems);
		else if (source.IsFile() && !SameContent(from, to))
			status = ReplaceFile(from.c_str(), to.c_str());
		if (status != B_OK)
			problems->push_back(Problem("cannot install " + to, status));
	}
}

void
AddMissingThemes(const std::string& built, const std::string& installed,
	std::vector<std::string>* problems)
{
	status_t status = create_directory(installed.c_str(), 0755);
	if (status != B_OK) {
		problems->push_back(Problem("cannot make " + installed, status));
		return;
	}
	for (const std::string& theme : Names(built)) {
		std::string to = installed + "/" + theme;
		if (BEntry(to.c_str()).Exists())
			continue;
		status = CopyTree((built + "/" + theme).c_str(), to.c_str());
		if (status != B_OK)
			problems->push_back(Problem("cannot install the theme " + to, status));
	}
}

}	// namespace

std::vector<std::string>
InstallProgramFolder(const std::string& built)
{
	std::vector<std::string> problems;
	if (!BEntry(built.c_str()).IsDirectory())
		return { "the build has no program folder at " + built };
	if (!BEntry(kProgramFolder).Exists()) {
		// CopyTree() builds its temporary copy beside the target, so the parent folder has to
		// exist first.
		status_t status = create_directory(kit::ParentPath(kProgramFolder).c_str(), 0755);
		if (status == B_OK)
			status = CopyTree(built.c_str(), kProgramFolder);
		if (status != B_OK)
			problems.push_back(Problem(std::string("cannot install ") + kProgramFolder, status));
	} else {
		// Entries are handled one at a time and the folder itself is not copied, which leaves its
		// own attributes alone.
		UpdateFiles(built, kProgramFolder, kThemesName, &problems);
		AddMissingThemes(built + "/" + kThemesName, std::string(kProgramFolder) + "/" + kThemesName,
			&problems);
	}
	if (BEntry(kDravellExecutable).IsFile()) {
		status_t status = RecordAppHint(kDravellSignature, kDravellExecutable);
		if (status != B_OK)
			problems.push_back(Problem("cannot record where Dravell is", status));
	}
	return problems;
}

}	// namespace session
