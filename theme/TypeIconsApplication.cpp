/*
 * Walks the top level of a theme folder, turns each icon file's name back into a MIME type and
 * copies the file's two icon sizes to that type. Entries that cannot be opened are skipped, and
 * the walk goes on.
 */
#include "ThemeApplication.h"

#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <MimeType.h>
#include <Node.h>
#include <NodeInfo.h>
#include <Path.h>

#include "ThemeFolder.h"

namespace {

// The node's icon of that size becomes the type's; without one the type
// loses its icon of that size.
void
ApplyIcon(const BNodeInfo& node, BMimeType& type, icon_size size)
{
	// BRect includes both edges, so 0 to size - 1 spans exactly size pixels: 0 to 31 for the large
	// icon.
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	if (node.GetIcon(&icon, size) == B_OK)
		type.SetIcon(&icon, size);
	else
		type.SetIcon(NULL, size);
}

}	// namespace

void
ApplyTypeIcons(const BString& theme)
{
	BDirectory folder(theme.String());
	folder.Rewind();
	BEntry entry;
	while (folder.GetNextEntry(&entry, false) == B_OK) {
		BPath path;
		if (entry.GetPath(&path) != B_OK || !IsTypeIconEntry(path.Leaf()))
			continue;
		BString typeName = FileNameToMimeType(path.Leaf());
		BMimeType type(typeName.String());
		BNode node(path.Path());
		if (node.InitCheck() != B_OK)
			continue;
		BNodeInfo info(&node);
		ApplyIcon(info, type, B_LARGE_ICON);
		ApplyIcon(info, type, B_MINI_ICON);

		char application[B_MIME_TYPE_LENGTH];
		// SetTo() makes the same object stand for the application, so the file's type is named
		// through typeName from here on.
		if (type.GetPreferredApp(application, B_OPEN) == B_OK
			&& type.SetTo(application) == B_OK) {
			type.SetIconForType(typeName.String(), NULL, B_LARGE_ICON);
			type.SetIconForType(typeName.String(), NULL, B_MINI_ICON);
		}
	}
}
