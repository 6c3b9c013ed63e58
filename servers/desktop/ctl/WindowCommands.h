#ifndef DESKTOPCTL_WINDOW_COMMANDS_H
#define DESKTOPCTL_WINDOW_COMMANDS_H

#include <string>

#include <nlohmann/json.hpp>

// desktopctl's commands about windows, input and the screen picture. Each
// takes its arguments (a NULL-terminated array) and gives the exit status.
int Screenshot(char** arguments);
int Click(char** arguments);
int MovePointer(char** arguments);
int Drag(char** arguments);
int Key(char** arguments);
int Type(char** arguments);
int CloseWindow(char** arguments);
int WaitIdle(char** arguments);

// Adds "windows" to the state printed by `state`.
int AddWindows(nlohmann::ordered_json& state);
std::string KeyNamesHelp();

#endif
