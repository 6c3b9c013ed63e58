/*
 * Builds the expected look of the description, the theme list and the empty preview from plain
 * platform views. Each function makes a new view of its part's size at the origin and hands it to
 * Render(), which takes it and returns its pixels.
 */
#include "MainWindowReference.h"

#include <ListView.h>
#include <StringItem.h>
#include <TextView.h>
#include <View.h>

#include <memory>

namespace {

class PlaceholderView : public BView {
public:
	PlaceholderView()
		:
		BView(kPreviewFrame.OffsetToCopy(0, 0), "placeholder", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(0, 0, 0, 0);
	}

	void Draw(BRect) override
	{
		SetHighColor(255, 255, 255, 255);
		DrawString("No Preview Image Available", BPoint(45, 75));
		// Drawn with the low colour, white by default, whatever the high colour is.
		StrokeRect(Bounds(), B_SOLID_LOW);
	}
};

}	// namespace

Pixels
DescriptionOf(const char* text)
{
	BRect frame = kDescriptionFrame.OffsetToCopy(0, 0);
	BTextView* view = new BTextView(frame, "Description", frame, B_FOLLOW_NONE,
		B_WILL_DRAW | B_NAVIGABLE);
	view->MakeEditable(false);
	view->MakeSelectable(false);
	view->SetText(text);
	return Render(view);
}

Pixels
ListOf(const std::vector<std::string>& labels, int32 selected)
{
	BListView* list = new BListView(kListFrame.OffsetToCopy(0, 0), "Themes");
	std::vector<std::unique_ptr<BStringItem>> items;
	for (const std::string& label : labels) {
		items.emplace_back(new BStringItem(label.c_str()));
		list->AddItem(items.back().get());
	}
	// With no labels, index 0 matches no item and nothing is selected.
	list->Select(selected);
	// The list goes with its window; its items stay ours.
	return Render(list);
}

Pixels
Placeholder()
{
	return Render(new PlaceholderView);
}
