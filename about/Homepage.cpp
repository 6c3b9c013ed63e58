/*
 * Turns the build's DRAVELL_HOMEPAGE macro into one constant shared through the header.
 */
#include "Homepage.h"

const char* const kHomepageAddress = DRAVELL_HOMEPAGE;
