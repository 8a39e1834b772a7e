/*
 * Reads the binary animation format the asset tests check, and gives them geometry helpers.
 * AnimationFile::load reads a whole file and hands it to parse. parse walks the bytes with a
 * Reader cursor: first a module list, then frames made of parts plus body and attack boxes, then
 * actions that list frame indices. Every number is a big-endian signed 16-bit value, and any read
 * past the end makes parse fail with a short error. boxesOverlap tests hits between two placed box
 * lists, and pngSize reads an atlas's pixel size from its header.
 */
#include "AnimationFile.h"

#include <fstream>
#include <iterator>

namespace {

// A forward-only cursor that keeps a reference, so the byte vector must outlive it. Each read
// checks bounds first and leaves the position unchanged when it fails.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : m_b(b) {}
    bool i16(int& v)
    {
        if (m_pos + 2 > m_b.size())
            return false;
        // Reads the high byte first, then treats the result as signed: bytes FF F0 give 0xFFF0,
        // which reads as -16.
        v = static_cast<int16_t>(static_cast<uint16_t>(m_b[m_pos] << 8 | m_b[m_pos + 1]));
        m_pos += 2;
        return true;
    }
    bool skip(size_t n)
    {
        if (m_pos + n > m_b.size())
            return false;
        m_pos += n;
        return true;
    }
    bool boxes(std::vector<AnimBox>& out)
    {
        // A negative count makes the loop run zero times, so no boxes are read; the counts in
        // parse behave the same way.
        int n = 0;
        if (!i16(n))
            return false;
        for (int i = 0; i < n; ++i) {
            AnimBox b;
            if (!i16(b.x) || !i16(b.y) || !i16(b.w) || !i16(b.h))
                return false;
            out.push_back(b);
        }
        return true;
    }

private:
    const std::vector<uint8_t>& m_b;
    size_t m_pos = 0;
};

} // namespace

// Clears the object first, so a second parse on the same object, as the reader test does, starts
// empty. On failure the lists keep whatever was read before the error.
bool AnimationFile::parse(const std::vector<uint8_t>& bytes, std::string& error)
{
    *this = AnimationFile{};
    Reader r(bytes);
    int count = 0;
    if (!r.i16(count)) {
        error = "no module count";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // The module id is read only to step past it; modules are indexed by their position.
        int id = 0;
        AnimBox m;
        if (!r.i16(id) || !r.i16(m.x) || !r.i16(m.y) || !r.i16(m.w) || !r.i16(m.h)) {
            error = "short module list";
            return false;
        }
        modules.push_back(m);
    }
    if (!r.i16(count)) {
        error = "no frame count";
        return false;
    }
    for (int f = 0; f < count; ++f) {
        AnimFrame frame;
        int parts = 0;
        if (!r.i16(parts)) {
            error = "short frame";
            return false;
        }
        for (int p = 0; p < parts; ++p) {
            AnimPart part;
            if (!r.i16(part.module) || !r.i16(part.dx) || !r.i16(part.dy) || !r.i16(part.flags)) {
                error = "short part";
                return false;
            }
            frame.parts.push_back(part);
        }
        // Two bytes after each frame's boxes are skipped unread.
        if (!r.boxes(frame.body) || !r.boxes(frame.attack) || !r.skip(2)) {
            error = "short boxes";
            return false;
        }
        frames.push_back(frame);
    }
    // One byte after the action count is skipped, so the action lists start at an odd offset.
    if (!r.i16(count) || !r.skip(1)) {
        error = "no action count";
        return false;
    }
    for (int a = 0; a < count; ++a) {
        int n = 0;
        if (!r.i16(n)) {
            error = "short action list";
            return false;
        }
        std::vector<int> list;
        for (int i = 0; i < n; ++i) {
            int f = 0;
            if (!r.i16(f)) {
                error = "short action";
                return false;
            }
            list.push_back(f);
        }
        actions.push_back(list);
    }
    return true;
}

std::vector<uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AnimationFile::load(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes = readFileBytes(path);
    // An empty file is reported as unreadable, just like a missing one.
    if (bytes.empty()) {
        error = "cannot read " + path;
        return false;
    }
    return parse(bytes, error);
}

bool boxesOverlap(const std::vector<AnimBox>& a, float ax, float ay, const std::vector<AnimBox>& b, float bx, float by)
{
    for (const AnimBox& p : a)
        for (const AnimBox& q : b) {
            float pcx = ax + p.x + p.w / 2.0f, pcy = ay + p.y + p.h / 2.0f;
            float qcx = bx + q.x + q.w / 2.0f, qcy = by + q.y + q.h / 2.0f;
            float dx = pcx - qcx, dy = pcy - qcy;
            // Boxes overlap when, on both axes, the distance between centres is below half the sum
            // of their sizes, compared squared. Two 10-wide boxes with centres 9 apart overlap (81
            // < 100); at 10 apart they only touch and do not.
            if (dx * dx < (p.w + q.w) * (p.w + q.w) / 4.0f && dy * dy < (p.h + q.h) * (p.h + q.h) / 4.0f)
                return true;
        }
    return false;
}

bool pngSize(const std::string& path, int& w, int& h)
{
    std::ifstream in(path, std::ios::binary);
    uint8_t head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i])
            return false;
    // The 8-byte signature is followed by the IHDR chunk's length and type, so the width sits at
    // bytes 16 to 19 and the height at 20 to 23, both big-endian.
    w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    return true;
}
