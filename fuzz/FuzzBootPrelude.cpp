// The prelude that maps a boot script's "/boot" command words, made from
// arbitrary script text: every line it writes is one function definition
// of the fixed form, named by a word of the script made only of the safe
// characters, so nothing of the script can reach the shell through it.

#include "FuzzText.h"

#include <BootScriptRunner.h>

#include <set>
#include <sstream>

namespace {

bool
IsSafeWord(const std::string& word)
{
	if (word.size() <= 6 || word.compare(0, 6, "/boot/") != 0)
		return false;
	for (char c : word) {
		bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
			|| c == '.' || c == '_' || c == '+' || c == '-' || c == '/';
		if (!safe)
			return false;
	}
	return true;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string script((const char*)data, size);
	std::string prelude = session::CommandWordPrelude(script);
	FUZZ_CHECK(prelude.empty() || prelude.back() == '\n');

	std::istringstream lines(prelude);
	std::string line;
	std::set<std::string> names;
	while (std::getline(lines, line)) {
		const std::string head = "function ";
		size_t space = line.find(' ', head.size());
		FUZZ_CHECK(line.compare(0, head.size(), head) == 0 && space != std::string::npos);
		std::string word = line.substr(head.size(), space - head.size());
		FUZZ_CHECK(IsSafeWord(word));
		FUZZ_CHECK(script.find(word) != std::string::npos);
		FUZZ_CHECK(names.insert(word).second);
		FUZZ_CHECK(line == head + word + " { \"$BOOT_ROOT\"" + word.substr(5) + " \"$@\"; }");
	}
	return 0;
}
