#ifndef KIT_TEXT_INPUT_H
#define KIT_TEXT_INPUT_H

#include <TextView.h>

class BTextControl;

namespace kit {

// The field of a BTextControl: one line, not wrapped. Enter invokes the
// control, Tab moves on, and every change made by a key sends the
// control's modification message. It shows the control's focus mark.
class TextInput : public BTextView {
public:
	TextInput(BRect frame, BTextControl* control, uint32 flags);

	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void WindowActivated(bool active) override;

protected:
	void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* runs) override;
	void DeleteText(int32 fromOffset, int32 toOffset) override;

private:
	BTextControl* fControl;
	// A key changed the text.
	bool fChanged;
};

}	// namespace kit

#endif
