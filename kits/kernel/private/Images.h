#ifndef KIT_IMAGES_H
#define KIT_IMAGES_H

#include <OS.h>

namespace kit {

// Programs started by load_image(), known by the thread ids it gave them.
// The thread calls of OS.h hand such ids over to these.
bool IsImageThread(thread_id thread);
status_t ResumeImage(thread_id thread);
status_t WaitForImage(thread_id thread, status_t* returnValue);
status_t KillImage(thread_id thread);

}	// namespace kit

#endif
