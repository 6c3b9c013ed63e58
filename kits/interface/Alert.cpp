#include <Alert.h>

#include <stdio.h>

BAlert::BAlert(const char* title, const char* text, const char* button1, const char* button2,
	const char* button3, button_width width, alert_type type)
	:
	BAlert(title, text, button1, button2, button3, width, B_EVEN_SPACING, type)
{
}

BAlert::BAlert(const char* title, const char* text, const char* button1, const char* button2,
	const char* button3, button_width width, button_spacing spacing, alert_type type)
	:
	fTitle(title),
	fText(text),
	fShortcuts{ 0, 0, 0 },
	fButtonCount(0),
	fWidth(width),
	fSpacing(spacing),
	fType(type)
{
	// Labels after a missing one are not shown.
	for (const char* label : { button1, button2, button3 }) {
		if (label == NULL)
			break;
		fButtons[fButtonCount++] = label;
	}
}

BAlert::~BAlert()
{
}

void
BAlert::SetShortcut(int32 index, char key)
{
	if (index >= 0 && index < fButtonCount)
		fShortcuts[index] = key;
}

char
BAlert::Shortcut(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fShortcuts[index] : 0;
}

// The alert is written to standard error and answered with its first
// button.
int32
BAlert::Go()
{
	fprintf(stderr, "[alert] %s\n%s\n", fTitle.String(), fText.String());
	for (int32 i = 0; i < fButtonCount; i++)
		fprintf(stderr, "[%s]%s", fButtons[i].String(), i + 1 < fButtonCount ? " " : "\n");
	delete this;
	return 0;
}
