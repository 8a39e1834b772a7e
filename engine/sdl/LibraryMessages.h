#pragma once

namespace cocos2d {

// The libraries under SDL print on stderr by themselves: ALSA eight lines when there is no sound
// card, libwayland a line about XDG_RUNTIME_DIR when SDL looks for a Wayland display, all before
// the game's own line that says the same in words a player reads. Through each library's own hook
// their messages become debug lines of the engine's log instead (on the terminal with the debug
// log). Called before SDL starts its video or audio; the first call does it, later ones nothing.
// (libmpg123, which has no such hook, is made quiet where its decoders are made: see the .cpp.)
void routeLibraryMessagesToLog();

} // namespace cocos2d
