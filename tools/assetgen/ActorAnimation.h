#pragma once
#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class OutputDir;

// A rectangle relative to the actor's anchor in points: x to the left edge, y to the bottom edge
// (growing upward), as the animation files store body and attack boxes.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws one picture of an actor with the anchor at the origin (cairo's y downward), at the given
// number of pixels per point.
using VisualDraw = std::function<void(cairo_t*, double pixelsPerPoint)>;

// One step of an action: the picture shown (-1 for nothing), an optional rotation/flip of it, and
// the boxes of that step.
struct StepSpec {
    int visual = -1;
    int flags = 0;
    std::vector<Box> body;
    std::vector<Box> attack;
};

// Everything the generator knows about one actor type before it is packed and written.
struct ActorSpec {
    std::string name;
    int type = 0;
    std::vector<VisualDraw> visuals;
    std::vector<std::vector<StepSpec>> actions;

    int addVisual(VisualDraw draw)
    {
        visuals.push_back(std::move(draw));
        return static_cast<int>(visuals.size()) - 1;
    }
};

// Renders an actor's pictures, packs them into its "-hd" atlas and writes the atlas, the phone
// and tablet animation files and a contact sheet of every action.
class ActorAnimation final {
public:
    struct Result {
        int atlasWidth = 0, atlasHeight = 0;
        int modules = 0, frames = 0;
    };
    static Result build(const ActorSpec& spec, OutputDir& out, const std::string& contactSheetDir);
};

} // namespace assetgen
