/*
 * Checks BRegion arithmetic on whole pixels, following one region through excluding, including,
 * moving and intersecting, so each step builds on the one before.
 */
#include <Region.h>

#include <gtest/gtest.h>

TEST(RegionTest, RectanglesHoldBothEdges)
{
	BRegion region(BRect(0, 0, 9, 4));
	EXPECT_EQ(BRect(0, 0, 9, 4), region.Frame());
	EXPECT_TRUE(region.Contains(BPoint(9, 4)));
	EXPECT_FALSE(region.Contains(BPoint(10, 4)));
	EXPECT_TRUE(region.Intersects(BRect(9, 4, 20, 20)));
	EXPECT_FALSE(region.Intersects(BRect(10, 0, 20, 20)));
	// Left and top lie beyond right and bottom, and such a rectangle intersects nothing.
	EXPECT_FALSE(region.Intersects(BRect(5, 5, 1, 1)));

	// Cutting the middle column out leaves two rectangles.
	region.Exclude(BRect(4, 0, 5, 4));
	ASSERT_EQ(2, region.CountRects());
	EXPECT_EQ(BRect(0, 0, 3, 4), region.RectAt(0));
	EXPECT_EQ(BRect(6, 0, 9, 4), region.RectAt(1));
	// Points round to the nearest pixel: 4.4 falls in the removed column 4, 3.4 in column 3, which
	// is still there.
	EXPECT_FALSE(region.Contains(BPoint(4.4f, 2)));
	EXPECT_TRUE(region.Contains(BPoint(3.4f, 2)));
	// An index past the end yields the default, invalid rectangle.
	EXPECT_EQ(BRect(), region.RectAt(2));

	region.Include(BRect(4, 2, 5, 2));
	EXPECT_TRUE(region.Contains(BPoint(4, 2)));
	region.OffsetBy(10, 20);
	EXPECT_EQ(BRect(10, 20, 19, 24), region.Frame());

	BRegion other(BRect(0, 0, 14, 100));
	other.IntersectWith(&region);
	EXPECT_EQ(BRect(10, 20, 14, 24), other.Frame());
	BRegion copy(other);
	EXPECT_TRUE(copy == other);
	copy.MakeEmpty();
	EXPECT_EQ(0, copy.CountRects());
	EXPECT_FALSE(copy.Frame().IsValid());
	// Invalid rectangles add nothing.
	copy.Include(BRect(5, 5, 4, 4));
	EXPECT_EQ(0, copy.CountRects());
}
