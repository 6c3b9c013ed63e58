// resattach: gives a file resources listed in text definitions.
//
//   resattach [--create] [--clobber] TARGET DEFINITION...
//
// TARGET keeps its content and gets the resources in a block at its end, so
// an executable still runs. With --create, TARGET is made anew as a file
// that holds only resources. With --clobber, the resources TARGET had are
// dropped first; otherwise a listed resource replaces one of the same type
// and id and the others stay.
//
// A definition lists one resource a line:
//
//     'TYPE' ID "NAME" KIND:VALUE
//
// for instance
//
//     # Dravell's identity
//     'MIMS' 1 "BEOS:APP_SIG" string:application/x-vnd.Tilva-Dravell
//     'APPF' 1 "BEOS:APP_FLAGS" int32:0
//     'APPV' 1 "BEOS:APP_VERSION" zero:340
//     'MSGG' 1 "BEOS:FILE_TYPES" message:
//     'ICON' 101 "BEOS:L:STD_ICON" png:icon-32.png
//     'RGBC' 1 "label color" rgba:ffffff ff
//
// TYPE is four characters, ID a decimal int32, NAME text in double quotes
// (\" and \\ inside). Blank lines and lines starting with '#' are skipped.
// KIND is one of:
//
//     string:TEXT      TEXT to the end of the line, stored with a closing NUL
//     int32:N          a 32-bit integer in host order (decimal, or 0x hex)
//     rgba:RRGGBB AA   an rgb_color: red, green, blue, alpha in hex
//     zero:N           N zero bytes
//     png:PATH         an icon in B_CMAP8 with the system palette: 32x32
//                      (1024 bytes) or 16x16 (256 bytes); 'ICON' must be
//                      32x32 and 'MICN' 16x16
//     file:PATH        a file's bytes as they are
//     message:         an empty flattened BMessage
//
// PATHs are taken from the definition's own folder. A type and id may be
// given once across all the definitions. Everything is read and checked
// before TARGET is touched; any error is one line on the standard error and
// exit status 1, and TARGET is left as it was.

#include "ResourceDefinition.h"

#include <File.h>
#include <Resources.h>
#include <Status.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int
Fail(const std::string& message)
{
	fprintf(stderr, "resattach: %s\n", message.c_str());
	return 1;
}

}	// namespace

int
main(int argc, char** argv)
{
	bool create = false;
	bool clobber = false;
	int first = 1;
	for (; first < argc && strncmp(argv[first], "--", 2) == 0; first++) {
		if (strcmp(argv[first], "--create") == 0)
			create = true;
		else if (strcmp(argv[first], "--clobber") == 0)
			clobber = true;
		else
			return Fail(std::string("unknown option ") + argv[first]);
	}
	if (argc - first < 2) {
		fprintf(stderr, "usage: resattach [--create] [--clobber] TARGET DEFINITION...\n");
		return 2;
	}
	const char* target = argv[first];

	std::vector<ResourceItem> items;
	for (int i = first + 1; i < argc; i++) {
		std::string error;
		if (!LoadResourceDefinition(argv[i], &items, &error))
			return Fail(error);
	}

	uint32 mode = B_READ_WRITE | (create ? B_CREATE_FILE | B_ERASE_FILE : 0);
	BFile file(target, mode);
	if (file.InitCheck() != B_OK)
		return Fail(std::string(target) + ": " + kit::StatusText(file.InitCheck()));
	BResources resources;
	status_t status = resources.SetTo(&file, clobber || create);
	if (status == B_OK)
		status = AddResourceItems(resources, items);
	if (status == B_OK)
		status = resources.Sync();
	if (status != B_OK)
		return Fail(std::string(target) + ": cannot write the resources: " + kit::StatusText(status));
	return 0;
}
