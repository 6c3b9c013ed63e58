#ifndef KIT_CURSOR_ACCESS_H
#define KIT_CURSOR_ACCESS_H

#include <Cursor.h>

namespace kit {

class CursorAccess {
public:
	static const int32 kDataSize = BCursor::kDataSize;
	// NULL for the system default.
	static const uint8* Data(const BCursor* cursor)
	{
		return cursor == NULL || cursor->fIsDefault ? NULL : cursor->fData;
	}
};

}	// namespace kit

#endif
