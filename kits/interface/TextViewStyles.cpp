/*
 * Sets and reads the styles that the text layout holds, and copies them out as run arrays.
 * SetFontAndColor() without a range picks its target: the null style and all the text in a view
 * that is not stylable, the null style alone at a bare caret, or else the selection. The version
 * with a range changes the layout and then calls _TextChanged().
 */
#include <TextView.h>

#include <FontProperties.h>
#include <TextLayout.h>

#include <stdlib.h>

#include <algorithm>

// The styles of BTextView: setting and reading fonts and colours, the null
// style, and run arrays.

void
BTextView::_SetDefaultStyle(const BFont* font, uint32 properties, const rgb_color* color)
{
	text_run style = fLayout->DefaultStyle();
	if (font != NULL)
		kit::MergeFont(style.font, *font, properties);
	if (color != NULL)
		style.color = *color;
	fLayout->SetDefaultStyle(style.font, style.color);
}

void
BTextView::SetFontAndColor(const BFont* font, uint32 properties, const rgb_color* color)
{
	if (!fStylable) {
		// The null style changes along with the text, so text inserted later matches; with no text
		// yet, it is all that changes.
		_SetDefaultStyle(font, properties, color);
		SetFontAndColor(0, TextLength(), font, properties, color);
		return;
	}
	if (fSelStart == fSelEnd) {
		_SetDefaultStyle(font, properties, color);
		fNullStyleSet = true;
		return;
	}
	SetFontAndColor(fSelStart, fSelEnd, font, properties, color);
}

void
BTextView::SetFontAndColor(int32 start, int32 end, const BFont* font, uint32 properties,
	const rgb_color* color)
{
	if (!fStylable) {
		start = 0;
		end = TextLength();
	}
	start = std::clamp(start, (int32)0, TextLength());
	end = std::clamp(end, start, TextLength());
	if (start == end)
		return;
	fLayout->SetStyle(start, end, font, properties, color);
	_TextChanged(start);
}

void
BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	// The end of the text has no character of its own, so in a text of 10 bytes offset 10 reads
	// the style at 9.
	const text_run& style = TextLength() > 0
		? fLayout->StyleAt(std::clamp(offset, (int32)0, TextLength() - 1))
		: fLayout->DefaultStyle();
	if (font != NULL)
		*font = style.font;
	if (color != NULL)
		*color = style.color;
}

void
BTextView::GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color,
	bool* sameColor) const
{
	uint32 same = B_FONT_ALL;
	bool colorSame = true;
	text_run first;
	if (fSelStart == fSelEnd) {
		// What typing would take.
		if (fNullStyleSet || fSelStart == 0 || !fStylable)
			first = fLayout->DefaultStyle();
		else
			first = fLayout->StyleAt(fSelStart - 1);
		if (!fStylable && TextLength() > 0)
			first = fLayout->StyleAt(0);
	} else {
		first = fLayout->StyleAt(fSelStart);
		for (int32 i = 0; i < fLayout->CountRuns(); i++) {
			const text_run& run = fLayout->RunAt(i);
			// A run ends where the next begins. With runs at 0, 5 and 12 and a selection of 5 to
			// 12, only the middle one is compared.
			int32 runEnd = i + 1 < fLayout->CountRuns() ? fLayout->RunAt(i + 1).offset
				: TextLength();
			if (runEnd <= fSelStart || run.offset >= fSelEnd)
				continue;
			same &= kit::SameProperties(first.font, run.font);
			colorSame = colorSame && run.color == first.color;
		}
	}
	if (font != NULL)
		*font = first.font;
	if (sameProperties != NULL)
		*sameProperties = same;
	if (color != NULL)
		*color = first.color;
	if (sameColor != NULL)
		*sameColor = colorSame;
}

text_run_array*
BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
	entryCount = std::max((int32)1, entryCount);
	// The struct already has room for one run, so three entries add the size of two. The memory
	// comes from calloc() and has to go back through FreeRunArray().
	size_t size = sizeof(text_run_array) + (size_t)(entryCount - 1) * sizeof(text_run);
	text_run_array* array = (text_run_array*)calloc(1, size);
	if (array == NULL)
		return NULL;
	array->count = entryCount;
	if (outSize != NULL)
		*outSize = (int32)size;
	return array;
}

void
BTextView::FreeRunArray(text_run_array* array)
{
	free(array);
}

text_run_array*
BTextView::RunArray(int32 start, int32 end, int32* length) const
{
	start = std::clamp(start, (int32)0, TextLength());
	end = std::clamp(end, start, TextLength());
	int32 count = 0;
	int32 runs = fLayout->CountRuns();
	auto runEnd = [&](int32 i) {
		return i + 1 < runs ? fLayout->RunAt(i + 1).offset : TextLength();
	};
	for (int32 i = 0; i < runs; i++) {
		if (runEnd(i) > start && fLayout->RunAt(i).offset < end)
			count++;
	}
	text_run_array* array = AllocRunArray(std::max((int32)1, count), length);
	if (array == NULL)
		return NULL;
	// Reached with no text, or with an empty range where one run meets the next or at either end
	// of the text. The caller still gets one run.
	if (count == 0) {
		GetFontAndColor(start, &array->runs[0].font, &array->runs[0].color);
		array->runs[0].offset = 0;
		return array;
	}
	int32 index = 0;
	for (int32 i = 0; i < runs; i++) {
		if (runEnd(i) <= start || fLayout->RunAt(i).offset >= end)
			continue;
		array->runs[index] = fLayout->RunAt(i);
		// For the range 3 to 8 over runs at 0 and 5, the offsets become 0 and 2; the first would
		// be -3 without the limit.
		array->runs[index].offset = std::max(0, fLayout->RunAt(i).offset - start);
		index++;
	}
	return array;
}
