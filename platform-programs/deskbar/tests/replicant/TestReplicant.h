#ifndef TEST_REPLICANT_H
#define TEST_REPLICANT_H

#include <String.h>
#include <View.h>

// A tray item for the Deskbar's tests, kept in libReplicantHost.so beside
// the program ReplicantHost, as a program that offers replicants keeps its
// classes. It is a 16 by 16 square in its archive's colour. A click posts
// it a message; when that arrives it turns kClickedColor and notes the
// click, as "<process id> <window title> <1 when on the window's thread,
// else 0>", in the file its archive names.
class TestReplicant : public BView {
public:
	static constexpr const char* kSignature = "application/x-vnd.Test-ReplicantHost";
	static const rgb_color kClickedColor;

	TestReplicant(const char* name, rgb_color color, const char* clickLog = "");
	TestReplicant(BMessage* archive);

	// Refuses archives without a "color".
	static BArchivable* Instantiate(BMessage* archive);
	// Adds "add_on" (kSignature), "color" and "click log".
	status_t Archive(BMessage* archive, bool deep = true) const override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MessageReceived(BMessage* message) override;

private:
	rgb_color fColor;
	bool fClicked;
	BString fClickLog;
};

// The same view from an add-on file: named "AddOnReplicant", green.
extern "C" BView* instantiate_deskbar_item();

#endif
