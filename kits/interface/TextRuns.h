#ifndef _TEXT_RUNS_H
#define _TEXT_RUNS_H

#include <Font.h>
#include <GraphicsDefs.h>

// A style run of a text view: from `offset` on (up to the next run's
// offset, or the end of the text), text takes this font and colour.
struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

// `count` runs one after the other. Callers allocate room for all of them:
// sizeof(text_run_array) + (count - 1) * sizeof(text_run). BFont is
// trivially copyable, so runs may be assigned into such storage.
struct text_run_array {
	int32 count;
	text_run runs[1];
};

#endif
