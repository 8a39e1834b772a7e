#pragma once
#include <string>
#include <vector>

namespace assetgen {

// One resource file the game asks for; images carry the pixel size the game's layout relies on
// (0 × 0 where the generator chooses it, as for the animation atlases).
struct ManifestEntry {
    std::string name;
    int width = 0;
    int height = 0;
};

// A printf-style file name the game formats at run time, with every name it can produce.
struct NamePattern {
    std::string pattern;
    std::vector<std::string> expansions;
};

// The 25 animation base names in actor type order (type 1 is element 0).
const std::vector<std::string>& animationNames();

// The sound effects the game plays, by file name.
const std::vector<std::string>& soundEffectNames();

// Every file the generator writes into Resources/, each name once.
const std::vector<ManifestEntry>& manifestEntries();

// The run-time name patterns the game uses, with their expansions (all of them in the manifest).
const std::vector<NamePattern>& manifestPatterns();

// The manifest entry for a name, or null.
const ManifestEntry* findManifestEntry(const std::string& name);

// True when a literal from the game's code names a manifest file, either exactly or as a printf
// pattern ("%d", "%u", "%i" for numbers, "%s" for text) that produces at least one manifest name.
bool manifestCovers(const std::string& literal);

// Band images per level: the highest image number the band asks for (images 0 to it exist).
int lastBandImage(int level);

// Foreground items per level (item1 .. itemN); 0 when the level has none.
int foregroundItemCount(int level);

} // namespace assetgen
