#ifndef TEST_SAMPLE_MESSAGES_H
#define TEST_SAMPLE_MESSAGES_H

#include <string>
#include <utility>
#include <vector>

#include <Message.h>

// Messages of the shapes the system stores and sends, for the tests, the
// fuzzer's seeds and the benchmark.

// The desktop's background attribute: five entries with the modes 0, 3, 3, 0
// and 0, so that only entries 0, 3 and 4 carry an offset.
BMessage BackgroundMessage();

// One field of every type the message knows, two elements each, with values
// at the edges of their ranges, and a nested message.
BMessage AllTypesMessage();

// A replicant's archive as the Deskbar keeps it.
BMessage ArchiveMessage();

// The flattened bytes of a message.
std::vector<char> Flattened(const BMessage& message);

// The messages the fuzzer's seeds are made from, by seed file name.
std::vector<std::pair<std::string, BMessage>> SeedMessages();

#endif
