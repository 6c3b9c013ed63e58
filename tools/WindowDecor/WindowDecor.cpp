// WindowDecor: switches the decor of all windows.
//
//   WindowDecor STYLE
//
// STYLE is a window style from 0 to 3; styles 1 and 2 stand for the
// desktop's decors 2 and 1.

#include <Status.h>
#include <WindowLook.h>

#include <stdio.h>
#include <string.h>

namespace {

const int kDecorForStyle[] = { 0, 2, 1, 3 };

void
Usage()
{
	fprintf(stderr, "usage: WindowDecor STYLE\n"
		"STYLE is a window style: 0, 1, 2 or 3.\n");
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc != 2 || strlen(argv[1]) != 1 || argv[1][0] < '0' || argv[1][0] > '3') {
		Usage();
		return 2;
	}
	int style = argv[1][0] - '0';
	status_t status = kit::SetWindowDecor(kDecorForStyle[style]);
	if (status != B_OK) {
		fprintf(stderr, "WindowDecor: cannot switch the decor: %s\n",
			status == B_NO_INIT ? "no desktop server is running" : kit::StatusText(status));
		return 1;
	}
	return 0;
}
