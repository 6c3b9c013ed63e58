#ifndef KIT_INVOCATION_H
#define KIT_INVOCATION_H

#include <Invoker.h>
#include <Message.h>

namespace kit {

// Adds "when" and "source" (appended after any "source" already there) to
// `copy` and sends it to the invoker's target, as BInvoker::Invoke() does.
// Classes that are an invoker and something else (controls, lists, menu
// items) name themselves as the source, not their BInvoker part.
status_t SendInvocation(const BInvoker& invoker, BMessage& copy, const void* source);

}	// namespace kit

#endif
