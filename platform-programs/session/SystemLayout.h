#ifndef SESSION_SYSTEM_LAYOUT_H
#define SESSION_SYSTEM_LAYOUT_H

// Where the default system keeps its parts in the boot volume, and the
// signatures of its programs.

namespace session {

inline constexpr const char* kTrackerPath = "/boot/beos/system/Tracker";
inline constexpr const char* kTrackerSignature = "application/x-vnd.Be-TRAK";
inline constexpr const char* kDeskbarPath = "/boot/beos/system/Deskbar";
inline constexpr const char* kDeskbarSignature = "application/x-vnd.Be-TSKB";

// The program that opens web addresses: it keeps a log of them.
inline constexpr const char* kLinkLogPath = "/boot/beos/apps/LinkLog";
inline constexpr const char* kLinkLogSignature = "application/x-vnd.Dravell-LinkLog";
inline constexpr const char* kWebPageType = "text/html";

inline constexpr const char* kProgramFolder = "/boot/apps/Dravell";
inline constexpr const char* kDravellExecutable = "/boot/apps/Dravell/Dravell";
inline constexpr const char* kDravellSignature = "application/x-vnd.Tilva-Dravell";
// The folder of theme folders inside the program folder (never replaced).
inline constexpr const char* kThemesName = "Themes";

inline constexpr const char* kDesktopFolder = "/boot/home/Desktop";
inline constexpr const char* kBackgroundsFolder = "/boot/home/config/backgrounds";
inline constexpr const char* kBootFolder = "/boot/home/config/boot";

}	// namespace session

#endif
