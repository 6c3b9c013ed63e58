#ifndef DESKTOP_LOG_H
#define DESKTOP_LOG_H

// One line on standard error, prefixed with the server's name.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
