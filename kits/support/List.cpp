/*
 * Implements the pointer list on top of a vector. Indices are checked before use, and a bad one
 * gives false or NULL and leaves the list unchanged. Searches compare the pointers themselves, not
 * what they point to, and removing an item never frees it.
 */
#include <List.h>

#include <algorithm>

BList::BList(int32 count)
{
	// Only reserves room; the list still starts empty.
	if (count > 0)
		fItems.reserve((size_t)count);
}

BList::BList(const BList& other) = default;
BList::~BList() = default;
BList& BList::operator=(const BList& other) = default;

bool
BList::AddItem(void* item)
{
	fItems.push_back(item);
	return true;
}

bool
BList::AddItem(void* item, int32 index)
{
	// An index equal to the size is valid and appends.
	if (index < 0 || (size_t)index > fItems.size())
		return false;
	fItems.insert(fItems.begin() + index, item);
	return true;
}

bool
BList::AddList(const BList* list)
{
	if (list == NULL)
		return false;
	fItems.insert(fItems.end(), list->fItems.begin(), list->fItems.end());
	return true;
}

bool
BList::AddList(const BList* list, int32 index)
{
	if (list == NULL || index < 0 || (size_t)index > fItems.size())
		return false;
	fItems.insert(fItems.begin() + index, list->fItems.begin(), list->fItems.end());
	return true;
}

bool
BList::RemoveItem(void* item)
{
	// Removes the first match only; later duplicates stay.
	auto found = std::find(fItems.begin(), fItems.end(), item);
	if (found == fItems.end())
		return false;
	fItems.erase(found);
	return true;
}

void*
BList::RemoveItem(int32 index)
{
	// NULL can also be a stored item, so callers that keep NULLs can't take it as proof of a bad
	// index.
	if (index < 0 || (size_t)index >= fItems.size())
		return NULL;
	void* item = fItems[(size_t)index];
	fItems.erase(fItems.begin() + index);
	return item;
}

bool
BList::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || (size_t)index >= fItems.size() || count < 0)
		return false;
	// The end is capped at the size: with 5 items, index 3 and count 10 remove items 3 and 4.
	size_t end = std::min(fItems.size(), (size_t)index + (size_t)count);
	fItems.erase(fItems.begin() + index, fItems.begin() + (ptrdiff_t)end);
	return true;
}

bool
BList::ReplaceItem(int32 index, void* item)
{
	if (index < 0 || (size_t)index >= fItems.size())
		return false;
	fItems[(size_t)index] = item;
	return true;
}

bool
BList::SwapItems(int32 indexA, int32 indexB)
{
	int32 count = CountItems();
	if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count)
		return false;
	std::swap(fItems[(size_t)indexA], fItems[(size_t)indexB]);
	return true;
}

bool
BList::MoveItem(int32 fromIndex, int32 toIndex)
{
	int32 count = CountItems();
	if (fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count)
		return false;
	void* item = fItems[(size_t)fromIndex];
	fItems.erase(fItems.begin() + fromIndex);
	// toIndex counts in the list after removal, so it is the item's final place. Moving 0 to 2 in
	// A B C D gives B C A D.
	fItems.insert(fItems.begin() + toIndex, item);
	return true;
}

void
BList::MakeEmpty()
{
	fItems.clear();
}

void*
BList::ItemAt(int32 index) const
{
	if (index < 0 || (size_t)index >= fItems.size())
		return NULL;
	return fItems[(size_t)index];
}

void*
BList::FirstItem() const
{
	return fItems.empty() ? NULL : fItems.front();
}

void*
BList::LastItem() const
{
	return fItems.empty() ? NULL : fItems.back();
}

bool
BList::HasItem(const void* item) const
{
	return IndexOf(item) >= 0;
}

int32
BList::IndexOf(const void* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : (int32)(found - fItems.begin());
}

void
BList::SortItems(int (*compare)(const void*, const void*))
{
	// The comparison gets pointers to the items, as qsort() would pass them.
	std::stable_sort(fItems.begin(), fItems.end(), [compare](void* a, void* b) {
		// compare receives the address of each pointer and must dereference once to reach the
		// item. Items that compare equal keep their order.
		return compare(&a, &b) < 0;
	});
}

void
BList::DoForEach(bool (*func)(void* item))
{
	// Walks a copy, so func may change the list without upsetting the loop; items removed
	// meanwhile are still visited. Returning true stops it.
	for (void* item : std::vector<void*>(fItems)) {
		if (func(item))
			break;
	}
}

void
BList::DoForEach(bool (*func)(void* item, void* arg), void* arg)
{
	for (void* item : std::vector<void*>(fItems)) {
		if (func(item, arg))
			break;
	}
}
