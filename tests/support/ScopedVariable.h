#ifndef TEST_SCOPED_VARIABLE_H
#define TEST_SCOPED_VARIABLE_H

#include <cstdlib>
#include <string>

// Sets an environment variable (or removes it, for NULL) for the object's
// lifetime, then puts back what was there.
class ScopedVariable {
public:
	ScopedVariable(const char* name, const char* value)
		:
		fName(name),
		fHadValue(getenv(name) != NULL)
	{
		if (fHadValue)
			fPrevious = getenv(name);
		if (value != NULL)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

	~ScopedVariable()
	{
		if (fHadValue)
			setenv(fName.c_str(), fPrevious.c_str(), 1);
		else
			unsetenv(fName.c_str());
	}

	ScopedVariable(const ScopedVariable&) = delete;
	ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
	std::string fName;
	std::string fPrevious;
	bool fHadValue;
};

#endif
