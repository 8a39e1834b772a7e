#pragma once
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs independent generation jobs on a few threads. Every job writes its own files, so the
// output does not depend on the order in which the threads pick them up.
class JobRunner final {
public:
    void add(std::string label, std::function<void()> job);
    // Runs everything; returns the error messages of the jobs that threw.
    std::vector<std::string> run(int threads);

private:
    struct Job {
        std::string label;
        std::function<void()> fn;
    };
    std::vector<Job> m_jobs;
};

} // namespace assetgen
