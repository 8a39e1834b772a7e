#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes a cairo ARGB32 surface as an 8-bit RGBA PNG with no time or text chunks, so the same
// picture always gives the same bytes. Throws std::runtime_error on failure.
void writePng(cairo_surface_t* surface, const std::string& path);
// Writes the surface as a baseline JPEG (alpha dropped over black).
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);
// Writes bytes to a file. Throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);

} // namespace assetgen
