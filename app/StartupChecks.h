#pragma once
// What the game checks before anything is shown or played, so that a wrong directory ends the run
// at once with one clear line instead of a black window or progress that is never saved.
#include <string>

// The files the title screen cannot work without: a player must always have a way on.
extern const char* const kRequiredResources[];

// Creates the data directory when needed and proves it can be written (a file is created and
// removed in it), takes the process's exclusive lock on it (an advisory lock on the directory
// itself, held until the process ends; false when another copy of the game holds it), removes the
// write probes of starts and the temporary files of saves that a crash cut short, and checks that
// each save file in it can be read and written (absent, or a regular file, links followed, beside
// which a save can write). False with the directory or the file and the system's reason in error.
bool prepareDataDirectory(const std::string& dir, std::string& error);

// The resource directory holds the generated resources: every required file is there and decodes.
// False with the directory, what is wrong and how to build the resources in error.
bool checkResourceDirectory(const std::string& dir, std::string& error);
