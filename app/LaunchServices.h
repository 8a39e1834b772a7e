#pragma once

// The services started once after the engine's run: ad wrapper, usage analytics, jewel counter,
// and the first chapter's open marks.
void runLaunchServices();
// Lets the game reach the ad wrapper and the online parameters (runLaunchServices does it; tests
// that want the real wrapper call it themselves).
void connectPlatformServices();
