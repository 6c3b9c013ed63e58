// Does one thing with fonts and tells whether fontconfig and FreeType were
// started for it:
//   font_probe MODE     prints "fontconfig N freetype M", the calls made to
//                       their starting functions
// MODE is
//   load     nothing: the kit is only loaded
//   copy     what a program that shows no text does: the default fonts
//            copied, sized, compared and given to a view
//   name     the family and style of the plain font asked for
//   list     the installed families counted
//   measure  a string measured
//   threads  the fonts first used by several threads at once; prints
//            "agree" when every thread saw the same fonts, else "differ"
//
// The starting functions are defined here, so the dynamic linker binds the
// kit's calls to these; each counts and passes the call on to the library.
#include <Font.h>
#include <Message.h>
#include <View.h>

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> sFontconfigCalls(0);
std::atomic<int> sFreeTypeCalls(0);

template<typename Function>
Function
Next(const char* name)
{
	return (Function)dlsym(RTLD_NEXT, name);
}

std::string
FontsSeen()
{
	std::string seen;
	for (const BFont* font : { be_plain_font, be_bold_font, be_fixed_font }) {
		font_family family;
		font_style style;
		font->GetFamilyAndStyle(&family, &style);
		seen += std::string(family) + "/" + style + " " + std::to_string(font->Face()) + " "
			+ std::to_string(font->StringWidth("Dravell")) + "\n";
	}
	return seen;
}

bool
ThreadsAgree()
{
	const int kThreads = 8;
	std::atomic<int> waiting(kThreads);
	std::vector<std::string> seen(kThreads);
	std::vector<std::thread> threads;
	for (int i = 0; i < kThreads; i++) {
		threads.emplace_back([&, i] {
			waiting--;
			while (waiting.load() > 0)
				std::this_thread::yield();
			seen[i] = FontsSeen();
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (const std::string& fonts : seen) {
		if (fonts != FontsSeen())
			return false;
	}
	return true;
}

}	// namespace

extern "C" {

void*
FcInitLoadConfigAndFonts()
{
	sFontconfigCalls++;
	return Next<void* (*)()>("FcInitLoadConfigAndFonts")();
}

void*
FcInitLoadConfig()
{
	sFontconfigCalls++;
	return Next<void* (*)()>("FcInitLoadConfig")();
}

int
FcInit()
{
	sFontconfigCalls++;
	return Next<int (*)()>("FcInit")();
}

int
FT_Init_FreeType(void** library)
{
	sFreeTypeCalls++;
	return Next<int (*)(void**)>("FT_Init_FreeType")(library);
}

}	// extern "C"

int
main(int argc, char** argv)
{
	const char* mode = argc > 1 ? argv[1] : "";
	if (strcmp(mode, "copy") == 0) {
		BFont font(*be_bold_font);
		font.SetSize(20);
		BFont other(be_plain_font);
		other = *be_fixed_font;
		bool same = font == *be_bold_font || other == *be_fixed_font || BFont() == *be_plain_font;
		BView view(BRect(0, 0, 99, 19), "label", B_FOLLOW_NONE, 0);
		view.SetFont(&font);
		view.SetFontSize(14);
		BMessage message('font');
		message.AddBool("same", same);
	} else if (strcmp(mode, "name") == 0) {
		font_family family;
		font_style style;
		be_plain_font->GetFamilyAndStyle(&family, &style);
	} else if (strcmp(mode, "list") == 0) {
		count_font_families();
	} else if (strcmp(mode, "measure") == 0) {
		be_plain_font->StringWidth("Dravell");
	} else if (strcmp(mode, "threads") == 0) {
		printf("%s\n", ThreadsAgree() ? "agree" : "differ");
		return 0;
	} else if (strcmp(mode, "load") != 0) {
		fprintf(stderr, "font_probe: unknown mode \"%s\"\n", mode);
		return 2;
	}
	printf("fontconfig %d freetype %d\n", sFontconfigCalls.load(), sFreeTypeCalls.load());
	return 0;
}
