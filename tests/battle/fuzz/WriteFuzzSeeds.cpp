// Writes the seed corpus of the animation reader's fuzz target into the directory given as the
// only argument: the smallest real file, and a richer one with boxes, flags, empty and negative
// counts and several actions.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes the value as two big-endian bytes, keeping only its low 16 bits. For example, 300 gives
// 0x01 0x2C, and -1 gives 0xFF 0xFF.
void put(std::vector<unsigned char>& out, int value)
{
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    out.push_back(static_cast<unsigned char>(value & 0xFF));
}

bool write(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // fclose runs even after a short write, and the file counts as written only if both the write
    // and the close succeed.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Writes a count of 3 followed by three groups of five values. Then comes a count of 4 followed by
// four records. In each record a count of parts (0 for the third record) is followed by four
// values per part, then optional groups of four values led by a count of 1, -1 or 0, then two raw
// bytes. The trailing counts and values follow.
std::vector<unsigned char> richFile()
{
    std::vector<unsigned char> out;
    put(out, 3);
    for (int m = 0; m < 3; ++m) {
        put(out, m);
        put(out, 20 * m);
        put(out, 4);
        put(out, 18);
        put(out, 30);
    }
    put(out, 4);
    for (int f = 0; f < 4; ++f) {
        put(out, f == 2 ? 0 : 2);
        if (f != 2)
            for (int p = 0; p < 2; ++p) {
                put(out, (f + p) % 3);
                put(out, -9 + p);
                put(out, -30);
                put(out, (f * 5 + p) & 31);
            }
        put(out, f == 3 ? -1 : 1);
        if (f != 3) {
            put(out, -8);
            put(out, 0);
            put(out, 16);
            put(out, 40);
        }
        put(out, f % 2);
        if (f % 2) {
            put(out, 6);
            put(out, 10);
            put(out, 20);
            put(out, 12);
        }
        out.push_back(0xAB);
        out.push_back(0xCD);
    }
    put(out, 3);
    out.push_back(0xEF);
    put(out, 4);
    for (int f = 0; f < 4; ++f)
        put(out, f);
    put(out, 0);
    put(out, 2);
    put(out, 3);
    put(out, 1);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 is for a wrong argument count and 1 is for a failed write, so a script can tell
    // the two apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<unsigned char> example = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,
                                                0x00, 0x20, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xF0,
                                                0xFF, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00};
    if (!write(dir + "/example.dat", example) || !write(dir + "/rich.dat", richFile())) {
        std::fprintf(stderr, "cannot write the seeds into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
