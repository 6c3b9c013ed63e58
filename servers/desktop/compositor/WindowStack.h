#ifndef DESKTOP_WINDOW_STACK_H
#define DESKTOP_WINDOW_STACK_H

#include <memory>
#include <vector>

#include "ServerWindow.h"

// Every window of the desktop, in stacking order: by layer, and within a
// layer in the order they were last raised, bottom to top.
class WindowStack {
public:
	// Puts the window on top of its layer.
	ServerWindow* Add(std::unique_ptr<ServerWindow> window);
	void Remove(int32 id);
	// The ids of the windows of that connection, which are removed.
	std::vector<int32> RemoveClient(int client);

	ServerWindow* Find(int32 id) const;
	ServerWindow* FindByTitle(const std::string& title) const;

	// To the top of its layer.
	void Raise(ServerWindow* window);
	// Into another layer, on top of it.
	void SetLayer(ServerWindow* window, WindowLayer layer);

	// All windows, bottom to top.
	std::vector<ServerWindow*> All() const;
	// The shown windows of a workspace, bottom to top.
	std::vector<ServerWindow*> Visible(int32 workspace) const;
	// The topmost shown window of the workspace whose decor or content
	// covers the pixel.
	ServerWindow* WindowAt(int32 workspace, int32 x, int32 y) const;

	bool IsEmpty() const { return fWindows.empty(); }

private:
	// Where a window of this layer goes to be on top of it.
	size_t _TopOfLayer(WindowLayer layer) const;

	std::vector<std::unique_ptr<ServerWindow>> fWindows;
};

#endif
