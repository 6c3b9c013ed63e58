#ifndef TEST_ALERT_ANSWERER_H
#define TEST_ALERT_ANSWERER_H

#include <OS.h>

#include <string>
#include <thread>
#include <vector>

// Answers the next alert that this process shows, as a person would: on a
// thread of its own it waits for a BAlert to show, notes its title, text,
// button labels and type, and presses one of its buttons. For tests whose
// code under test asks a question with BAlert::Go() and waits.
class AlertAnswerer {
public:
	// Presses button `button` (0 is the first label); -1 only looks and
	// leaves the alert open.
	explicit AlertAnswerer(int32 button = 0, bigtime_t timeout = 5000000);
	~AlertAnswerer();

	// Waits for the alert to have been seen; false when none came.
	bool Seen();

	std::string title;
	std::string text;
	std::vector<std::string> buttons;
	int32 type = -1;

private:
	void _Run(int32 button, bigtime_t timeout);

	std::thread fThread;
	bool fSeen = false;
};

#endif
