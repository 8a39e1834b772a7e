/*
 * Tests GameSave's flags and records against the CCUserDefault store. On a fresh store nothing is
 * set. Each mark reads back under its own key, also after a restart. The sound and music toggles
 * flip and persist, and the top record is read straight from the store. restart() purges the
 * shared store so the next access reads its file again.
 */
#include "GameSave.h"

#include <functional>

#include "EngineFixture.h"

using namespace cocos2d;

namespace {

// A fresh store per test; restart() reads it again from its file as a new run would.
class GameSaveTest : public EngineFixture {
protected:
    // A new run: the store read again from its file.
    static void restart() { CCUserDefault::purgeSharedUserDefault(); }
    // Reads the raw key with default false, so a missing key counts as unset; this checks the key
    // name apart from GameSave's own query.
    static bool storedTrue(const char* key) { return CCUserDefault::sharedUserDefault()->getBoolForKey(key, false); }
};

} // namespace

TEST_F(GameSaveTest, FreshInstallHasNothingOpenPassedMutedOrRated)
{
    for (int level = 1; level <= 8; ++level) {
        EXPECT_FALSE(GameSave::isLevelOpen(level)) << level;
        for (int sub = 1; sub <= 10; ++sub) {
            EXPECT_FALSE(GameSave::isSubLevelOpen(level, sub));
            EXPECT_FALSE(GameSave::isSubLevelPassed(level, sub));
            // With no key stored, the record reads as 0.
            EXPECT_EQ(GameSave::getTopRecord(level, sub), 0);
        }
    }
    EXPECT_FALSE(GameSave::isSoundMuted());
    EXPECT_FALSE(GameSave::isMusicMuted());
    EXPECT_FALSE(GameSave::isRated());
}

TEST_F(GameSaveTest, EachMarkLandsUnderItsKeyAndSurvivesARestart)
{
    const struct {
        std::function<void()> mark;
        std::function<bool()> query;
        const char* key;
    } cases[] = {
        {[] { GameSave::openLevel(2); }, [] { return GameSave::isLevelOpen(2); }, "level2"},
        {[] { GameSave::openSubLevel(2, 4); }, [] { return GameSave::isSubLevelOpen(2, 4); }, "level2_4"},
        {[] { GameSave::passSubLevel(2, 3); }, [] { return GameSave::isSubLevelPassed(2, 3); }, "levelpass2_3"},
        {[] { GameSave::passSubLevel(2, 10); }, [] { return GameSave::isSubLevelPassed(2, 10); }, "levelpass2_10"},
        {[] { GameSave::openLevel(8); }, [] { return GameSave::isLevelOpen(8); }, "level8"},
        {[] { GameSave::setRated(); }, [] { return GameSave::isRated(); }, "rate"},
    };
    // Each case is closed before its mark, open after it, still open after a repeat mark and a
    // restart, and stored true under its key, e.g. passSubLevel(2, 10) under "levelpass2_10".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(c.query());
        c.mark();
        EXPECT_TRUE(c.query());
        // A second win marks nothing new and closes nothing.
        c.mark();
        restart();
        EXPECT_TRUE(c.query());
        EXPECT_TRUE(storedTrue(c.key));
    }
    // Neighbours stay closed: the marks are per level and sub-level.
    EXPECT_FALSE(GameSave::isSubLevelOpen(2, 3));
    // The cases above opened (2,4) and passed (2,3), so these show that opening and passing are
    // separate keys.
    EXPECT_FALSE(GameSave::isSubLevelPassed(2, 4));
    EXPECT_FALSE(GameSave::isLevelOpen(3));
}

TEST_F(GameSaveTest, TogglesInvertAndAreStoredAtOnce)
{
    const struct {
        const char* key;
        void (*toggle)();
        bool (*muted)();
    } switches[] = {{"sound", GameSave::toggleSound, GameSave::isSoundMuted},
                    {"music", GameSave::toggleMusic, GameSave::isMusicMuted}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        // The first toggle mutes from the fresh default; the restart between the two toggles shows
        // each flip is written at once.
        s.toggle();
        restart();
        EXPECT_TRUE(s.muted());
        EXPECT_TRUE(storedTrue(s.key));
        s.toggle();
        restart();
        EXPECT_FALSE(s.muted());
    }
}

TEST_F(GameSaveTest, TopRecordReadsWhatTheStoreHolds)
{
    CCUserDefault::sharedUserDefault()->setIntegerForKey("top3_7", 1234);
    EXPECT_EQ(GameSave::getTopRecord(3, 7), 1234);
    // Reading 0 for (7, 3) shows the key is built from level then sub-level, not the other way
    // round.
    EXPECT_EQ(GameSave::getTopRecord(7, 3), 0);
}
