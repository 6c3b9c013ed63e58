#ifndef TRAY_VIEW_H
#define TRAY_VIEW_H

#include <String.h>
#include <View.h>

// The tray: its children are the replicants, which the bar window places;
// the view itself draws its outline and the clock.
class TrayView : public BView {
public:
	TrayView();

	void Draw(BRect updateRect) override;
	// Redraws the clock when the minute has changed.
	void Pulse() override;

	void SetClockFrame(BRect frame);
	float ClockWidth() const;

private:
	static BString _Time();

	BRect fClock;
	BString fShownTime;
};

#endif
