#ifndef KIT_FONT_PROPERTIES_H
#define KIT_FONT_PROPERTIES_H

#include <Font.h>

namespace kit {

// Copies the properties named by `properties` (B_FONT_SIZE, B_FONT_FACE,
// ..., B_FONT_ALL) from `source` into `target`.
void MergeFont(BFont& target, const BFont& source, uint32 properties);

// The properties in which two fonts agree.
uint32 SameProperties(const BFont& a, const BFont& b);

}	// namespace kit

#endif
