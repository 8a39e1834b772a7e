#pragma once

// The services started once after the engine's run: ad wrapper, usage analytics, jewel counter,
// and the first chapter's open marks.
void runLaunchServices();
// Lets the game reach the ad wrapper, the online parameters and the jewel counter (runLaunchServices
// does it; tests that want the real services call it themselves).
void connectPlatformServices();
