#ifndef TRACKER_PROGRAM_H
#define TRACKER_PROGRAM_H

// Tracker, the desktop and file manager: a theme carries a copy of its
// executable's resources, and applying a theme restarts it so that it
// reads them, the type icons and the desktop background again.
inline constexpr const char* kTrackerSignature = "application/x-vnd.Be-TRAK";
inline constexpr const char* kTrackerExecutable = "/boot/beos/system/Tracker";

#endif
