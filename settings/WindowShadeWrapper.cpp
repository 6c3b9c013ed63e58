/*
 * Builds one argument text from six colours, runs the WindowShade tool with it and then has the
 * same text written to the boot script. The constructor does the checking and joining; apply()
 * looks up the tool, splits the text into words for it, waits for it to end and passes its path to
 * toBootScript(). An empty argument text marks refused colours and makes apply() do nothing.
 */
#include "WindowShadeWrapper.h"

#include <Alert.h>
#include <OS.h>
#include <Path.h>

#include <string.h>

#include <string>
#include <vector>

#include "AddonTool.h"
#include "BootScript.h"
#include "BootScriptEdit.h"
#include "rgbValue.h"

namespace {

// Same order as the colors array in the constructor, which pairs the two by index.
const char* const kOptions[] = {
	" -activetab ",
	" -activetitle ",
	" -inactivetitle ",
	" -activeborder ",
	" -inactiveborder ",
	" -frame ",
};
const char* const kRefresh = " -refresh \n";
const int kColorCount = 6;

bool
IsHexadecimal(const BString& text)
{
	// An empty text passes too, as both sides are then 0.
	return strspn(text.String(), "0123456789abcdefABCDEF") == (size_t)text.Length();
}

// Runs the tool with the words of the argument text as its arguments and
// waits for it to end; no shell reads the path or the words.
void
RunTool(const char* toolPath, const char* arguments)
{
	std::vector<std::string> words;
	std::string text(arguments);
	size_t start = text.find_first_not_of(" \t\n");
	while (start != std::string::npos) {
		size_t end = text.find_first_of(" \t\n", start);
		words.push_back(text.substr(start, end - start));
		start = end == std::string::npos ? end : text.find_first_not_of(" \t\n", end);
	}

	// Filled only after words is complete, since a growing vector moves its strings and would
	// leave these pointers dangling.
	std::vector<const char*> argv;
	argv.push_back(toolPath);
	for (const std::string& word : words)
		argv.push_back(word.c_str());
	// load_image() leaves the new thread suspended until resume_thread().
	thread_id tool = load_image((int32)argv.size(), argv.data(), NULL);
	if (tool < 0)
		return;
	resume_thread(tool);
	status_t result;
	wait_for_thread(tool, &result);
}

}	// namespace

WindowShadeWrapper::WindowShadeWrapper(rgbValue* activeTab, rgbValue* activeTitle,
	rgbValue* inactiveTitle, rgbValue* activeBorder, rgbValue* inactiveBorder, rgbValue* frame)
{
	rgbValue* colors[kColorCount] = {
		activeTab, activeTitle, inactiveTitle, activeBorder, inactiveBorder, frame
	};
	// All six are checked before the loop below appends anything, so a refusal leaves every
	// rgbText as it was.
	for (rgbValue* color : colors) {
		if (!IsHexadecimal(color->red) || !IsHexadecimal(color->green)
			|| !IsHexadecimal(color->blue))
			return;
	}
	for (int i = 0; i < kColorCount; i++) {
		colors[i]->rgbText << colors[i]->red << colors[i]->green << colors[i]->blue;
		arguments << kOptions[i] << colors[i]->rgbText;
	}
	arguments << kRefresh;
}

WindowShadeWrapper::WindowShadeWrapper(WindowShadeWrapper* other)
	:
	arguments(other->arguments)
{
}

WindowShadeWrapper::~WindowShadeWrapper()
{
}

void
WindowShadeWrapper::apply()
{
	if (arguments.IsEmpty())
		return;

	BPath tool;
	if (findAddonTool("WindowShade", &tool) != B_OK) {
		// The text of "%s not found where expected " with the path so far.
		std::string text = std::string(tool.Path() != NULL ? tool.Path() : "")
			+ " not found where expected ";
		BAlert* alert = new BAlert("Error :  ", text.c_str(), "OK", NULL, NULL,
			B_WIDTH_AS_USUAL, B_INFO_ALERT);
		alert->Go();
		return;
	}

	RunTool(tool.Path(), arguments.String());
	toBootScript(tool.Path());
}

void
WindowShadeWrapper::toBootScript(BString toolPath)
{
	editBootScript("WindowShade", kBootScriptMarker, toolPath.String(), arguments.String());
}
