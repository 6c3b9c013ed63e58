#ifndef DESKTOP_BAR_DECOR_H
#define DESKTOP_BAR_DECOR_H

#include "Decor.h"

// Look: a title bar across the whole width with a bevel, the title
// centred, and a narrow border.
class BarDecor : public Decor {
public:
	BarDecor();

protected:
	void LayoutTab(const DecorParameters& setup, DecorLayout* layout,
		PixelRegion* tabShape) const override;
	void DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
	void DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
};

#endif
