#ifndef HOMEPAGE_H
#define HOMEPAGE_H

// The address that the about window's link opens. A build setting:
// cmake -DDRAVELL_HOMEPAGE=<address> (an example.org address by default).
extern const char* const kHomepageAddress;

#endif
