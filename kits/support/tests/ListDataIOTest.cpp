/*
 * Checks how BList, BMallocIO and BMemoryIO behave at their limits: indices outside the list, gaps
 * and huge offsets in a growing buffer, and transfers that meet the end of a fixed one.
 */
#include <DataIO.h>
#include <List.h>

#include <gtest/gtest.h>

TEST(ListTest, IndexedOperationsRespectBounds)
{
	int a, b, c;
	BList list;
	EXPECT_TRUE(list.AddItem(&a));
	EXPECT_TRUE(list.AddItem(&c));
	EXPECT_TRUE(list.AddItem(&b, 1));
	EXPECT_FALSE(list.AddItem(&b, 9));
	ASSERT_EQ(3, list.CountItems());
	EXPECT_EQ(&b, list.ItemAt(1));
	EXPECT_EQ(NULL, list.ItemAt(3));
	EXPECT_EQ(NULL, list.ItemAt(-1));
	EXPECT_EQ(&b, list.RemoveItem((int32)1));
	// Removing the middle item moved &c down from index 2.
	EXPECT_EQ(1, list.IndexOf(&c));
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
}

TEST(DataIOTest, MallocIOGrowsAndReadsBack)
{
	BMallocIO io;
	EXPECT_EQ(5, io.Write("hello", 5));
	// Leaves a gap at bytes 5 to 9, which must read back as zeros and count towards the length: 10
	// + 3 = 13.
	EXPECT_EQ(3, io.WriteAt(10, "end", 3));
	EXPECT_EQ(13u, io.BufferLength());
	char buffer[16] = {};
	EXPECT_EQ(13, io.ReadAt(0, buffer, sizeof(buffer)));
	EXPECT_EQ(0, memcmp(buffer, "hello\0\0\0\0\0end", 13));
	EXPECT_EQ(0, io.ReadAt(20, buffer, 4));
	// An offset that would need an absurd buffer is refused.
	EXPECT_LT(io.WriteAt((off_t)1 << 40, "x", 1), 0);
}

TEST(DataIOTest, MemoryIOStopsAtItsEnd)
{
	char storage[4] = {};
	BMemoryIO io(storage, sizeof(storage));
	// A partial write reports the four bytes that fit, not an error.
	EXPECT_EQ(4, io.Write("abcdef", 6));
	EXPECT_EQ(0, io.Write("g", 1));
	const char text[] = "xyz";
	BMemoryIO readOnly((const void*)text, 3);
	EXPECT_EQ(B_NOT_ALLOWED, readOnly.Write("a", 1));
	char out[3];
	EXPECT_EQ(B_OK, readOnly.ReadExactly(out, 3));
	EXPECT_NE(B_OK, readOnly.ReadExactly(out, 1));
}
