/*
 * Collects labelled jobs and runs them on a pool of threads that take indices from a shared atomic
 * counter. Each job's std::exception is caught and kept as a "label: message" string, so one
 * failing job does not stop the rest.
 */
#include "JobRunner.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {

void JobRunner::add(std::string label, std::function<void()> job)
{
    m_jobs.push_back({std::move(label), std::move(job)});
}

std::vector<std::string> JobRunner::run(int threads)
{
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::vector<std::string> errors;
    auto worker = [&] {
        // The atomic post-increment gives each index to exactly one worker; a worker stops once
        // the counter passes the job count.
        for (size_t i = next++; i < m_jobs.size(); i = next++) {
            try {
                m_jobs[i].fn();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorMutex);
                errors.push_back(m_jobs[i].label + ": " + e.what());
            }
        }
    };
    std::vector<std::thread> pool;
    // The count starts at 1 because the calling thread works too; with threads ≤ 1, every job runs
    // on the caller.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    return errors;
}

} // namespace assetgen
