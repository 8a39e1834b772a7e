/*
 * Parses a frame-animation file in one pass through a bounds-checked Reader. The file holds a
 * module count and five-value module records, then for each frame its parts, body boxes and attack
 * boxes (each a count followed by four-value records) and two closing bytes. Then come an action
 * count, one extra byte, and each action's length and frame list. After reading, every part's
 * module index and every action's frame index is checked against the lists. Any truncation or bad
 * index clears all the lists and reports a single message through error.
 */
#include "PPAnimationData.h"

#include <cstdio>

namespace {

// Bounded cursor over the file: every read first checks that the bytes are there, and a failed
// read records what was being read and where, so a bad file is reported precisely.
class Reader final {
public:
    Reader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    bool readShort(int16_t* out, const char* what)
    {
        // m_pos > m_size is tested first so that the subtraction cannot wrap, and comparing
        // against the remaining bytes means m_pos is never added to.
        if (m_pos > m_size || m_size - m_pos < 2)
            return fail(what, 2);
        *out = PPAnimationData::readShort(m_data, &m_pos);
        return true;
    }

    bool skip(std::size_t bytes, const char* what)
    {
        if (m_pos > m_size || m_size - m_pos < bytes)
            return fail(what, bytes);
        m_pos += bytes;
        return true;
    }

    // Reads count records of `width` values each into out; a count below 1 is an empty list.
    bool readRecords(int16_t count, int width, std::vector<int16_t>* out, const char* what)
    {
        out->clear();
        if (count <= 0)
            return true;
        // With count 3 and width 4 this is 24 bytes. count is at most 32767, so the product fits.
        const std::size_t bytes = static_cast<std::size_t>(count) * width * 2;
        // Check the whole run before reserving, so a huge count in a short file allocates nothing.
        if (m_pos > m_size || m_size - m_pos < bytes)
            return fail(what, bytes);
        out->reserve(static_cast<std::size_t>(count) * width);
        // The whole run was checked above, so these reads need no check of their own.
        for (int i = 0; i < count * width; ++i)
            out->push_back(PPAnimationData::readShort(m_data, &m_pos));
        return true;
    }

    std::size_t position() const { return m_pos; }
    const std::string& error() const { return m_error; }

private:
    bool fail(const char* what, std::size_t wanted)
    {
        char text[160];
        // A longer message is cut to the 159 characters that the buffer holds.
        std::snprintf(text, sizeof text, "truncated: %s needs %zu byte(s) at offset %zu but the file has %zu", what,
                      wanted, m_pos, m_size);
        m_error = text;
        return false;
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Formats up to three ints into a short message. Callers pass zeros for arguments that the format
// does not use.
std::string describe(const char* format, int a, int b, int c)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

int16_t PPAnimationData::readShort(const unsigned char* data, std::size_t* position)
{
    // High byte first: the bytes 0xFF 0xFE give 0xFFFE, which the cast through uint16_t turns into
    // -2.
    const unsigned value = (static_cast<unsigned>(data[*position]) << 8) | data[*position + 1];
    *position += 2;
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

void PPAnimationData::clear()
{
    modules.clear();
    frameParts.clear();
    bodyBoxes.clear();
    attackBoxes.clear();
    actions.clear();
}

bool PPAnimationData::parse(const unsigned char* data, std::size_t size, std::string* error)
{
    clear();
    std::string problem;
    // A null buffer is treated as size 0, so the first read fails as truncated.
    Reader in(data, data ? size : 0);
    // The lambda lets each failed read return early, and in keeps the error for the message below.
    bool ok = [&]() {
        int16_t moduleCountRead = 0;
        if (!in.readShort(&moduleCountRead, "the module count"))
            return false;
        if (!in.readRecords(moduleCountRead, 5, &modules, "the module records"))
            return false;

        int16_t frameCountRead = 0;
        if (!in.readShort(&frameCountRead, "the frame count"))
            return false;
        // A negative or zero frame count reads no frames and still succeeds, giving an empty list.
        // The same holds for actions.
        for (int f = 0; f < frameCountRead; ++f) {
            int16_t count = 0;
            std::vector<int16_t> parts, body, attack;
            if (!in.readShort(&count, "a frame's part count") || !in.readRecords(count, 4, &parts, "a frame's parts"))
                return false;
            if (!in.readShort(&count, "a frame's body box count") ||
                !in.readRecords(count, 4, &body, "a frame's body boxes"))
                return false;
            if (!in.readShort(&count, "a frame's attack box count") ||
                !in.readRecords(count, 4, &attack, "a frame's attack boxes"))
                return false;
            // The closing bytes are skipped without being read, but they must be present for the
            // frame to count.
            if (!in.skip(2, "the two bytes closing a frame"))
                return false;
            // A frame is pushed only after it has been read in full. This keeps frameParts,
            // bodyBoxes and attackBoxes the same length, so index f is the same frame in each.
            frameParts.push_back(std::move(parts));
            bodyBoxes.push_back(std::move(body));
            attackBoxes.push_back(std::move(attack));
        }

        int16_t actionCountRead = 0;
        if (!in.readShort(&actionCountRead, "the action count"))
            return false;
        // A single byte follows the action count, not two as after a frame.
        if (!in.skip(1, "the byte after the action count"))
            return false;
        for (int a = 0; a < actionCountRead; ++a) {
            int16_t length = 0;
            std::vector<int16_t> entries;
            if (!in.readShort(&length, "an action's length") ||
                !in.readRecords(length, 1, &entries, "an action's frames"))
                return false;
            actions.push_back(std::move(entries));
        }
        return true;
    }();
    if (!ok)
        problem = in.error();

    // A part naming a module that is not there, or an action naming a missing frame, would read
    // outside the lists when drawn: the file is inconsistent and is refused as a whole.
    for (std::size_t f = 0; ok && f < frameParts.size(); ++f) {
        for (std::size_t p = 0; p + 3 < frameParts[f].size(); p += 4) {
            const int module = frameParts[f][p];
            // moduleCount() is modules.size() / 5, so with 3 modules the valid indices are 0 to 2.
            if (module < 0 || module >= moduleCount()) {
                problem =
                    describe("frame %d part %d uses module %d", static_cast<int>(f), static_cast<int>(p / 4), module) +
                    describe(", but the file has %d module(s)", moduleCount(), 0, 0);
                ok = false;
                // break only leaves this frame, but ok going false also ends the outer loop and
                // skips the action check, so only the first problem is reported.
                break;
            }
        }
    }
    for (std::size_t a = 0; ok && a < actions.size(); ++a) {
        for (std::size_t s = 0; s < actions[a].size(); ++s) {
            const int frame = actions[a][s];
            if (frame < 0 || frame >= frameCount()) {
                problem =
                    describe("action %d step %d plays frame %d", static_cast<int>(a), static_cast<int>(s), frame) +
                    describe(", but the file has %d frame(s)", frameCount(), 0, 0);
                ok = false;
                break;
            }
        }
    }

    // clear() empties whatever was read before the failure, so a caller never sees a half-loaded
    // file.
    if (!ok) {
        clear();
        if (error)
            *error = problem;
        return false;
    }
    if (error)
        error->clear();
    return true;
}
