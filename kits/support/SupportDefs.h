/*
 * Names the fixed-width integers used across the kits and builds the status, time and code types
 * on them.
 */
#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include <Errors.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef uint32 perform_code;

typedef volatile int32 vint32;
typedef volatile int64 vint64;

#ifndef NULL
#define NULL 0
#endif

#define B_EMPTY_STRING ""

#ifndef min_c
/* The chosen argument is evaluated twice, so pass nothing with side effects, such as i++. */
#define min_c(a, b) ((a) > (b) ? (b) : (a))
#endif
#ifndef max_c
#define max_c(a, b) ((a) > (b) ? (a) : (b))
#endif

#endif
