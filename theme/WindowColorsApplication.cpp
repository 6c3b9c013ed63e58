/*
 * Turns the theme's colour words, or the defaults, into six values and applies them together.
 */
#include "ThemeApplication.h"

#include "SettingsFile.h"
#include "ThemeFolder.h"
#include "WindowShadeFile.h"
#include "WindowShadeWrapper.h"
#include "rgbValue.h"

void
ApplyWindowColors(const BString& theme)
{
	WindowShadeColors colors = kDefaultWindowShadeColors;
	BString text;
	// The parse result can be ignored: a refused file sets the defaults again, and an unreadable
	// one leaves those set above.
	if (ReadSettingsFile((BString(theme) << kWindowShadePath).String(), &text) == B_OK)
		ParseWindowShadeFile(text.String(), &colors);

	rgbValue values[kWindowShadeColorCount];
	for (int32 i = 0; i < kWindowShadeColorCount; i++)
		values[i] = rgbValue(colors.words[i][0], colors.words[i][1], colors.words[i][2]);
	WindowShadeWrapper wrapper(&values[kActiveTabColor], &values[kActiveTitleColor],
		&values[kInactiveTitleColor], &values[kActiveBorderColor],
		&values[kInactiveBorderColor], &values[kFrameColor]);
	wrapper.apply();
}
