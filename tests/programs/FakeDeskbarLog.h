#ifndef FAKE_DESKBAR_LOG_H
#define FAKE_DESKBAR_LOG_H

#include <SupportDefs.h>

// Test-only requests of the fake Deskbar (FakeDeskbar.cpp), beside the
// Deskbar protocol: the calls that changed its state, in order, one string
// each under kFakeFieldCall ("SetLocation 3 0", "Expand 1", "AddItem Name",
// "RemoveItem Name"); kFakeClearLog empties the list.
namespace fake_deskbar {

enum : uint32 {
	kFakeGetLog = 'FDgl',
	kFakeClearLog = 'FDcl'
};

inline constexpr const char* kFakeFieldCall = "call";

}	// namespace fake_deskbar

#endif
