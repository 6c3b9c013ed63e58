#ifndef KIT_ALERT_VIEW_H
#define KIT_ALERT_VIEW_H

#include <Alert.h>
#include <View.h>

#include <ModalWait.h>

namespace kit {

// What an alert and the caller of its Go() share: the answer, and the
// alert's thread, waited for so that the alert is gone when Go() returns.
struct AlertState {
	Completion done;
	thread_id thread = -1;
};

// The background of an alert: the panel colour with, for alerts that have
// an icon, a darker stripe at the left and the icon of the type over its
// edge.
class AlertView : public BView {
public:
	// Room the icon takes, from the left edge to where the text begins.
	static const float kIconRoom;

	AlertView(BRect frame, alert_type type);

	void Draw(BRect updateRect) override;

private:
	void _DrawIcon(BPoint leftTop);

	alert_type fType;
};

}	// namespace kit

#endif
