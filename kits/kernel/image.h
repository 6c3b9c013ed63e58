#ifndef _IMAGE_H
#define _IMAGE_H

#include <OS.h>

// Symbol kinds for get_image_symbol(). The host's loader does not tell code
// from data, so every kind finds every symbol.
#define B_SYMBOL_TYPE_DATA 0x1
#define B_SYMBOL_TYPE_TEXT 0x2
#define B_SYMBOL_TYPE_ANY 0x5

#ifdef __cplusplus
extern "C" {
#endif

// Loads a shared library ("/boot" paths are mapped) and returns an id for
// it, or B_ENTRY_NOT_FOUND / B_NOT_AN_EXECUTABLE / B_MISSING_LIBRARY. An
// executable cannot be loaded on this host: a program that offers classes
// to other programs keeps them in a shared library (see Archivable.h).
image_id load_add_on(const char* path);
status_t unload_add_on(image_id image);

// The address of a symbol of a loaded add-on, or B_MISSING_SYMBOL.
status_t get_image_symbol(image_id image, const char* name, int32 symbolType,
	void** symbolLocation);

#ifdef __cplusplus
}
#endif

#endif
