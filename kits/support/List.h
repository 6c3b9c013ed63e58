/*
 * Declares an untyped pointer list whose callers keep ownership of the items and cast them back
 * themselves.
 */
#ifndef _BE_LIST_H
#define _BE_LIST_H

#include <vector>

#include <SupportDefs.h>

// An ordered list of untyped pointers. It never owns what they point to.
class BList {
public:
	// The count is initial capacity, not a number of items.
	BList(int32 count = 20);
	BList(const BList& other);
	virtual ~BList();

	BList& operator=(const BList& other);

	bool AddItem(void* item);
	bool AddItem(void* item, int32 index);
	bool AddList(const BList* list);
	bool AddList(const BList* list, int32 index);
	bool RemoveItem(void* item);
	void* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count);
	bool ReplaceItem(int32 index, void* item);
	bool SwapItems(int32 indexA, int32 indexB);
	bool MoveItem(int32 fromIndex, int32 toIndex);
	void MakeEmpty();

	void* ItemAt(int32 index) const;
	// Has no range check; the index must be from 0 to CountItems() - 1.
	void* ItemAtFast(int32 index) const { return fItems[(size_t)index]; }
	void* FirstItem() const;
	void* LastItem() const;
	// Points at the vector's own array, so adding items may leave it dangling.
	void* Items() const { return (void*)fItems.data(); }

	bool HasItem(const void* item) const;
	int32 IndexOf(const void* item) const;
	int32 CountItems() const { return (int32)fItems.size(); }
	bool IsEmpty() const { return fItems.empty(); }

	void SortItems(int (*compare)(const void*, const void*));
	void DoForEach(bool (*func)(void* item));
	void DoForEach(bool (*func)(void* item, void* arg), void* arg);

private:
	std::vector<void*> fItems;
};

#endif
