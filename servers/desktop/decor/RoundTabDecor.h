#ifndef DESKTOP_ROUND_TAB_DECOR_H
#define DESKTOP_ROUND_TAB_DECOR_H

#include "Decor.h"

// Look: a centred tab with rounded top corners and stripes
// beside the title, and a medium border.
class RoundTabDecor : public Decor {
public:
	RoundTabDecor();

protected:
	void LayoutTab(const DecorParameters& setup, DecorLayout* layout,
		PixelRegion* tabShape) const override;
	void DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
	void DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
};

#endif
