// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line's export command: a view's picture (PNG, SVG) or the numbers behind it
// (CSV) from a project file, without a display.

#include <string>
#include <vector>

// What the command line gives every command: loading and computing a project, with the
// reason in error when that fails.
using ProjectLoader = bool (*)(const std::string& file, std::string& error);

// export FILE VIEW OUT.(csv|png|svg) [--season S] [--language L]; rest[0] is "export".
// Returns the exit status: 0 written, 2 on an error (with its message on standard error).
int exportCommand(const std::vector<std::string>& rest, int argc, char** argv, ProjectLoader load);

// The command's lines of the command line's help.
extern const char* const exportUsage;
