/*
 * Stores icons as node attributes and reads them back, as square blocks of B_CMAP8 pixels without
 * row padding: 1024 bytes for 32x32, 256 for 16x16. WriteIcon() converts bitmaps in other color
 * spaces before it packs their rows, and ReadIcon() converts the other way. Both check the size
 * first, because IconType() and IconAttribute() take whatever is not large for mini.
 */
#include <IconAttribute.h>

#include <cstring>
#include <vector>

#include <Bitmap.h>
#include <Node.h>
#include <TypeConstants.h>

#include <StringAttribute.h>

namespace kit {

const char kLargeIconAttribute[] = "BEOS:L:STD_ICON";
const char kMiniIconAttribute[] = "BEOS:M:STD_ICON";

namespace {

// BRect edges are inclusive: a bitmap 32 pixels wide has bounds from 0 to 31, hence the + 1.
bool
HasIconSize(const BBitmap* icon, icon_size size)
{
	BRect bounds = icon->Bounds();
	return bounds.IntegerWidth() + 1 == (int32)size && bounds.IntegerHeight() + 1 == (int32)size;
}

}	// namespace


status_t
CheckIconSize(icon_size size)
{
	return size == B_LARGE_ICON || size == B_MINI_ICON ? B_OK : B_BAD_VALUE;
}

type_code
IconType(icon_size size)
{
	return size == B_LARGE_ICON ? B_LARGE_ICON_TYPE : B_MINI_ICON_TYPE;
}

const char*
IconAttribute(icon_size size)
{
	return size == B_LARGE_ICON ? kLargeIconAttribute : kMiniIconAttribute;
}

// A NULL icon passes, since it stands for removing the icon.
status_t
CheckIcon(const BBitmap* icon, icon_size size)
{
	status_t status = CheckIconSize(size);
	if (status != B_OK)
		return status;
	if (icon != NULL && (icon->InitCheck() != B_OK || !HasIconSize(icon, size)))
		return B_BAD_VALUE;
	return B_OK;
}

status_t
WriteIcon(BNode* node, const char* attribute, const BBitmap* icon, icon_size size)
{
	status_t status = CheckIconSize(size);
	if (status != B_OK)
		return status;
	if (icon == NULL)
		return RemoveIfPresent(node, attribute);
	status = CheckIcon(icon, size);
	if (status != B_OK)
		return status;

	const BBitmap* source = icon;
	BBitmap converted(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	if (icon->ColorSpace() != B_CMAP8) {
		status = converted.InitCheck();
		if (status == B_OK)
			status = converted.ImportBits(icon);
		if (status != B_OK)
			return status;
		source = &converted;
	}

	// Rows of a bitmap may be padded to BytesPerRow(), so they are copied one by one.
	std::vector<uint8> pixels((size_t)size * size);
	const uint8* bits = (const uint8*)source->Bits();
	for (int32 row = 0; row < (int32)size; row++)
		memcpy(pixels.data() + row * size, bits + row * source->BytesPerRow(), size);
	ssize_t written = node->WriteAttr(attribute, IconType(size), 0, pixels.data(), pixels.size());
	return written < 0 ? (status_t)written : B_OK;
}

status_t
ReadIcon(const BNode* node, const char* attribute, BBitmap* icon, icon_size size)
{
	status_t status = CheckIconSize(size);
	if (status != B_OK)
		return status;
	if (icon == NULL || icon->InitCheck() != B_OK || !HasIconSize(icon, size))
		return B_BAD_VALUE;

	attr_info info;
	status = node->GetAttrInfo(attribute, &info);
	if (status != B_OK)
		return status;
	size_t length = (size_t)size * size;
	// The value must fill the bitmap exactly; an attribute of another type or length is refused
	// before it is read.
	if (info.type != IconType(size) || info.size != (off_t)length)
		return B_BAD_DATA;
	std::vector<uint8> pixels(length);
	ssize_t read = node->ReadAttr(attribute, IconType(size), 0, pixels.data(), length);
	if (read < 0)
		return (status_t)read;
	if ((size_t)read != length)
		return B_BAD_DATA;

	// `size` is passed as the bytes per row, as the stored rows have no padding.
	if (icon->ColorSpace() != B_CMAP8)
		return icon->ImportBits(pixels.data(), (int32)length, size, 0, B_CMAP8);
	uint8* bits = (uint8*)icon->Bits();
	for (int32 row = 0; row < (int32)size; row++)
		memcpy(bits + row * icon->BytesPerRow(), pixels.data() + row * size, size);
	return B_OK;
}

}	// namespace kit
