#ifndef BACKGROUND_ATTRIBUTE_H
#define BACKGROUND_ATTRIBUTE_H

#include <SupportDefs.h>

class BMessage;

// The desktop folder carries its background entries in one attribute of
// type B_RAW_TYPE: a flattened message with code 0 (fields in
// BackgroundInfo.h), which Tracker reads when it starts.
extern const char* const kDesktopPath;			// "/boot/home/Desktop"
extern const char* const kBackgroundAttribute;	// "be:bgndimginfo"

// Fails when the folder or the attribute is missing or the attribute does
// not hold a message; `message` is then left empty.
status_t ReadBackgroundAttribute(BMessage* message);

// Replaces the attribute as a whole with the flattened message.
status_t WriteBackgroundAttribute(const BMessage& message);

#endif
