#ifndef CENTRE_ON_SCREEN_H
#define CENTRE_ON_SCREEN_H

#include <Rect.h>

// `frame` moved, by whole pixels, to the middle of the main screen.
BRect CentreOnScreen(BRect frame);

#endif
