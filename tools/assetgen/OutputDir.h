#pragma once
#include <cairo.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

// The Resources directory being written: every art module saves through it, so that the run can
// check at the end that it wrote exactly the manifest, with the sizes the manifest states.
class OutputDir final {
public:
    explicit OutputDir(std::string dir) : m_dir(std::move(dir)) {}

    const std::string& dir() const { return m_dir; }
    std::string pathOf(const std::string& name) const { return m_dir + "/" + name; }

    void savePng(const std::string& name, cairo_surface_t* surface);
    void saveJpeg(const std::string& name, cairo_surface_t* surface, int quality);
    void saveBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    void saveText(const std::string& name, const std::string& text);

    // Problems found against the manifest: missing files, unlisted files, wrong sizes.
    std::vector<std::string> checkAgainstManifest() const;

private:
    void record(const std::string& name, int w, int h);

    std::string m_dir;
    mutable std::mutex m_mutex;
    struct Written {
        int w = 0, h = 0;
        int count = 0;
    };
    std::map<std::string, Written> m_written;
};

} // namespace assetgen
