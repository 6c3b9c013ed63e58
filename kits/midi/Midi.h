#ifndef _MIDI_H
#define _MIDI_H

#include <SupportDefs.h>

// The root of the MIDI kit's objects: something that can be started and
// stopped.
class BMidi {
public:
	BMidi();
	virtual ~BMidi();

	virtual status_t Start();
	virtual void Stop();

private:
	BMidi(const BMidi&);
	BMidi& operator=(const BMidi&);
};

#endif
