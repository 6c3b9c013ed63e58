// A small program for the tests: it must still run with a resource block
// appended, and it can be kept running while its file is rewritten.
//   ResourceHelper exit         prints "ran" and exits with status 42
//   ResourceHelper wait <file>  creates <file>, then sleeps until killed
#include <cstdio>
#include <cstring>
#include <unistd.h>

int
main(int argc, char** argv)
{
	if (argc >= 2 && strcmp(argv[1], "exit") == 0) {
		printf("ran\n");
		return 42;
	}
	if (argc >= 3 && strcmp(argv[1], "wait") == 0) {
		FILE* signal = fopen(argv[2], "w");
		if (signal == NULL)
			return 1;
		fclose(signal);
		for (int i = 0; i < 600; i++)
			usleep(100000);
		return 0;
	}
	return 2;
}
