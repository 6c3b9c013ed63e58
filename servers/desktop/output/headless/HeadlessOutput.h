#ifndef DESKTOP_HEADLESS_OUTPUT_H
#define DESKTOP_HEADLESS_OUTPUT_H

#include <memory>

class OutputBackend;

// An output with no display and no input, for tests and machines without a
// screen: the desktop exists only as the server's state.
std::unique_ptr<OutputBackend> CreateHeadlessOutput();

#endif
