/*
 * Keeps the windows in one vector, bottom to top, sorted by layer. Add() is the only place that
 * inserts, at the index _TopOfLayer() finds, and raising or changing layer means taking a window
 * out and adding it again. The stack owns the windows; pointers it hands out survive reordering
 * but not removal.
 */
#include "WindowStack.h"

#include <algorithm>

ServerWindow*
WindowStack::Add(std::unique_ptr<ServerWindow> window)
{
	ServerWindow* added = window.get();
	fWindows.insert(fWindows.begin() + _TopOfLayer(window->Layer()), std::move(window));
	return added;
}

void
WindowStack::Remove(int32 id)
{
	fWindows.erase(std::remove_if(fWindows.begin(), fWindows.end(),
		[id](const std::unique_ptr<ServerWindow>& window) { return window->ID() == id; }),
		fWindows.end());
}

std::vector<int32>
WindowStack::RemoveClient(int client)
{
	std::vector<int32> removed;
	for (const auto& window : fWindows) {
		if (window->Client() == client)
			removed.push_back(window->ID());
	}
	// A second pass, because Remove() shifts the vector the first loop walks through.
	for (int32 id : removed)
		Remove(id);
	return removed;
}

ServerWindow*
WindowStack::Find(int32 id) const
{
	for (const auto& window : fWindows) {
		if (window->ID() == id)
			return window.get();
	}
	return NULL;
}

ServerWindow*
WindowStack::FindByTitle(const std::string& title) const
{
	// The topmost of that title.
	for (auto i = fWindows.rbegin(); i != fWindows.rend(); i++) {
		if ((*i)->Title() == title)
			return i->get();
	}
	return NULL;
}

void
WindowStack::Raise(ServerWindow* window)
{
	SetLayer(window, window->Layer());
}

void
WindowStack::SetLayer(ServerWindow* window, WindowLayer layer)
{
	auto found = std::find_if(fWindows.begin(), fWindows.end(),
		[window](const std::unique_ptr<ServerWindow>& entry) { return entry.get() == window; });
	if (found == fWindows.end())
		return;
	// Taken out before its layer changes, so the vector stays sorted when Add() searches it. A
	// pointer not in the stack was ignored above.
	std::unique_ptr<ServerWindow> taken = std::move(*found);
	fWindows.erase(found);
	taken->SetLayer(layer);
	Add(std::move(taken));
}

std::vector<ServerWindow*>
WindowStack::All() const
{
	std::vector<ServerWindow*> all;
	for (const auto& window : fWindows)
		all.push_back(window.get());
	return all;
}

std::vector<ServerWindow*>
WindowStack::Visible(int32 workspace) const
{
	std::vector<ServerWindow*> visible;
	for (const auto& window : fWindows) {
		if (!window->IsHidden() && window->IsOnWorkspace(workspace))
			visible.push_back(window.get());
	}
	return visible;
}

ServerWindow*
WindowStack::WindowAt(int32 workspace, int32 x, int32 y) const
{
	for (auto i = fWindows.rbegin(); i != fWindows.rend(); i++) {
		const ServerWindow& window = **i;
		if (!window.IsHidden() && window.IsOnWorkspace(workspace)
			&& window.Layout().shape.Contains(x, y))
			return i->get();
	}
	return NULL;
}

// Counts the windows up to the first in a higher layer. With layers 0, 1, 1, 3, a window of layer
// 1 goes to index 3; an empty stack gives 0.
size_t
WindowStack::_TopOfLayer(WindowLayer layer) const
{
	size_t index = 0;
	while (index < fWindows.size() && fWindows[index]->Layer() <= layer)
		index++;
	return index;
}
