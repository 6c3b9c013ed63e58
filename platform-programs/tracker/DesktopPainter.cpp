/*
 * Paints a workspace's desktop in layers, each over the last: plain colour, background pictures,
 * then icons with their labels. Draw() gets what it shows from its arguments, mainly the Desktop;
 * what lives on between calls is fTiles, the cache of enlarged tiles. Each layer sets its own
 * drawing mode before it draws, because one Painter serves them all. Tiled pictures go through
 * _Tile() first, which spends some memory to need fewer DrawBitmap() calls.
 */
#include "DesktopPainter.h"

#include "BackgroundList.h"
#include "Desktop.h"

#include <Bitmap.h>
#include <Painter.h>
#include <PixelBuffer.h>
#include <Region.h>

#include <cmath>

namespace tracker {

namespace {

enum {
	kModeAtOffset = 0,
	kModeCentred = 1,
	kModeScaled = 2,
	kModeTiled = 3
};

// Tiles are repeated up to this size so that a screen needs few of them.
const int32 kMinimumTileSize = 128;

// BRect edges are inclusive, so a picture with bounds from 0 to 49 has a Width() of 49 and is 50
// pixels wide.
int32
PictureWidth(const BBitmap& picture)
{
	return (int32)picture.Bounds().Width() + 1;
}

int32
PictureHeight(const BBitmap& picture)
{
	return (int32)picture.Bounds().Height() + 1;
}

}	// namespace

DesktopPainter::DesktopPainter()
{
}

DesktopPainter::~DesktopPainter()
{
}

std::shared_ptr<BBitmap>
DesktopPainter::_Tile(const std::shared_ptr<BBitmap>& picture)
{
	int32 width = PictureWidth(*picture);
	int32 height = PictureHeight(*picture);
	if (width >= kMinimumTileSize && height >= kMinimumTileSize)
		return picture;
	auto found = fTiles.find(picture);
	if (found != fTiles.end())
		return found->second;

	// Rounds up to whole copies, so that the pattern joins at the tile's edges. A 50x200 picture
	// gives across = 177 / 50 = 3 and down = 327 / 200 = 1, a 150x200 tile.
	int32 across = (kMinimumTileSize + width - 1) / width;
	int32 down = (kMinimumTileSize + height - 1) / height;
	auto tile = std::make_shared<BBitmap>(
		BRect(0, 0, across * width - 1, down * height - 1), picture->ColorSpace());
	kit::PixelBuffer buffer;
	// On failure the small picture itself serves as the tile, at the cost of more draws. Nothing
	// is cached then, so the next call tries again.
	if (tile->InitCheck() != B_OK || buffer.SetTo(tile.get()) != B_OK)
		return picture;
	kit::Painter painter(&buffer);
	painter.SetDrawingMode(B_OP_COPY);
	for (int32 y = 0; y < down; y++) {
		for (int32 x = 0; x < across; x++)
			painter.DrawBitmap(picture.get(), BPoint(x * width, y * height));
	}
	fTiles[picture] = tile;
	return tile;
}

void
DesktopPainter::Draw(kit::PixelBuffer* target, Desktop& desktop, int32 workspace,
	rgb_color desktopColor, const BRect* update)
{
	kit::Painter painter(target);
	BRegion clipping;
	if (update != NULL) {
		clipping.Set(*update);
		painter.SetClipping(&clipping);
	}
	BRect screen = target->Bounds();
	int32 screenWidth = target->Width();
	int32 screenHeight = target->Height();

	desktopColor.alpha = 255;
	painter.SetDrawingMode(B_OP_COPY);
	painter.SetHighColor(desktopColor);
	painter.FillRect(screen);

	for (const BackgroundEntry& entry : desktop.Backgrounds()) {
		if (!CoversWorkspace(entry, workspace))
			continue;
		std::shared_ptr<BBitmap> picture = desktop.Pictures().Get(entry.path.String());
		if (!picture)
			continue;
		painter.SetDrawingMode(picture->ColorSpace() == B_RGB32 ? B_OP_COPY : B_OP_ALPHA);
		painter.SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
		int32 width = PictureWidth(*picture);
		int32 height = PictureHeight(*picture);
		switch (entry.mode) {
			case kModeAtOffset:
				painter.DrawBitmap(picture.get(), BPoint(floorf(entry.offset.x),
					floorf(entry.offset.y)));
				break;
			case kModeCentred:
				// A picture larger than the screen starts at a negative position and loses both
				// sides: 400 wide on a screen of 300 starts at -50.
				painter.DrawBitmap(picture.get(), BPoint((screenWidth - width) / 2,
					(screenHeight - height) / 2));
				break;
			case kModeScaled:
				painter.DrawBitmap(picture.get(), picture->Bounds(), screen);
				break;
			case kModeTiled: {
				std::shared_ptr<BBitmap> tile = _Tile(picture);
				int32 tileWidth = PictureWidth(*tile);
				int32 tileHeight = PictureHeight(*tile);
				for (int32 y = 0; y < screenHeight; y += tileHeight) {
					for (int32 x = 0; x < screenWidth; x += tileWidth)
						painter.DrawBitmap(tile.get(), BPoint(x, y));
				}
				break;
			}
			default:
				break;
		}
	}

	const TrackerLook& look = desktop.Look();
	bool eraseText = desktop.ErasesText(workspace);
	const std::vector<PlacedIcon>& icons = desktop.Icons();
	const std::vector<DesktopEntry>& entries = desktop.Entries();
	// icons[i] and entries[i] describe the same item, so both lists must keep one order and
	// length.
	for (size_t i = 0; i < icons.size(); i++) {
		const PlacedIcon& icon = icons[i];
		if (entries[i].icon) {
			painter.SetDrawingMode(B_OP_OVER);
			painter.DrawBitmap(entries[i].icon.get(), icon.icon.LeftTop());
		}
		bool selected = (int32)i == desktop.Selection();
		rgb_color box = selected ? look.selectedLabelBackground : look.labelBackground;
		// The selected label keeps its box even where the workspace erases text.
		if (box.alpha > 0 && (selected || !eraseText)) {
			painter.SetDrawingMode(B_OP_ALPHA);
			painter.SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
			painter.SetHighColor(box);
			painter.FillRect(icon.labelBox);
		}
		painter.SetDrawingMode(B_OP_OVER);
		painter.SetHighColor(selected ? look.selectedLabelColor : look.labelColor);
		painter.DrawString(icon.label.c_str(), (int32)icon.label.size(), icon.pen,
			desktop.LabelFont());
	}
}

}	// namespace tracker
