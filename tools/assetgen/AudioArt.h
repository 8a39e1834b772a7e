#pragma once
#include <string>

namespace assetgen {

class JobRunner;
class OutputDir;

// The game's sound effects and its looping pentatonic music, synthesised and written as MP3.
class AudioArt final {
public:
    explicit AudioArt(OutputDir& out) : m_out(out) {}
    void addJobs(JobRunner& jobs);

private:
    void effect(const std::string& name);
    void music(const std::string& name);

    OutputDir& m_out;
};

} // namespace assetgen
