#ifndef TEST_TEMP_BOOT_ROOT_H
#define TEST_TEMP_BOOT_ROOT_H

#include <string>

// A fresh, empty boot root in a temporary folder for the lifetime of the
// object: BOOT_ROOT points at it, and the folder is removed at the end.
class TempBootRoot {
public:
	TempBootRoot();
	~TempBootRoot();

	TempBootRoot(const TempBootRoot&) = delete;
	TempBootRoot& operator=(const TempBootRoot&) = delete;

	// The host folder behind "/boot".
	const std::string& Host() const { return fHost; }
	// The host path of a "/boot/..." path or of a path relative to the root.
	std::string HostPath(const std::string& path) const;

	// Writes a host file (its folders made as needed).
	void WriteFile(const std::string& path, const std::string& content) const;
	std::string ReadFile(const std::string& path) const;
	bool Exists(const std::string& path) const;

private:
	std::string fHost;
	std::string fPreviousRoot;
	bool fHadPreviousRoot;
};

// The build folder (for programs under bin/ and Dravell/), from the
// environment CTest gives the tests.
std::string BuildDir();

// What the host file holds; empty when there is none.
std::string ReadHostFile(const std::string& hostPath);

#endif
