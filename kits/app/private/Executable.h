#ifndef KIT_EXECUTABLE_H
#define KIT_EXECUTABLE_H

#include <string>
#include <vector>

#include <Message.h>
#include <OS.h>

struct entry_ref;

namespace kit {

// What an application's executable says about it, in its resources: the
// launch flags ('APPF' 1 "BEOS:APP_FLAGS", an int32) and the signature
// ('MIMS' 1 "BEOS:APP_SIG").
const type_code kAppFlagsType = 'APPF';
const int32 kAppFlagsId = 1;
const type_code kAppSignatureType = 'MIMS';
const int32 kAppSignatureId = 1;

// This process's executable as a canonical host path ("" if unknown).
std::string OwnExecutable();
// This process's command line, argv[0] first.
std::vector<std::string> OwnArguments();

// The launch flags of an executable (a host path): B_MULTIPLE_LAUNCH when
// it carries none.
uint32 LaunchFlagsOf(const std::string& hostPath);
// The signature an executable carries, or "".
std::string SignatureOf(const std::string& hostPath);

// The ref of a host path, named by its "/boot/..." path when it lies in
// the boot root.
status_t RefForHostPath(const std::string& hostPath, entry_ref* ref);
// The canonical host path of a ref ("" when it does not exist).
std::string HostPathOf(const entry_ref& ref);

// The B_ARGV_RECEIVED message for a command line (argv[0] first): "argc",
// the "argv" strings and the current folder as "cwd".
BMessage ArgvMessage(const std::vector<std::string>& arguments);

}	// namespace kit

#endif
