#ifndef TRACKER_DESKTOP_PAINTER_H
#define TRACKER_DESKTOP_PAINTER_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <map>
#include <memory>

class BBitmap;

namespace kit {
class PixelBuffer;
}

namespace tracker {

class Desktop;

// Draws one workspace's desktop into a pixel buffer the size of the
// screen, in this order: the workspace's desktop colour; every background
// entry whose workspace mask covers it, in entry order, each picture
// placed by its mode (0 at the entry's offset, 1 centred, 2 scaled to the
// screen, 3 tiled from the top left; pictures with alpha over what lies
// below; other modes draw nothing); then the icons and their labels in the
// look's colours, the selected one's label in the selected colours. A
// label's box is drawn when its colour is not fully transparent and the
// workspace does not erase text.
class DesktopPainter {
public:
	DesktopPainter();
	~DesktopPainter();

	// `update` limits the pixels that change (buffer coordinates); NULL
	// redraws everything.
	void Draw(kit::PixelBuffer* target, Desktop& desktop, int32 workspace,
		rgb_color desktopColor, const BRect* update = NULL);

private:
	// A picture too small to tile quickly is repeated into a larger one.
	std::shared_ptr<BBitmap> _Tile(const std::shared_ptr<BBitmap>& picture);

	// By picture; holding the picture keeps its address from being reused.
	std::map<std::shared_ptr<BBitmap>, std::shared_ptr<BBitmap>> fTiles;
};

}	// namespace tracker

#endif
