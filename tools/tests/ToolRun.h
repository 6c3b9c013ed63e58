#ifndef TOOLS_TEST_TOOL_RUN_H
#define TOOLS_TEST_TOOL_RUN_H

#include <string>
#include <vector>

struct ToolResult {
	int status;				// exit status, or -1 when it did not exit normally
	std::string errors;		// what it wrote on the standard error
};

// Runs a program from an argument vector and waits for it.
ToolResult RunTool(const std::vector<std::string>& arguments);

// A program of the build folder's bin/.
std::string ToolPath(const char* name);

// Writes a PNG picture (RGBA, row after row) for test sources.
void WriteTestPng(const std::string& path, int width, int height,
	const std::vector<unsigned char>& rgba);

void WriteHostFile(const std::string& path, const std::string& content);

#endif
