#pragma once
// Runs the game once from parsed options: paths, view, application, launch services, frame loop.
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "AppOptions.h"

// TERM, INT and HUP (kill, Ctrl+C, a closed terminal or session) ask the run to end as closing
// the window does: the frame loop stops before its next frame and the end that follows is the
// usual one (the last save try, the usual exit code). A run that has not ended 5 s after the
// first of them (stuck in a call that does not return) ends by itself with a line on stderr
// naming program, exit code 1. A second one, 1 s or more after the first (one sooner is the same
// request sent twice), ends it at once, by that signal. A signal ignored when the process started
// (HUP under nohup) stays ignored. The executables' main installs this before anything else, so
// SDL, which would turn INT and TERM into a window close but leave HUP deadly, keeps out of it.
void quitOnSignals(const char* program);
// The signal that asked the run to end, 0 when none has; its name ("SIGTERM"), or "" for none.
int quitSignal();
const char* quitSignalName();

// Values still only in memory because their saves failed (a full disk): the line "PROGRAM: cannot
// save FILE: REASON" on stderr and true; false when the store's file holds everything.
bool reportUnsavedProgress(const char* program);

// Returns the process exit code: 0 after a normal run (ended by a quit signal too), 1 when the
// window or the screenshot cannot be made or the player's progress could not be saved.
int runGame(const AppOptions& options, const std::string& executableDir);

// The start-up of runGame without its frame loop: paths, view, application and launch services,
// with the title scene set to run. Null (with a message on stderr) when the view cannot be made.
// The caller steps the frames and keeps the application alive meanwhile.
std::unique_ptr<AppDelegate> startGame(const AppOptions& options, const std::string& executableDir);

// The last steps of every start-up, once the resource and data directories and the view are set:
// the application (registered as the shared one), its run, which sets the title scene to run, and
// then the launch services, as on the phone. The game, the battle driver and the benchmarks start
// through it. The caller keeps the application alive while the game runs.
std::unique_ptr<AppDelegate> launchGame();
