#ifndef FUZZ_TEXT_H
#define FUZZ_TEXT_H

#include <ctype.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

// The fuzz input as a NUL-terminated text, as a settings file is read.
inline std::string
FuzzText(const uint8_t* data, size_t size)
{
	return std::string((const char*)data, size).c_str();
}

// Whether every run of hexadecimal digits is short enough that the
// standard formatted input function reads it into 32 bits without leaving
// defined behaviour, so that it can serve as the reference.
inline bool
NumbersFitThirtyTwoBits(const std::string& text)
{
	size_t run = 0;
	for (char c : text) {
		run = isxdigit((unsigned char)c) ? run + 1 : 0;
		if (run > 8)
			return false;
	}
	return true;
}

#define FUZZ_CHECK(condition) \
	do { \
		if (!(condition)) { \
			fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
			abort(); \
		} \
	} while (0)

#endif
