/*
 * Defines the icon sizes, the open verb and fixed MIME names before it pulls in MimeType.h, whose
 * class uses these enums and which includes this header in turn.
 */
#ifndef _MIME_H
#define _MIME_H

#include <StorageDefs.h>

/* The values are edge lengths in pixels. */
enum icon_size {
	B_LARGE_ICON = 32,
	B_MINI_ICON = 16
};

enum app_verb {
	B_OPEN = 0
};

#define B_APP_MIME_TYPE "application/x-vnd.Be-elfexecutable"
#define B_DIRECTORY_MIME_TYPE "application/x-vnd.Be-directory"
#define B_FILE_MIME_TYPE "application/octet-stream"
#define B_SYMLINK_MIME_TYPE "application/x-vnd.Be-symlink"
#define B_ROOT_MIME_TYPE "application/x-vnd.Be-root"
#define B_VOLUME_MIME_TYPE "application/x-vnd.Be-volume"
#define B_QUERY_MIME_TYPE "application/x-vnd.Be-query"
#define B_QUERY_TEMPLATE_MIME_TYPE "application/x-vnd.Be-queryTemplate"

#include <MimeType.h>

#endif
