/*
 * Keeps one copy of the control hooks and hands out references to it.
 */
#include <ControlHooks.h>

namespace kit {

namespace {

ControlHooks sHooks;

}	// namespace

void
SetControlHooks(const ControlHooks& hooks)
{
	sHooks = hooks;
}

const ControlHooks&
GetControlHooks()
{
	return sHooks;
}

}	// namespace kit
