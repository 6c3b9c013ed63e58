#ifndef KIT_STATUS_H
#define KIT_STATUS_H

#include <SupportDefs.h>

namespace kit {

// The platform's status code for a POSIX errno value.
status_t StatusFromErrno(int error);

// A short English text for a status code, for log lines and error messages.
const char* StatusText(status_t status);

}	// namespace kit

#endif
