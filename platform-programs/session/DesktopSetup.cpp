/*
 * Gives a new boot root its desktop folder, background and boot script, and leaves whatever
 * already exists as it is. SampleBackground picks a picture from the themes, and
 * InstallDesktopFolder uses it twice: as a file on the desktop and as the background. The
 * installing functions return their problems as readable lines, so an empty list means success or
 * nothing to do. Inside, steps are chained on a status, so the first failure stops the rest and is
 * the one reported.
 */
#include "DesktopSetup.h"

#include "SystemLayout.h"
#include "TreeCopy.h"

#include <BackgroundAttribute.h>
#include <BackgroundInfo.h>
#include <BootScript.h>
#include <ThemeFolder.h>

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <NodeInfo.h>

#include <Status.h>

#include <algorithm>
#include <cstring>

namespace session {

namespace {

// A file put on every new desktop; its type is stored with the file after the text is written.
struct Document {
	const char* name;
	const char* type;
	const char* text;
};

const Document kDocuments[] = {
	{ "Read Me", "text/plain",
		"This is the Dravell desktop.\n\n"
		"Dravell lives in /boot/apps/Dravell, with its themes in the folder Themes.\n"
		"Applying a theme changes this desktop: its colours and pictures, the icons,\n"
		"the window colours and decor, and the Deskbar's place.\n" },
	{ "Welcome.html", "text/html",
		"<!DOCTYPE html>\n<html><head><title>Welcome</title></head>\n"
		"<body><p>Welcome to the Dravell desktop.</p></body></html>\n" },
};

const char* const kPictureType = "image/jpeg";

std::string
Problem(const std::string& what, status_t status)
{
	return what + " (" + kit::StatusText(status) + ")";
}

status_t
WriteDocument(const std::string& path, const char* type, const char* text)
{
	// Fails rather than overwrites when the name is taken.
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	size_t length = strlen(text);
	if (file.Write(text, length) != (ssize_t)length)
		return B_IO_ERROR;
	return BNodeInfo(&file).SetType(type);
}

// Fills a folder that is still under its staging name, so a failure may leave it half done; the
// caller removes it.
status_t
FillDesktop(const std::string& folder, const SamplePicture& picture)
{
	status_t status = create_directory((folder + "/Trash").c_str(), 0755);
	if (status == B_OK) {
		// Relative, so that it leads home whether the kit or the host follows it.
		BDirectory desktop(folder.c_str());
		status = desktop.CreateSymLink("Home", "..", NULL);
	}
	for (const Document& document : kDocuments) {
		if (status == B_OK)
			status = WriteDocument(folder + "/" + document.name, document.type, document.text);
	}
	// An empty path means that no theme had a picture, and the desktop simply goes without one.
	if (status == B_OK && !picture.path.empty()) {
		std::string copy = folder + "/" + picture.name;
		status = CopyFile(picture.path.c_str(), copy.c_str());
		if (status == B_OK) {
			BNode node(copy.c_str());
			status = BNodeInfo(&node).SetType(kPictureType);
		}
	}
	return status;
}

// The background attribute: the picture, copied among the backgrounds,
// scaled on workspace 0.
status_t
WriteBackground(const SamplePicture& picture)
{
	// Stays empty when there is no picture, and is still written as the attribute.
	BMessage message;
	if (!picture.path.empty()) {
		std::string copy = std::string(kBackgroundsFolder) + "/" + picture.name;
		status_t status = create_directory(kBackgroundsFolder, 0755);
		// A file already there under that name is kept and used as the background.
		if (status == B_OK && !BEntry(copy.c_str()).Exists())
			status = ReplaceFile(picture.path.c_str(), copy.c_str());
		if (status != B_OK)
			return status;
		BackgroundEntry entry;
		entry.path = copy.c_str();
		entry.mode = 2;
		entry.workspaces = 1;
		status = AddBackgroundEntry(&message, entry);
		if (status != B_OK)
			return status;
	}
	return WriteBackgroundAttribute(message);
}

}	// namespace

SamplePicture
SampleBackground(const std::string& programFolder)
{
	std::string themes = programFolder + "/" + kThemesName;
	BDirectory folder(themes.c_str());
	std::vector<std::string> names;
	BEntry entry;
	char name[B_FILE_NAME_LENGTH];
	while (folder.GetNextEntry(&entry) == B_OK) {
		// Hidden entries are not themes.
		if (entry.GetName(name) == B_OK && name[0] != '.')
			names.push_back(name);
	}
	// Folder order is arbitrary; sorting makes the choice the same on each run.
	std::sort(names.begin(), names.end());
	for (const std::string& theme : names) {
		// The first theme with a picture wins. If Autumn has none and Coast has one, the result is
		// Coast's picture under the name "Coast.jpg".
		BString picture = BackgroundPicturePath((themes + "/" + theme).c_str(), 0);
		if (BEntry(picture.String()).IsFile())
			return { picture.String(), theme + ".jpg" };
	}
	return {};
}

std::vector<std::string>
InstallDesktopFolder(const SamplePicture& picture, bool* created)
{
	*created = false;
	// A user's existing desktop is not touched, its background included, and *created stays false.
	if (BEntry(kDesktopFolder).Exists())
		return {};
	// The folder is built under another name and renamed when complete, so a half-filled desktop
	// never appears in its place.
	std::string staging = StagingPath(kDesktopFolder);
	status_t status = create_directory(staging.c_str(), 0755);
	if (status == B_OK)
		status = FillDesktop(staging, picture);
	if (status == B_OK)
		status = BEntry(staging.c_str()).Rename(kDesktopFolder, false);
	if (status != B_OK) {
		// Clears away the partial copy, so a failed attempt leaves no desktop folder and a later
		// one can start afresh.
		RemoveTree(staging);
		return { Problem(std::string("cannot make the desktop folder ") + kDesktopFolder, status) };
	}
	*created = true;
	// The folder is in place by now, so a failure here is reported while *created stays true.
	status = WriteBackground(picture);
	if (status != B_OK)
		return { Problem("cannot give the desktop its background", status) };
	return {};
}

std::vector<std::string>
InstallBootScript()
{
	// A script the user has written is never replaced; otherwise an empty one is made for them to
	// fill.
	if (BEntry(kUserBootScriptPath).Exists())
		return {};
	status_t status = create_directory(kBootFolder, 0755);
	if (status == B_OK) {
		// B_FAIL_IF_EXISTS also covers a script that appears after the check above: it is
		// reported, not emptied.
		BFile script(kUserBootScriptPath, B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
		status = script.InitCheck();
	}
	if (status != B_OK)
		return { Problem(std::string("cannot make ") + kUserBootScriptPath, status) };
	return {};
}

std::vector<rgb_color>
DefaultWorkspaceColors()
{
	return { make_color(51, 102, 152), make_color(96, 72, 128), make_color(46, 110, 86),
		make_color(136, 84, 48) };
}

}	// namespace session
