#ifndef MAIN_WINDOW_REFERENCE_H
#define MAIN_WINDOW_REFERENCE_H

#include "TestPictures.h"

#include <Rect.h>

#include <string>
#include <vector>

// What parts of the main window must show, drawn here independently of the
// program with the same platform views, for comparison with the screen.

// Where the parts lie in the main window.
inline const BRect kListFrame(10, 180, 155, 455);
inline const BRect kPreviewFrame(210, 180, 423, 340);
inline const BRect kDescriptionFrame(200, 345, 420, 455);

// A read-only text view of the description's size showing `text`.
Pixels DescriptionOf(const char* text);
// A list of the theme list's size with these labels, one selected.
Pixels ListOf(const std::vector<std::string>& labels, int32 selected = 0);
// The preview without a picture: black, the white text "No Preview Image
// Available" with its baseline starting at (45, 75), the outline in the
// default low colour.
Pixels Placeholder();

#endif
