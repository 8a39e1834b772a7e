/*
 * Maps a path to an entry holding an image, its file stamp, its pixel size and a use time. The use
 * time comes from a counter bumped on each find hit and each insert. m_bytes stays equal to the
 * sum of the entry sizes because every removal goes through erase. Trimming drops only images
 * whose single reference is the cache's own.
 */
#include "DecodedImageCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "CCImage.h"

namespace cocos2d {

namespace {

std::size_t pixelBytes(const CCImage* image) { return image->getData().size(); }

// Only the cache holds it: no texture draws from it any more.
bool unused(const CCImage* image) { return image->retainCount() == 1; }

} // namespace

bool DecodedImageCache::stampOf(const std::string& path, FileStamp& stamp)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    // The stamp is in nanoseconds: 5 s and 20 ns gives 5000000020.
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

CCImage* DecodedImageCache::find(const std::string& path, const FileStamp& stamp)
{
    auto it = m_entries.find(path);
    if (it == m_entries.end())
        return nullptr;
    if (!(it->second.stamp == stamp)) {
        // The file was rewritten: its old pixels must not be shown again.
        erase(it);
        return nullptr;
    }
    // Each hit takes a fresh counter value, so no two entries share a use time.
    it->second.lastUse = ++m_clock;
    ++m_hits;
    return it->second.image;
}

void DecodedImageCache::insert(const std::string& path, const FileStamp& stamp, CCImage* image)
{
    if (!image)
        return;
    auto it = m_entries.find(path);
    // Replacing an entry subtracts the old bytes first, so the total is not counted twice.
    if (it != m_entries.end())
        erase(it);
    image->retain();
    Entry entry;
    entry.image = image;
    entry.stamp = stamp;
    entry.bytes = pixelBytes(image);
    entry.lastUse = ++m_clock;
    m_bytes += entry.bytes;
    m_entries.emplace(path, entry);
    trim();
}

void DecodedImageCache::trim()
{
    // Images still in use are never dropped here, so the total can stay above budget.
    if (m_bytes <= m_budget)
        return;
    std::vector<std::map<std::string, Entry>::iterator> idle;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (unused(it->second.image))
            idle.push_back(it);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    // Oldest first, stopping once within budget. Example: with a budget of 10 MB and 14 MB kept,
    // idle images of 3 and 2 MB in that order of use both go, leaving 9 MB.
    for (auto it : idle) {
        if (m_bytes <= m_budget)
            break;
        erase(it);
    }
}

std::size_t DecodedImageCache::unusedBytes() const
{
    std::size_t total = 0;
    for (const auto& [path, entry] : m_entries)
        if (unused(entry.image))
            total += entry.bytes;
    return total;
}

void DecodedImageCache::dropUnused()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // The next iterator is taken before erase, which invalidates it.
        auto next = std::next(it);
        if (unused(it->second.image))
            erase(it);
        it = next;
    }
}

void DecodedImageCache::clear()
{
    while (!m_entries.empty())
        erase(m_entries.begin());
}

void DecodedImageCache::setBudget(std::size_t bytes)
{
    m_budget = bytes;
    trim();
}

void DecodedImageCache::erase(std::map<std::string, Entry>::iterator it)
{
    m_bytes -= it->second.bytes;
    CCImage* image = it->second.image;
    // The entry goes before the release, so the map never refers to a freed image.
    m_entries.erase(it);
    image->release();
}

} // namespace cocos2d
