/*
 * Takes a picture of the main screen and has the translation kit store it as JPEG, with the
 * caller's window hidden during the shot.
 */
#include "CaptureSteps.h"

#include <Bitmap.h>
#include <BitmapStream.h>
#include <File.h>
#include <Screen.h>
#include <TranslatorRoster.h>

#include "ThemeFolder.h"

status_t
CapturePreview(const BString& folder, capture_window_hook showWindow, void* window)
{
	BScreen screen(B_MAIN_SCREEN_ID);
	BBitmap* picture = NULL;
	if (showWindow != NULL)
		showWindow(window, false);
	status_t status = screen.GetBitmap(&picture, true, NULL);
	// Done before the status is examined, so that a failed shot still brings the window back.
	if (showWindow != NULL)
		showWindow(window, true);
	if (status != B_OK || picture == NULL)
		return B_OK;

	BBitmapStream stream(picture);
	BFile file((BString(folder) << kPreviewPath).String(), B_WRITE_ONLY | B_CREATE_FILE);
	status = file.InitCheck();
	if (status == B_OK) {
		status = BTranslatorRoster::Default()->Translate(&stream, NULL, NULL, &file,
			B_JPEG_FORMAT);
	}
	// The stream gives the picture back, so that only this side releases it.
	stream.DetachBitmap(&picture);
	delete picture;
	return status;
}
