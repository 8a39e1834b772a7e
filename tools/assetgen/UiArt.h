#pragma once

namespace assetgen {

class JobRunner;
class OutputDir;
class Canvas;

// Menu and battle interface images: buttons with their pressed and locked looks, panels,
// full-screen backgrounds, titles, the HUD bars and portraits, digit strips, hit effects and the
// touch-control sheets.
class UiArt final {
public:
    explicit UiArt(OutputDir& out) : m_out(out) {}
    void addJobs(JobRunner& jobs);

private:
    void buttons();
    void heroButtons();
    void levelButtons();
    void panels();
    void backgrounds();
    void hud();
    void digits();
    void effects();
    void icons();
    void hubHeader();
    void controls();

    OutputDir& m_out;
};

} // namespace assetgen
