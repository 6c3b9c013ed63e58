/*
 * Copies chosen properties from one font to another and reports which properties two fonts share,
 * both in terms of the same B_FONT_* mask bits.
 */
#include <FontProperties.h>

namespace kit {

void
MergeFont(BFont& target, const BFont& source, uint32 properties)
{
	// With every bit of B_FONT_ALL set the font is assigned as a whole, without going through the
	// single setters.
	if ((properties & B_FONT_ALL) == B_FONT_ALL) {
		target = source;
		return;
	}
	if ((properties & B_FONT_FAMILY_AND_STYLE) != 0)
		target.SetFamilyAndStyle(source.FamilyAndStyle());
	if ((properties & B_FONT_SIZE) != 0)
		target.SetSize(source.Size());
	if ((properties & B_FONT_SHEAR) != 0)
		target.SetShear(source.Shear());
	if ((properties & B_FONT_ROTATION) != 0)
		target.SetRotation(source.Rotation());
	if ((properties & B_FONT_SPACING) != 0)
		target.SetSpacing(source.Spacing());
	if ((properties & B_FONT_ENCODING) != 0)
		target.SetEncoding(source.Encoding());
	if ((properties & B_FONT_FACE) != 0)
		target.SetFace(source.Face());
	if ((properties & B_FONT_FLAGS) != 0)
		target.SetFlags(source.Flags());
}

uint32
SameProperties(const BFont& a, const BFont& b)
{
	// Starts with no bits and adds one for each equal property. Values are compared exactly, so
	// sizes 12.0 and 12.5 leave B_FONT_SIZE out.
	uint32 same = 0;
	if (a.FamilyAndStyle() == b.FamilyAndStyle())
		same |= B_FONT_FAMILY_AND_STYLE;
	if (a.Size() == b.Size())
		same |= B_FONT_SIZE;
	if (a.Shear() == b.Shear())
		same |= B_FONT_SHEAR;
	if (a.Rotation() == b.Rotation())
		same |= B_FONT_ROTATION;
	if (a.Spacing() == b.Spacing())
		same |= B_FONT_SPACING;
	if (a.Encoding() == b.Encoding())
		same |= B_FONT_ENCODING;
	if (a.Face() == b.Face())
		same |= B_FONT_FACE;
	if (a.Flags() == b.Flags())
		same |= B_FONT_FLAGS;
	return same;
}

}	// namespace kit
