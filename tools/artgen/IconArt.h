#ifndef ARTGEN_ICON_ART_H
#define ARTGEN_ICON_ART_H

#include "Canvas.h"
#include "Lettering.h"

#include <string>
#include <vector>

namespace artgen {

// The colours of one set of icons. Each family of types has its colour; the
// shapes are shaded from it.
struct IconStyle {
	Color outline;
	Color paper;		// sheets of documents
	Color fold;
	Color letter;		// lettering on the label bands
	Color application;
	Color audio;
	Color image;
	Color text;
	Color video;
	Color folder;
	Color archive;
	Color device;		// volumes, printers, queries
	Color accent;		// small marks: sun, ribbon, light
	Color sky;			// inside pictures and screens
};

// The base shapes: one per kind of thing a type stands for.
enum class Base {
	Diamond, Gear, Document, TextSheet, Note, Picture, Film, Folder, Query, QueryTemplate,
	Volume, Computer, Bookmark, Archive, Person, Symlink, Font, Printer, Spool, Envelope,
	Home, Trash, FullTrash, Emblem
};

// One icon: its file name in a theme (the MIME type with its first "/"
// turned into "|"), its shape, and the short lettering on its label band at
// 32 and at 16 pixels (empty: no band).
struct IconSpec {
	const char* fileName;
	Base base;
	const char* letters;
	const char* miniLetters;
};

// The 52 type icon files of a theme.
const std::vector<IconSpec>& TypeIcons();

// Draws one icon on a transparent canvas of `size` (32 or 16) pixels.
void PaintIcon(Canvas& canvas, const IconSpec& spec, const IconStyle& style,
	Lettering& lettering);

}	// namespace artgen

#endif
