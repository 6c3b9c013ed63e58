#ifndef KIT_ICON_ATTRIBUTE_H
#define KIT_ICON_ATTRIBUTE_H

#include <Mime.h>
#include <SupportDefs.h>

class BBitmap;
class BNode;

namespace kit {

// Icons are kept as attributes: B_CMAP8 pixels, one byte each, row after
// row without padding; 32x32 (1024 bytes, B_LARGE_ICON_TYPE) or 16x16 (256
// bytes, B_MINI_ICON_TYPE).
extern const char kLargeIconAttribute[];	// "BEOS:L:STD_ICON"
extern const char kMiniIconAttribute[];		// "BEOS:M:STD_ICON"

status_t CheckIconSize(icon_size size);
type_code IconType(icon_size size);
const char* IconAttribute(icon_size size);

// B_BAD_VALUE for an icon size other than the two, or a bitmap (when not
// NULL) of another size.
status_t CheckIcon(const BBitmap* icon, icon_size size);
// NULL removes the icon (and succeeds when there was none). A bitmap in
// another colour space is converted; one of another size is refused with
// B_BAD_VALUE.
status_t WriteIcon(BNode* node, const char* attribute, const BBitmap* icon, icon_size size);
// B_ENTRY_NOT_FOUND without the icon; B_BAD_DATA when the stored one is not
// an icon of that size.
status_t ReadIcon(const BNode* node, const char* attribute, BBitmap* icon, icon_size size);

}	// namespace kit

#endif
