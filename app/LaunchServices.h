#pragma once

// The services started once after the engine's run: ad wrapper, usage analytics, jewel counter,
// and the first chapter's open marks.
void runLaunchServices();
