#pragma once

namespace assetgen {

class JobRunner;
class OutputDir;

// The battlefield pictures: each level's band of 960 × 512 tiles (ground drawn where the level's
// walkable areas are), the far layer of levels 1 and 2 and the foreground items.
class SceneryArt final {
public:
    explicit SceneryArt(OutputDir& out) : m_out(out) {}
    void addJobs(JobRunner& jobs);

private:
    void tile(int level, int image);
    void farLayer();
    void item(int level, int n);

    OutputDir& m_out;
};

} // namespace assetgen
