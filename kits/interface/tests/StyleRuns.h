#ifndef INTERFACE_TEST_STYLE_RUNS_H
#define INTERFACE_TEST_STYLE_RUNS_H

#include <Font.h>
#include <TextView.h>

#include <initializer_list>
#include <vector>

// A run of the plain font at that size and face, from `offset` on.
inline text_run
StyleRun(int32 offset, float size, uint16 face, rgb_color color)
{
	text_run run;
	run.offset = offset;
	run.font = *be_plain_font;
	run.font.SetSize(size);
	run.font.SetFace(face);
	run.color = color;
	return run;
}

// A run array allocated the way callers of the platform do, freed with the
// object.
class Runs {
public:
	explicit Runs(const std::vector<text_run>& runs)
		:
		fArray(BTextView::AllocRunArray((int32)runs.size()))
	{
		for (size_t i = 0; i < runs.size(); i++)
			fArray->runs[i] = runs[i];
	}
	Runs(std::initializer_list<text_run> runs)
		:
		Runs(std::vector<text_run>(runs))
	{
	}
	~Runs() { BTextView::FreeRunArray(fArray); }

	Runs(const Runs&) = delete;
	Runs& operator=(const Runs&) = delete;

	operator const text_run_array*() const { return fArray; }

private:
	text_run_array* fArray;
};

#endif
