// LinkLog: the program that opens web addresses on this desktop. It has
// no browser to hand them to; it writes each address it is given, one a
// line, on its standard output and at the end of /boot/var/log/LinkLog,
// and quits. Addresses arrive as arguments or, for files, as refs.

#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <Path.h>

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

const char* const kSignature = "application/x-vnd.Dravell-LinkLog";
const char* const kLogFolder = "/boot/var/log";
const char* const kLogPath = "/boot/var/log/LinkLog";

class LinkLog : public BApplication {
public:
	LinkLog()
		:
		BApplication(kSignature)
	{
	}

	virtual void ArgvReceived(int32 argc, char** argv)
	{
		for (int32 i = 1; i < argc; i++)
			_Log(argv[i]);
	}

	virtual void RefsReceived(BMessage* message)
	{
		entry_ref ref;
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
			BPath path;
			if (path.SetTo(&ref) == B_OK)
				_Log(path.Path());
		}
	}

	virtual void ReadyToRun()
	{
		Quit();
	}

private:
	void _Log(const char* address)
	{
		// One address a line: a line break inside one would start another.
		std::string line = address;
		for (char& c : line) {
			if (c == '\n' || c == '\r')
				c = ' ';
		}
		line += '\n';
		printf("LinkLog: %s", line.c_str());
		fflush(stdout);
		create_directory(kLogFolder, 0755);
		BFile log(kLogPath, B_WRITE_ONLY | B_CREATE_FILE | B_OPEN_AT_END);
		if (log.InitCheck() == B_OK)
			log.Write(line.data(), line.size());
	}
};

}	// namespace

int
main()
{
	LinkLog application;
	application.Run();
	return 0;
}
