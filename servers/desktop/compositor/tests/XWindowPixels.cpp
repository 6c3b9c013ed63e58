/*
 * Searches the root window's direct children on the named display for the first viewable one of
 * exactly the given size and copies its pixels. A display that does not open and a search without
 * a match both give an empty vector, so a caller can ask again.
 */
#include "XWindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<uint32>
HostWindowPixels(const std::string& name, int32 width, int32 height)
{
	std::vector<uint32> pixels;
	Display* display = XOpenDisplay(name.c_str());
	if (display == NULL)
		return pixels;
	Window root;
	Window parent;
	Window* children = NULL;
	unsigned int count = 0;
	if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
		for (unsigned int i = 0; i < count && pixels.empty(); i++) {
			XWindowAttributes attributes;
			if (!XGetWindowAttributes(display, children[i], &attributes)
				|| attributes.map_state != IsViewable || attributes.width != width
				|| attributes.height != height)
				continue;
			XImage* image = XGetImage(display, children[i], 0, 0, width, height, AllPlanes,
				ZPixmap);
			// With pixels still empty, the loop goes on to the next child.
			if (image == NULL)
				continue;
			pixels.resize((size_t)width * height);
			for (int32 y = 0; y < height; y++) {
				// The mask drops whatever a 32-bit visual keeps above the 24 colour bits.
				for (int32 x = 0; x < width; x++)
					pixels[y * width + x] = XGetPixel(image, x, y) & 0xffffff;
			}
			XDestroyImage(image);
		}
		XFree(children);
	}
	XCloseDisplay(display);
	return pixels;
}
