#ifndef DESKTOP_LEFT_TAB_DECOR_H
#define DESKTOP_LEFT_TAB_DECOR_H

#include "Decor.h"

// Look: a tab that hugs the title at the window's left, bevelled, with a
// thick bevelled border.
class LeftTabDecor : public Decor {
public:
	LeftTabDecor();

protected:
	void LayoutTab(const DecorParameters& setup, DecorLayout* layout,
		PixelRegion* tabShape) const override;
	void DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
	void DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
		const DecorPaint& paint) const override;
};

#endif
