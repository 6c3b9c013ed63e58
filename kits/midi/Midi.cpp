/*
 * Gives BMidi plain defaults: Start() reports success and Stop() does nothing.
 */
#include <Midi.h>

BMidi::BMidi()
{
}

BMidi::~BMidi()
{
}

status_t
BMidi::Start()
{
	return B_OK;
}

void
BMidi::Stop()
{
}
