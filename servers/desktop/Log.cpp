/*
 * Formats one message into a fixed buffer, cutting longer text, and prints it.
 */
#include "Log.h"

#include <stdarg.h>
#include <stdio.h>

void
Log(const char* format, ...)
{
	char line[1024];
	va_list arguments;
	va_start(arguments, format);
	vsnprintf(line, sizeof(line), format, arguments);
	va_end(arguments);
	fprintf(stderr, "desktop_server: %s\n", line);
}
