/*
 * Checks the boot script edits as plain text: a script goes in and the edited script is compared
 * with the expected one. EditColours and EditDecor make the two edits of a theme, and many tests
 * chain them, feeding the result of the first to the second. ShellWords hands an added line to a
 * real /bin/sh, to see that the quoting gives back the exact tool path.
 */
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BootScriptEdit.h"
#include "BootScriptSamples.h"

extern char** environ;

namespace {

std::string
EditColours(const std::string& script, const char* colour, const char* tool = kShadeTool)
{
	return EditBootScriptText(script, "WindowShade", kBootScriptMarker, tool,
		ColourArguments(colour).c_str());
}

// Unlike the colour edit, this one has no header, and its argument does not end with a line feed.
std::string
EditDecor(const std::string& script, const char* decor, const char* tool = kDecorTool)
{
	return EditBootScriptText(script, "WindowDecor", "", tool, decor);
}

// The expected colour line without quoting, so it fits only tool paths that need none. It ends
// with the line feed of the arguments.
std::string
ColourLine(const char* colour, const char* tool = kShadeTool)
{
	return std::string(tool) + " " + ColourArguments(colour);
}

size_t
Occurrences(const std::string& text, const std::string& piece)
{
	size_t count = 0;
	// The search goes on one character after each hit, so overlapping pieces count as well.
	for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
		count++;
	return count;
}

TEST(BootScriptEditTest, FirstLinesAreAddedAfterTheFormerContent)
{
	const std::string marker = kBootScriptMarker;
	struct Case {
		const char* name;
		std::string before;
		std::string after;
	};
	// The colour arguments end with a line feed and the added decor line brings another in front,
	// hence the empty line between the two in each result.
	const Case cases[] = {
		{"no script: an empty first line, the marker, the colour line", "",
			"\n" + marker + ColourLine("ffcb00") + "\n" + kDecorTool + " 1"},
		{"former content without a final line feed", "echo hello",
			"echo hello\n" + marker + ColourLine("ffcb00") + "\n" + kDecorTool + " 1"},
		{"former content with a final line feed: an empty line between", "echo hello\n",
			"echo hello\n\n" + marker + ColourLine("ffcb00") + "\n" + kDecorTool + " 1"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(EditDecor(EditColours(c.before, "ffcb00"), "1"), c.after);
	}
	EXPECT_EQ(EditColours("", "ffcb00"), "\n" + marker + ColourLine("ffcb00"));
}

// With the decor line already there, the marker and the colour line still go to the end, not in
// front of it.
TEST(BootScriptEditTest, ColourLineJoinsADecorLineThatStandsAlone)
{
	std::string decorOnly = EditDecor("echo hello\n", "2");
	EXPECT_EQ(decorOnly, std::string("echo hello\n\n") + kDecorTool + " 2");
	EXPECT_EQ(EditColours(decorOnly, "112233"),
		decorOnly + "\n" + kBootScriptMarker + ColourLine("112233"));
}

TEST(BootScriptEditTest, SameWidthsRewriteInPlace)
{
	std::string first = EditDecor(EditColours("echo hello\n", "ffcb00"), "1");
	std::string second = EditDecor(EditColours(first, "0a0b0c"), "3");

	// Both edits keep their widths, 129 characters for the colours and one digit for the decor, so
	// the size must not change.
	EXPECT_EQ(second.size(), first.size());
	EXPECT_EQ(Occurrences(second, kBootScriptMarker), 1u);
	std::string expected = first;
	expected.replace(expected.find(ColourArguments("ffcb00")), 129, ColourArguments("0a0b0c"));
	// The decor line is last and has no line feed, so its digit is the final character of the
	// script.
	expected.back() = '3';
	EXPECT_EQ(second, expected);
	// The same values again change nothing.
	EXPECT_EQ(EditDecor(EditColours(second, "0a0b0c"), "3"), second);
}

// Once a line exists, only the text from the key on is rewritten. The new tool path is therefore
// ignored and the folder first written stays.
TEST(BootScriptEditTest, MovedApplicationKeepsTheOldFolder)
{
	std::string first = EditDecor(EditColours("", "ffcb00"), "1");
	std::string moved = EditDecor(EditColours(first, "123456", "/boot/home/Dravell/addon/"
		"WindowShade"), "0", "/boot/home/Dravell/addon/WindowDecor");

	EXPECT_EQ(moved.find("/boot/home/Dravell"), std::string::npos);
	EXPECT_EQ(moved, "\n" + std::string(kBootScriptMarker) + ColourLine("123456") + "\n"
		+ kDecorTool + " 0");
}

TEST(BootScriptEditTest, KeyInTheUserTextIsLeftAlone)
{
	// Each line misses the rule in its own way: the key after a blank, a line that starts with a
	// command instead of the path, a longer name, no folder before the key, and a '/' after the
	// key.
	const std::string userText =
		"# WindowShade sets the colours\n"
		"echo WindowShade /tmp/WindowShade\n"
		"/boot/home/bin/WindowShadeOld -x\n"
		"WindowDecor 2\n"
		"cp /a/WindowDecor/b /c\n";
	std::string edited = EditDecor(EditColours(userText, "ffcb00"), "1");
	EXPECT_EQ(edited, userText + "\n" + kBootScriptMarker + ColourLine("ffcb00") + "\n"
		+ kDecorTool + " 1");

	// The second edit must now find the two added lines, although the same keys stand earlier in
	// the user's text.
	std::string again = EditDecor(EditColours(edited, "abcdef"), "2");
	EXPECT_EQ(again.compare(0, userText.size(), userText), 0);
	EXPECT_EQ(again.size(), edited.size());
	// One hit for each of the six colours; a stray second colour line would give twelve.
	EXPECT_EQ(Occurrences(again, "abcdef"), 6u);
	EXPECT_EQ(again.back(), '2');
}

TEST(BootScriptEditTest, ChangedWidthReplacesTheLineToItsEnd)
{
	const std::string tail = "\n\necho after\n";
	struct Case {
		const char* name;
		std::string before;
		std::string after;
	};
	// Two of the cases cut the last character off this text: the line feed that ends the arguments
	// stands for the one the line already has, which is the first of tail.
	const std::string colours = ColourArguments("ffffff");
	const Case cases[] = {
		{"a colour line shortened by hand",
			std::string(kBootScriptMarker) + kShadeTool + " -activetab ff" + tail,
			std::string(kBootScriptMarker) + kShadeTool + " "
				+ colours.substr(0, colours.size() - 1) + tail},
		{"a colour line lengthened by hand",
			std::string(kBootScriptMarker) + kShadeTool + " " + colours.substr(0, 128)
				+ " -more -options" + tail,
			std::string(kBootScriptMarker) + kShadeTool + " "
				+ colours.substr(0, colours.size() - 1) + tail},
		{"a colour line at the end without its line feed gains it",
			std::string("echo\n") + kShadeTool + " -activetab 00",
			std::string("echo\n") + kShadeTool + " " + colours},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(EditColours(c.before, "ffffff"), c.after);
	}

	// Here the arguments have no line feed, so the line's own must survive: "12\n" becomes "3\n".
	std::string decor = std::string("x\n") + kDecorTool + " 12\ny\n";
	EXPECT_EQ(EditDecor(decor, "3"), std::string("x\n") + kDecorTool + " 3\ny\n");
}

TEST(BootScriptEditTest, TextBeyondTheFirstEightThousandBytesIsKept)
{
	std::string filler;
	while (filler.size() < 20000)
		filler += "echo some line of the user's own script\n";
	// The added text starts with a line feed; substr(1) drops it because filler already ends with
	// one. The two lines of the system then lie between user text of at least 20000 bytes on
	// either side.
	std::string script = filler + EditDecor(EditColours("", "ffcb00"), "1").substr(1)
		+ "\n" + filler;
	// The explicit length keeps the zero bytes, at which a plain C string would end. They stand
	// before the system's lines, so a search that stopped at a zero byte would miss them.
	script.insert(10, std::string("\0binary\0", 8));

	std::string edited = EditDecor(EditColours(script, "010203"), "2");
	std::string expected = script;
	expected.replace(expected.find(ColourArguments("ffcb00")), 129, ColourArguments("010203"));
	expected.replace(expected.find("WindowDecor 1"), 13, "WindowDecor 2");
	EXPECT_EQ(edited, expected);
}

// The unquoted folder splits at its blank, and the first word, "/boot/apps/My", does not end with
// the key. Only the marker line in front lets this line be found.
TEST(BootScriptEditTest, LegacyLineAfterTheMarkerIsFoundDespiteBlanks)
{
	std::string script = std::string(kBootScriptMarker)
		+ "/boot/apps/My Themes/addon/WindowShade " + ColourArguments("000000");
	EXPECT_EQ(EditColours(script, "ffffff"), std::string(kBootScriptMarker)
		+ "/boot/apps/My Themes/addon/WindowShade " + ColourArguments("ffffff"));
}

TEST(BootScriptEditTest, FolderThatNeedsQuotingIsQuotedAndFoundAgain)
{
	const char* tool = "/boot/apps/My Themes/addon/WindowShade";
	std::string added = EditColours("", "ffcb00", tool);
	EXPECT_EQ(added, "\n" + std::string(kBootScriptMarker) + "'/boot/apps/My Themes/addon/'"
		"WindowShade " + ColourArguments("ffcb00"));

	// Found again through its path even without the marker line before it.
	std::string alone = added.substr(added.find('\''));
	// The tool passed here lies in another folder, yet the quoted one stays, which shows that the
	// line was found and not added anew.
	EXPECT_EQ(EditColours(alone, "010101", kShadeTool),
		"'/boot/apps/My Themes/addon/'WindowShade " + ColourArguments("010101"));

	// A quote inside the folder is written as '\'': close the quotes, add an escaped quote, open
	// them again.
	const char* decorTool = "/boot/apps/It's here/addon/WindowDecor";
	std::string decor = EditDecor("", "1", decorTool);
	EXPECT_EQ(decor, "\n'/boot/apps/It'\\''s here/addon/'WindowDecor 1");
	EXPECT_EQ(EditDecor(decor, "2", decorTool), "\n'/boot/apps/It'\\''s here/addon/'WindowDecor 2");
}

// The words a POSIX shell makes of `line`.
std::vector<std::string>
ShellWords(const std::string& line)
{
	// The line's words become the positional parameters, and each is printed with a zero byte
	// after it. Words that hold blanks or line feeds can thus still be told apart.
	std::string program = "set -- " + line + "\nfor w in \"$@\"; do printf '%s\\0' \"$w\"; done";
	int pipeEnds[2];
	if (pipe(pipeEnds) != 0)
		return {};
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
	posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
	const char* argv[] = {"/bin/sh", "-c", program.c_str(), NULL};
	pid_t child;
	int spawned = posix_spawn(&child, "/bin/sh", &actions, NULL, (char* const*)argv, environ);
	posix_spawn_file_actions_destroy(&actions);
	// The parent must close its copy of the write end, or read() below would never see the end of
	// the output.
	close(pipeEnds[1]);
	std::string output;
	char buffer[4096];
	// Read to the end before waiting, so that a child with more output than the pipe holds cannot
	// block for good.
	for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
		output.append(buffer, (size_t)got);
	close(pipeEnds[0]);
	// Without a child there is nothing to wait for, and its id was never set.
	if (spawned != 0)
		return {};
	int status;
	waitpid(child, &status, 0);

	std::vector<std::string> words;
	for (size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos;
			start = end + 1)
		words.push_back(output.substr(start, end - start));
	return words;
}

TEST(BootScriptEditTest, ShellReadsTheAddedLineAsToolAndArguments)
{
	// Folders with a blank, a single quote, characters the shell would expand or act on, and a tab
	// with a line feed. The first needs no quoting.
	const char* const folders[] = {
		"/boot/apps/Dravell/addon/",
		"/boot/apps/My Themes/addon/",
		"/boot/apps/It's/addon/",
		"/boot/apps/$HOME `id` $(id) \"q\" \\ ;&|<>*?[a] ~ #!/addon/",
		"/boot/apps/tab\tand\nline/addon/",
	};
	for (const char* folder : folders) {
		SCOPED_TRACE(folder);
		std::string tool = std::string(folder) + "WindowShade";
		std::string script = EditColours("", "ffcb00", tool.c_str());
		// Skips the line feed put before the header and then the marker itself.
		std::string line = script.substr(1 + strlen(kBootScriptMarker));
		ASSERT_EQ(line.back(), '\n');
		line.pop_back();

		std::vector<std::string> words = ShellWords(line);
		// The tool, six options with a colour each, and -refresh: 1 + 12 + 1.
		ASSERT_EQ(words.size(), 14u);
		EXPECT_EQ(words[0], tool);
		EXPECT_EQ(words[1], "-activetab");
		EXPECT_EQ(words[13], "-refresh");
	}
	// A path with nothing special in it comes back without quotes.
	EXPECT_EQ(BootScriptToolWord(kShadeTool, "WindowShade"), kShadeTool);
}

// A NULL key counts as an empty one.
TEST(BootScriptEditTest, EmptyKeyChangesNothing)
{
	EXPECT_EQ(EditBootScriptText("echo\n", "", kBootScriptMarker, kShadeTool, "x"), "echo\n");
	EXPECT_EQ(EditBootScriptText("echo\n", NULL, kBootScriptMarker, kShadeTool, "x"), "echo\n");
}

}	// namespace
