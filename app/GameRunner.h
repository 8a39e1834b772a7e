#pragma once
// Runs the game once from parsed options: paths, view, application, launch services, frame loop.
#include <string>

#include "AppOptions.h"

// Returns the process exit code: 0 after a normal run, 1 when the window or the screenshot
// cannot be made.
int runGame(const AppOptions& options, const std::string& executableDir);
