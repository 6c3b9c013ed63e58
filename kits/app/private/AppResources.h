#ifndef KIT_APP_RESOURCES_H
#define KIT_APP_RESOURCES_H

#include <SupportDefs.h>
#include <TypeConstants.h>

// The resources of an executable that give an application its identity.
// The application kit reads them when the application starts (signature,
// launch flags) and the roster and file manager read them from the file.

namespace kit {

// The signature, a NUL-terminated MIME string.
constexpr type_code kAppSignatureType = B_MIME_STRING_TYPE;
constexpr int32 kAppSignatureID = 1;
constexpr const char* kAppSignatureName = "BEOS:APP_SIG";

// Launch flags, one int32 in host order (B_SINGLE_LAUNCH is 0).
constexpr type_code kAppFlagsType = B_APP_FLAGS_TYPE;
constexpr int32 kAppFlagsID = 1;
constexpr const char* kAppFlagsName = "BEOS:APP_FLAGS";

// Version information: a record of fixed size.
constexpr type_code kAppVersionType = B_APP_VERSION_TYPE;
constexpr int32 kAppVersionID = 1;
constexpr const char* kAppVersionName = "BEOS:APP_VERSION";
constexpr size_t kAppVersionSize = 340;

// The file types the application opens: a flattened message whose string
// field "types" lists them (an application that opens none has no field).
constexpr type_code kFileTypesType = B_MESSAGE_TYPE;
constexpr int32 kFileTypesID = 1;
constexpr const char* kFileTypesName = "BEOS:FILE_TYPES";
constexpr const char* kFileTypesField = "types";

// The application's icons, B_CMAP8: 32x32 (1024 bytes) and 16x16 (256).
constexpr int32 kAppIconID = 101;
constexpr const char* kLargeAppIconName = "BEOS:L:STD_ICON";
constexpr const char* kMiniAppIconName = "BEOS:M:STD_ICON";

}	// namespace kit

#endif
