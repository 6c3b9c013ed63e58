#ifndef KIT_BOOT_ROOT_H
#define KIT_BOOT_ROOT_H

#include <string>

namespace kit {

// The host folder that stands for the volume "/boot": the environment
// variable BOOT_ROOT, else the default under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) in "dravell-desktop/boot". Read
// anew at every call, so a process (or a test) may change it.
std::string BootRoot();
std::string DefaultBootRoot();

// "/boot" and paths below it become paths below the boot root; every other
// path passes unchanged. Relative paths are taken from the current folder.
std::string HostPath(const std::string& path);

// The inverse: a host path below the boot root becomes "/boot/...".
std::string VirtualPath(const std::string& hostPath);

// Drops "." and empty components and resolves ".." textually.
std::string NormalizePath(const std::string& path);

// The absolute, normalised virtual form of a path: a relative path is taken
// from the current folder, and a host path below the boot root becomes
// "/boot/...". This is the form entries report.
std::string AbsoluteVirtualPath(const std::string& path);

}	// namespace kit

#endif
