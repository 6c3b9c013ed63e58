#ifndef FORM_SCANNER_H
#define FORM_SCANNER_H

#include <stddef.h>

#include <SupportDefs.h>

// Reads a NUL-terminated text piece by piece the way the standard formatted
// input function reads it with a form such as "R:%d G:%d": a settings file
// is parsed by calling Match for each stretch of literal form text and
// Decimal, Hexadecimal or Word for each conversion, stopping at the first
// call that fails. For numbers that fit in 32 bits the results are exactly
// those of the standard function; larger numbers, whose conversion the
// standard leaves undefined, wrap modulo 2^32 here (300 read into an 8-bit
// field thus gives 44 either way, and 4294967340 read as a 32-bit number
// gives 44 as well).
//
// White space is what the C locale calls white space: blank, tab, line
// feed, vertical tab, form feed and carriage return.
class FormScanner {
public:
	explicit FormScanner(const char* text);

	// Literal form text: each run of white space in `literal` matches any
	// run of white space in the text, including none; every other character
	// must stand in the text as it is.
	bool Match(const char* literal);

	// "%d": white space, an optional sign, then one or more decimal digits.
	bool Decimal(int32* value);

	// "%X": white space, an optional sign, an optional "0x" or "0X", then
	// hexadecimal digits in either case. A "0x" without digits after it
	// reads as 0, as the standard function has it.
	bool Hexadecimal(uint32* value);

	// "%s" without the overflow: white space, then the run of characters
	// that are not white space; gives where it starts and how long it is.
	// Fails at the end of the text.
	bool Word(const char** start, size_t* length);

	// Where the next read begins.
	const char* Position() const { return fPosition; }

	static bool IsSpace(char c);

private:
	void _SkipSpace();
	bool _Sign();

	const char* fPosition;
};

#endif
