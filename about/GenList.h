#ifndef GEN_LIST_H
#define GEN_LIST_H

#include <SupportDefs.h>

// A doubly linked list of copies of T with one iteration cursor: First()
// starts an iteration, Next() goes on until it returns false. The list owns
// its nodes and grows by one node per Add().
template<typename T>
class GenList {
public:
	GenList();
	~GenList();

	void Add(T item);
	// Deletes every node. The cursor goes too, so that a Next() before the
	// next First() finds nothing rather than a deleted node.
	void Clear();
	bool First(T& out);
	// False, leaving the cursor where it is, when there is no item after
	// the cursor's.
	bool Next(T& out);

	struct Node {
		T value;
		Node* next;
		Node* prev;
	};

	int32 count;
	Node* head;
	Node* tail;
	// The node of the item that First() or Next() handed out last.
	Node* cursor;

private:
	GenList(const GenList&) = delete;
	GenList& operator=(const GenList&) = delete;
};

template<typename T>
GenList<T>::GenList()
	:
	count(0),
	head(NULL),
	tail(NULL),
	cursor(NULL)
{
}

template<typename T>
GenList<T>::~GenList()
{
	Clear();
}

template<typename T>
void
GenList<T>::Add(T item)
{
	Node* node = new Node;
	node->value = item;
	node->next = NULL;
	node->prev = tail;
	if (head == NULL)
		head = node;
	else
		tail->next = node;
	tail = node;
	count++;
}

template<typename T>
void
GenList<T>::Clear()
{
	for (Node* node = head; node != NULL;) {
		Node* next = node->next;
		delete node;
		node = next;
	}
	head = NULL;
	tail = NULL;
	cursor = NULL;
	count = 0;
}

template<typename T>
bool
GenList<T>::First(T& out)
{
	cursor = head;
	if (cursor == NULL)
		return false;
	out = cursor->value;
	return true;
}

template<typename T>
bool
GenList<T>::Next(T& out)
{
	if (cursor == NULL || cursor->next == NULL)
		return false;
	cursor = cursor->next;
	out = cursor->value;
	return true;
}

#endif
