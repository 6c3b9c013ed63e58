#ifndef DESKTOP_RIGHT_TAB_DECOR_H
#define DESKTOP_RIGHT_TAB_DECOR_H

#include "Decor.h"

// Look: a thin flat frame with a flat tab at the window's right.
class RightTabDecor : public Decor {
public:
	RightTabDecor();

protected:
	void LayoutTab(const DecorParameters& setup, DecorLayout* layout,
		PixelRegion* tabShape) const override;
	void DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
	void DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
};

#endif
