/*
 * Wraps dlopen() and dlsym() so that a failure prints one line and comes back as NULL.
 */
#include <SystemLibrary.h>

#include <dlfcn.h>

#include <cstdio>

namespace kit {

void*
OpenSystemLibrary(const char* soname)
{
	// RTLD_NOW makes unresolved symbols fail here rather than at a later call.
	void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
	if (library == NULL)
		fprintf(stderr, "cannot load %s: %s\n", soname, dlerror());
	return library;
}

void*
FindSystemFunction(void* library, const char* soname, const char* name)
{
	void* function = dlsym(library, name);
	if (function == NULL)
		fprintf(stderr, "%s has no %s\n", soname, name);
	return function;
}

}	// namespace kit
