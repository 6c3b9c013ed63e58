#ifndef KIT_SYSTEM_LIBRARY_H
#define KIT_SYSTEM_LIBRARY_H

namespace kit {

// A library of the system that a kit needs only for some of its work
// (OpenGL, the synthesizer, the sound device) is opened when that work
// first asks for it rather than with the kit: every program links the kits,
// and those libraries take tens of milliseconds to load, which a tool that
// only talks to the desktop server would pay at each start.

// The library of this soname (the build finds it), open for the rest of
// the process; NULL after one line on the standard error saying why.
void* OpenSystemLibrary(const char* soname);
// A function of it; NULL after one line on the standard error.
void* FindSystemFunction(void* library, const char* soname, const char* name);

}	// namespace kit

// Declares a struct of pointers to the listed functions, each with the type
// of the function's own declaration, and a Get() that opens the library on
// its first call (on any thread) and gives the functions, or NULL every
// time when one cannot be had. `LIST(X)` names each function as X(name).
#define KIT_SYSTEM_LIBRARY(Struct, LIST) \
	struct Struct { \
		LIST(KIT_SYSTEM_LIBRARY_POINTER) \
		static const Struct* Get(); \
	}
#define KIT_SYSTEM_LIBRARY_POINTER(name) decltype(&::name) name;

// Defines Struct::Get() for the library of `soname`.
#define KIT_SYSTEM_LIBRARY_GET(Struct, LIST, soname) \
	const Struct* \
	Struct::Get() \
	{ \
		static const Struct* sFunctions = []() -> const Struct* { \
			const char* const kSoname = soname; \
			void* library = kit::OpenSystemLibrary(kSoname); \
			if (library == NULL) \
				return NULL; \
			static Struct functions; \
			bool found = true; \
			LIST(KIT_SYSTEM_LIBRARY_FIND) \
			return found ? &functions : NULL; \
		}(); \
		return sFunctions; \
	}
#define KIT_SYSTEM_LIBRARY_FIND(name) \
	functions.name = (decltype(functions.name))kit::FindSystemFunction(library, kSoname, #name); \
	found = found && functions.name != NULL;

#endif
