#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {

class CCImage;

// Decoded images by file, kept after their textures go so that the next screen or battle showing
// them makes its texture without reading and decoding the file again. It holds at most a budget of
// pixel bytes, images still used by a texture included; beyond it the images no texture uses go,
// least recently used first. An image whose file has changed since it was decoded is not reused.
class DecodedImageCache final {
public:
    // What identifies the file's content cheaply: a rewritten file changes either.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        bool operator==(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    };
    // Size and modification time of the file, or false when there is no regular file there.
    static bool stampOf(const std::string& path, FileStamp& stamp);

    DecodedImageCache() = default;
    DecodedImageCache(const DecodedImageCache&) = delete;
    DecodedImageCache& operator=(const DecodedImageCache&) = delete;
    ~DecodedImageCache() { clear(); }

    // The image decoded from the file with this stamp, or null; the cache keeps its reference.
    CCImage* find(const std::string& path, const FileStamp& stamp);
    // Keeps the image (one reference of its own) and trims to the budget.
    void insert(const std::string& path, const FileStamp& stamp, CCImage* image);
    // Lets go of the least recently used images no texture uses until the cache is within budget.
    void trim();
    // Lets go of every image no texture uses.
    void dropUnused();
    void clear();

    void setBudget(std::size_t bytes);
    std::size_t budget() const { return m_budget; }
    // Pixel bytes of every kept image, in use or not.
    std::size_t bytes() const { return m_bytes; }
    // Pixel bytes of the images no texture uses: the memory the cache adds.
    std::size_t unusedBytes() const;
    std::size_t imageCount() const { return m_entries.size(); }
    std::uint64_t hits() const { return m_hits; }

private:
    struct Entry {
        CCImage* image = nullptr;
        FileStamp stamp;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    void erase(std::map<std::string, Entry>::iterator it);

    std::map<std::string, Entry> m_entries;
    std::size_t m_budget = 0;
    std::size_t m_bytes = 0;
    std::uint64_t m_clock = 0;
    std::uint64_t m_hits = 0;
};

} // namespace cocos2d
