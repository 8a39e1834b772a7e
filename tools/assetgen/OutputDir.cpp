/*
 * Each save writes the file under the directory first and then records its name, its pixel size
 * and a write count; byte and text files get 0×0. The record is a map guarded by a mutex, so saves
 * from several threads do not race on it. checkAgainstManifest compares that map with the manifest
 * in both directions.
 */
#include "OutputDir.h"

#include "ImageFiles.h"
#include "Manifest.h"

namespace assetgen {

void OutputDir::record(const std::string& name, int w, int h)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] makes an entry with count 0 on a name's first save. A repeated save overwrites
    // the size and raises the count, which the check reports.
    Written& entry = m_written[name];
    entry.w = w;
    entry.h = h;
    ++entry.count;
}

void OutputDir::savePng(const std::string& name, cairo_surface_t* surface)
{
    writePng(surface, pathOf(name));
    record(name, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

void OutputDir::saveJpeg(const std::string& name, cairo_surface_t* surface, int quality)
{
    writeJpeg(surface, pathOf(name), quality);
    record(name, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

void OutputDir::saveBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    writeFile(pathOf(name), bytes);
    record(name, 0, 0);
}

void OutputDir::saveText(const std::string& name, const std::string& text)
{
    writeFile(pathOf(name), text);
    record(name, 0, 0);
}

std::vector<std::string> OutputDir::checkAgainstManifest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> problems;
    for (const ManifestEntry& e : manifestEntries()) {
        auto it = m_written.find(e.name);
        if (it == m_written.end()) {
            problems.push_back("not written: " + e.name);
            continue;
        }
        // Only entries with a positive width are size-checked, so 0×0 entries pass at any size.
        // For example, a manifest size of 960x512 against a written 960x500 gives "wrong size: …
        // is 960x500, manifest says 960x512".
        if (e.width > 0 && (it->second.w != e.width || it->second.h != e.height))
            problems.push_back("wrong size: " + e.name + " is " + std::to_string(it->second.w) + "x" +
                               std::to_string(it->second.h) + ", manifest says " + std::to_string(e.width) + "x" +
                               std::to_string(e.height));
    }
    // The second pass, over what was written, finds names the manifest lacks and names saved more
    // than once; one name can give both. An empty result means the writes matched the manifest
    // exactly.
    for (const auto& [name, w] : m_written) {
        if (!findManifestEntry(name))
            problems.push_back("not in the manifest: " + name);
        if (w.count > 1)
            problems.push_back("written twice: " + name);
    }
    return problems;
}

} // namespace assetgen
