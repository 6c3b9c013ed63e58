/*
 * Steps one pointer through a NUL-terminated text, each call consuming what it matches and leaving
 * the pointer where the next call goes on. The text is not copied, so it must outlive the scanner
 * and the words it hands out.
 */
#include "FormScanner.h"

namespace {

int
DigitValue(char c, int base)
{
	int value;
	if (c >= '0' && c <= '9')
		value = c - '0';
	else if (c >= 'a' && c <= 'f')
		value = c - 'a' + 10;
	else if (c >= 'A' && c <= 'F')
		value = c - 'A' + 10;
	else
		return -1;
	// A letter is no digit in base 10: 'a' has the value 10 and gives -1.
	return value < base ? value : -1;
}

}	// namespace

FormScanner::FormScanner(const char* text)
	:
	fPosition(text)
{
}

bool
FormScanner::IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool
FormScanner::Match(const char* literal)
{
	while (*literal != '\0') {
		if (IsSpace(*literal)) {
			while (IsSpace(*literal))
				literal++;
			_SkipSpace();
			continue;
		}
		// On a mismatch the pointer stays at the differing character; what matched before it
		// remains consumed. The end of the text also lands here, as its NUL differs from the
		// literal's character.
		if (*fPosition != *literal)
			return false;
		fPosition++;
		literal++;
	}
	return true;
}

bool
FormScanner::Decimal(int32* value)
{
	_SkipSpace();
	const char* start = fPosition;
	bool negative = _Sign();
	if (DigitValue(*fPosition, 10) < 0) {
		// Gives back a sign that no digit follows; the white space before it stays skipped.
		fPosition = start;
		return false;
	}
	// Unsigned arithmetic wraps, which is the documented overflow rule.
	uint32 magnitude = 0;
	// "12" goes 0, 1, 12. "4294967295" fills all 32 bits and comes out as -1.
	for (int digit; (digit = DigitValue(*fPosition, 10)) >= 0; fPosition++)
		magnitude = magnitude * 10 + (uint32)digit;
	*value = (int32)(negative ? 0u - magnitude : magnitude);
	return true;
}

bool
FormScanner::Hexadecimal(uint32* value)
{
	_SkipSpace();
	const char* start = fPosition;
	bool negative = _Sign();
	if (DigitValue(*fPosition, 16) < 0) {
		fPosition = start;
		return false;
	}
	// A leading "0x" is the prefix; the '0' alone already makes a number.
	if (fPosition[0] == '0' && (fPosition[1] == 'x' || fPosition[1] == 'X'))
		fPosition += 2;
	uint32 magnitude = 0;
	for (int digit; (digit = DigitValue(*fPosition, 16)) >= 0; fPosition++)
		magnitude = magnitude * 16 + (uint32)digit;
	*value = negative ? 0u - magnitude : magnitude;
	return true;
}

bool
FormScanner::Word(const char** start, size_t* length)
{
	_SkipSpace();
	// Tested after skipping, so a text with only white space left has no word.
	if (*fPosition == '\0')
		return false;
	*start = fPosition;
	while (*fPosition != '\0' && !IsSpace(*fPosition))
		fPosition++;
	*length = (size_t)(fPosition - *start);
	return true;
}

void
FormScanner::_SkipSpace()
{
	while (IsSpace(*fPosition))
		fPosition++;
}

bool
FormScanner::_Sign()
{
	// Either sign is consumed, but only '-' gives true.
	if (*fPosition == '-' || *fPosition == '+')
		return *fPosition++ == '-';
	return false;
}
