// A Tracker for tests: an application of Tracker's signature that runs
// until it is asked to quit. It is installed as Tracker's executable, with
// Tracker's resources attached, so that merging, quitting and launching
// Tracker can be watched. Started with "--stubborn" it refuses to quit
// when asked (it can still be killed).

#include <Application.h>

#include <string.h>

namespace {

class FakeTracker : public BApplication {
public:
	explicit FakeTracker(bool stubborn)
		:
		BApplication("application/x-vnd.Be-TRAK"),
		fStubborn(stubborn)
	{
	}

	bool QuitRequested() override { return !fStubborn; }

private:
	bool fStubborn;
};

}	// namespace

int
main(int argc, char** argv)
{
	FakeTracker tracker(argc > 1 && strcmp(argv[1], "--stubborn") == 0);
	tracker.Run();
	return 0;
}
