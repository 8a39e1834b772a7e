#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <vector>

#include "CCFileUtils.h"
#include "CCTime.h"
#include "CCUserDefault.h"
#include "EngineFixture.h"
#include "NotAFile.h"
#include "PlatformTestHelpers.h"

using namespace cocos2d;
namespace fs = std::filesystem;

namespace {

// A fresh engine whose store lives in the fixture's temporary data directory.
class CCUserDefaultTest : public EngineFixture {
protected:
    CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }
    std::string filePath() const { return dataDir() + "/UserDefault.xml"; }
    // Forgets the instance so the next use reads the file again.
    CCUserDefault* reloaded()
    {
        CCUserDefault::purgeSharedUserDefault();
        return store();
    }

    // The store is a link to a damaged file of that name in a folder of its own, which can be made
    // read-only: the link is set aside, and the next save writes a fresh store in its place.
    void expectLinkSetAsideWhenItsFileCannotBe(const std::string& name, bool readOnlyFolder)
    {
        CCTime::setFakeTime(1700000000);
        const std::string elsewhere = makeTempDir("ft-link-target-");
        const std::string target = elsewhere + "/" + name;
        ASSERT_TRUE(writeTextFile(target, "garbage <<<"));
        fs::create_symlink(target, filePath());
        if (readOnlyFolder)
            ASSERT_EQ(::chmod(elsewhere.c_str(), 0555), 0);

        LogCapture log;
        CCUserDefault* s = reloaded();
        const std::string aside = filePath() + ".damaged-1700000000";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("kept as \"" + aside + "\""), std::string::npos) << log.lines[0];
        ASSERT_TRUE(fs::is_symlink(aside));
        EXPECT_EQ(fs::read_symlink(aside), target);
        EXPECT_EQ(readTextFile(target), "garbage <<<");

        s->setIntegerForKey("money", 2100);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(filePath())));
        EXPECT_EQ(reloaded()->getIntegerForKey("money"), 2100);
        EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
        ::chmod(elsewhere.c_str(), 0755);
        removeTree(elsewhere);
    }
};

} // namespace

TEST_F(CCUserDefaultTest, EveryTypeSurvivesPurgeAndReload)
{
    EXPECT_EQ(filePath(), fs::path(CCUserDefault::getXMLFilePath()).lexically_normal().string());
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());

    store()->setIntegerForKey("money", -2147483647 - 1);
    store()->setBoolForKey("sound", true);
    store()->setBoolForKey("music", false);
    store()->setFloatForKey("scale", 0.1f);
    store()->setDoubleForKey("ratio", 0.1);
    store()->setStringForKey("lasttime", "1700000000");
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());

    CCUserDefault* again = reloaded();
    EXPECT_EQ(-2147483647 - 1, again->getIntegerForKey("money", 5));
    EXPECT_TRUE(again->getBoolForKey("sound", false));
    EXPECT_FALSE(again->getBoolForKey("music", true));
    EXPECT_EQ(0.1f, again->getFloatForKey("scale", 9.0f));
    EXPECT_EQ(0.1, again->getDoubleForKey("ratio", 9.0));
    EXPECT_EQ("1700000000", again->getStringForKey("lasttime", "x"));
}

TEST_F(CCUserDefaultTest, MissingAndUnreadableValuesGiveTheDefault)
{
    store()->setStringForKey("word", "abc");
    store()->setStringForKey("suffix", "12abc");
    store()->setStringForKey("yes", "yes");
    store()->setStringForKey("empty", "");
    CCUserDefault* s = reloaded();

    EXPECT_EQ(2000, s->getIntegerForKey("money", 2000));
    EXPECT_TRUE(s->getBoolForKey("never", true));
    EXPECT_EQ(1.5f, s->getFloatForKey("never", 1.5f));
    EXPECT_EQ("dflt", s->getStringForKey("never", "dflt"));
    EXPECT_EQ(0, s->getIntegerForKey("never"));

    for (const char* key : {"word", "suffix", "empty"})
        EXPECT_EQ(42, s->getIntegerForKey(key, 42)) << key;
    EXPECT_EQ(2.5, s->getDoubleForKey("word", 2.5));
    EXPECT_TRUE(s->getBoolForKey("yes", true));
    EXPECT_FALSE(s->getBoolForKey("yes", false));
    EXPECT_EQ("", s->getStringForKey("empty", "dflt")); // stored empty is not missing
}

// Coins edited to 99999999999 once read as the default 2000 and were saved back as such: the
// player's value was lost. A number is a number however large; only text that is none is not.
TEST_F(CCUserDefaultTest, OutOfRangeIntegerSaturatesInsteadOfReadingAsTheDefault)
{
    const struct {
        const char* text;
        bool number;
        int value;
    } cases[] = {
        {"99999999999", true, 2147483647},
        {"2147483648", true, 2147483647},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", true, -2147483647 - 1},
        {"-99999999999999999999999999", true, -2147483647 - 1},
        {"000000000000000000000042", true, 42},
        {" 5000\n", true, 5000},
        {"+7", true, 7},
        {"-0", true, 0},
        {"99999999999x", false, 0},
        {"1e3", false, 0},
        {"12.5", false, 0},
        {"+", false, 0},
        {"+-5", false, 0},
        {"--5", false, 0},
        {" ", false, 0},
        {"0x10", false, 0},
    };
    int n = 0;
    for (const auto& c : cases)
        store()->setStringForKey(("key" + std::to_string(n++)).c_str(), c.text);
    CCUserDefault* s = reloaded();
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(s->getIntegerForKey(("key" + std::to_string(n++)).c_str(), 31), c.number ? c.value : 31);
    }
}

// A store laid out again by a pretty-printer puts each value on a line of its own between its
// entry's tags. Integers read through the white space; booleans read as their default, so every
// chapter the player had opened was locked again. Both read the value inside it now.
TEST_F(CCUserDefaultTest, ValuesWithWhiteSpaceAroundThemReadAsTheValue)
{
    const struct {
        const char* text;
        bool readsFromDefaultFalse;
        bool readsFromDefaultTrue;
    } booleans[] = {
        {"\n        true\n    ", true, true},
        {"\n        false\n    ", false, false},
        {" \ttrue\r\n", true, true},
        {"false ", false, false},
        {"true", true, true},
        // No boolean inside: the default.
        {"\n    \n", false, true},
        {"tr ue", false, true},
        {" TRUE ", false, true},
        {" 1 ", false, true},
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n";
    for (size_t i = 0; i < std::size(booleans); ++i)
        xml += "    <entry key=\"flag" + std::to_string(i) + "\">" + booleans[i].text + "</entry>\n";
    xml += "    <entry key=\"money\">\n        5000\n    </entry>\n</userDefaultRoot>\n";
    ASSERT_TRUE(writeTextFile(filePath(), xml));
    CCUserDefault* s = reloaded();
    for (size_t i = 0; i < std::size(booleans); ++i) {
        SCOPED_TRACE(testing::PrintToString(std::string(booleans[i].text)));
        const std::string key = "flag" + std::to_string(i);
        EXPECT_EQ(s->getBoolForKey(key.c_str(), false), booleans[i].readsFromDefaultFalse);
        EXPECT_EQ(s->getBoolForKey(key.c_str(), true), booleans[i].readsFromDefaultTrue);
    }
    EXPECT_EQ(s->getIntegerForKey("money", 2000), 5000);
}

TEST_F(CCUserDefaultTest, ArbitraryKeysAndValuesRoundTripExactly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"level2_3", "true"},
        {"关羽", "张飞 赵云"},
        {"a&b<c>\"d'e", "]]> & <tag> \"q\" 'a'"},
        {" spaced key ", "  leading and trailing  "},
        {"blank", "   "},
        {"lines\nand\ttabs", "one\r\ntwo\nthree\r"},
        {"ctrl\x01", "bell\x07"},
        {"", "empty key"},
    };
    for (const auto& [key, value] : cases)
        store()->setStringForKey(key.c_str(), value);

    // The file is a plain document with one entry element per key.
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile(filePath().c_str()));
    ASSERT_STREQ("userDefaultRoot", doc.RootElement()->Name());
    int entries = 0;
    for (auto* e = doc.RootElement()->FirstChildElement("entry"); e; e = e->NextSiblingElement("entry"))
        ++entries;
    EXPECT_EQ(static_cast<int>(std::size(cases)), entries);

    CCUserDefault* s = reloaded();
    for (const auto& [key, value] : cases)
        EXPECT_EQ(value, s->getStringForKey(key.c_str(), "<missing>")) << "key [" << key << "]";
}

TEST_F(CCUserDefaultTest, ValueWithNulIsCutThereInMemoryAndOnDisk)
{
    store()->setStringForKey("k", std::string("ab\0cd", 5));
    EXPECT_EQ("ab", store()->getStringForKey("k"));
    EXPECT_EQ("ab", reloaded()->getStringForKey("k"));
}

TEST_F(CCUserDefaultTest, SettingTheStoredValueAgainSkipsTheWrite)
{
    store()->setIntegerForKey("money", 2100);
    ASSERT_TRUE(fs::remove(filePath()));
    store()->setIntegerForKey("money", 2100);
    EXPECT_FALSE(fs::exists(filePath()));
    store()->setIntegerForKey("money", 2200);
    EXPECT_TRUE(fs::exists(filePath()));
    EXPECT_EQ(2200, reloaded()->getIntegerForKey("money"));
}

TEST_F(CCUserDefaultTest, PurgeMakesTheNextUseReadTheFileAgain)
{
    store()->setIntegerForKey("level", 3);
    ASSERT_TRUE(writeTextFile(filePath(), "<userDefaultRoot><entry key=\"level\">7</entry></userDefaultRoot>"));
    EXPECT_EQ(3, store()->getIntegerForKey("level")); // the live instance keeps its memory
    EXPECT_EQ(7, reloaded()->getIntegerForKey("level"));
}

TEST_F(CCUserDefaultTest, DamagedFileIsKeptAsideLoggedAndDefaultsUsed)
{
    const std::string damagedContents[] = {
        "garbage <<< not xml",
        "",
        "<?xml version=\"1.0\"?><otherRoot><entry key=\"money\">5</entry></otherRoot>",
        "<userDefaultRoot><entry key=\"money\">5</entry>",
    };
    for (const std::string& contents : damagedContents) {
        removeTree(dataDir());
        CCFileUtils::sharedFileUtils()->getWritablePath();
        ASSERT_TRUE(writeTextFile(filePath(), contents));
        CCTime::setFakeTime(1700000000);

        LogCapture log;
        CCUserDefault* s = reloaded();
        EXPECT_EQ(2000, s->getIntegerForKey("money", 2000)) << contents;
        ASSERT_EQ(1u, log.lines.size()) << contents;
        EXPECT_NE(std::string::npos, log.lines[0].find(filePath())) << log.lines[0];

        const std::string aside = filePath() + ".damaged-1700000000";
        EXPECT_EQ(contents, readTextFile(aside));
        EXPECT_FALSE(fs::exists(filePath()));

        // New values go to a new file; the damaged copy is never touched again.
        s->setIntegerForKey("money", 2100);
        EXPECT_EQ(2100, reloaded()->getIntegerForKey("money"));
        EXPECT_EQ(contents, readTextFile(aside));
    }
}

TEST_F(CCUserDefaultTest, SecondDamagedFileInTheSameSecondDoesNotOverwriteTheFirst)
{
    CCTime::setFakeTime(1700000000);
    const std::string aside = filePath() + ".damaged-1700000000";
    ASSERT_TRUE(writeTextFile(filePath(), "first"));
    reloaded();
    ASSERT_TRUE(writeTextFile(filePath(), "second"));
    reloaded();
    EXPECT_EQ("first", readTextFile(aside));
    EXPECT_EQ("second", readTextFile(aside + "-1"));
}

TEST_F(CCUserDefaultTest, UnwritableDirectoryKeepsValuesInMemoryAndLogsOnce)
{
    // A regular file in the way fails the same way for root, who ignores permission bits.
    const std::string blocker = dataDir() + "/blocker";
    ASSERT_TRUE(writeTextFile(blocker, "x"));
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::sharedFileUtils()->setWritablePath(blocker + "/save");

    LogCapture log;
    CCUserDefault* s = store();
    s->setIntegerForKey("money", 1);
    s->setIntegerForKey("money", 2);
    s->setBoolForKey("sound", true);
    EXPECT_EQ(2, s->getIntegerForKey("money"));
    EXPECT_TRUE(s->getBoolForKey("sound"));
    EXPECT_EQ(1, log.countContaining("cannot save")) << ::testing::PrintToString(log.lines);
}

// A save that cannot reach the disk (here a file stands where its directory should be; a full disk
// fails the same step) is reported every time, keeps the values in memory, and the next set, even
// of an unchanged value, or a flush writes them all once the disk takes them again.
TEST_F(CCUserDefaultTest, FailedWriteIsReportedAndTriedAgainWholeByTheNextSetOrFlush)
{
    std::vector<std::pair<std::string, std::string>> failures;
    CCUserDefault::setSaveFailureHandler(
        [&failures](const std::string& path, const std::string& reason) { failures.emplace_back(path, reason); });
    CCUserDefault* s = store();
    s->setIntegerForKey("money", 1);
    EXPECT_FALSE(s->hasUnsavedValues());

    const std::string blocker = dataDir() + "/blocker";
    ASSERT_TRUE(writeTextFile(blocker, "x"));
    CCFileUtils::sharedFileUtils()->setWritablePath(blocker + "/save");
    const std::string blockedPath = CCUserDefault::getXMLFilePath();
    s->setIntegerForKey("money", 2);
    {
        CCUserDefault::Batch batch;
        s->setBoolForKey("level2", true);
        s->setBoolForKey("levelpass1_1", true);
    }
    ASSERT_EQ(failures.size(), 2u);
    for (const auto& [path, reason] : failures) {
        EXPECT_EQ(path, blockedPath);
        EXPECT_EQ(reason, "create the temporary file: Not a directory");
    }
    EXPECT_TRUE(s->hasUnsavedValues());
    EXPECT_EQ(s->lastSaveError(), failures.back().second);
    s->flush();
    EXPECT_EQ(failures.size(), 3u);

    // The same value again: nothing changed in memory, yet the save is tried.
    ASSERT_TRUE(fs::remove(blocker));
    s->setIntegerForKey("money", 2);
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_FALSE(s->hasUnsavedValues());
    EXPECT_EQ(s->lastSaveError(), "");
    CCUserDefault* again = reloaded();
    EXPECT_EQ(again->getIntegerForKey("money"), 2);
    EXPECT_TRUE(again->getBoolForKey("level2"));
    EXPECT_TRUE(again->getBoolForKey("levelpass1_1"));

    // A flush alone carries a failed save once the disk takes it.
    CCFileUtils::sharedFileUtils()->setWritablePath(dataDir() + "/blocker2/save");
    ASSERT_TRUE(writeTextFile(dataDir() + "/blocker2", "x"));
    again->setIntegerForKey("money", 3);
    EXPECT_EQ(failures.size(), 4u);
    CCFileUtils::sharedFileUtils()->setWritablePath(blocker + "/save");
    again->flush();
    EXPECT_FALSE(again->hasUnsavedValues());
    EXPECT_EQ(reloaded()->getIntegerForKey("money"), 3);
    EXPECT_EQ(failures.size(), 4u);
    CCUserDefault::setSaveFailureHandler(nullptr);
}

// A child process sets values as fast as it can and is killed with SIGKILL at random moments;
// after every kill the file must parse and hold a state the child really had.
TEST_F(CCUserDefaultTest, FileStaysConsistentWhenTheProcessIsKilledMidWrite)
{
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<long long> killAfterMicros(2000, 40000);
    const std::string padding(3000, 'p');
    long long lastCounter = 0;
    CCUserDefault::purgeSharedUserDefault();

    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(0, pipe(ready));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            CCUserDefault* s = store();
            const long long deadline = CCTime::monotonicMicros() + 5000000; // never outlive a stuck parent
            // Payload first: a kill between the two sets leaves the payload one ahead, which the
            // next child (starting after the stored counter) then simply writes again.
            for (int i = s->getIntegerForKey("counter") + 1; CCTime::monotonicMicros() < deadline; ++i) {
                s->setStringForKey("payload", padding + std::to_string(i));
                s->setIntegerForKey("counter", i);
                if (ready[1] >= 0) {
                    // The parent starts its kill timer only now: a synced write can take tens of
                    // milliseconds on a busy disk, and a kill before any write proves nothing.
                    const char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
            _exit(0);
        }
        close(ready[1]);
        char byte = 0;
        const ssize_t got = read(ready[0], &byte, 1);
        close(ready[0]);
        EXPECT_EQ(1, got) << "round " << round << ": the child ended before its first write";
        CCTime::sleepMicros(killAfterMicros(random));
        ASSERT_EQ(0, kill(child, SIGKILL));
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));

        if (!fs::exists(filePath()))
            continue; // killed before its first write
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile(filePath().c_str())) << "round " << round;
        ASSERT_STREQ("userDefaultRoot", doc.RootElement()->Name());

        LogCapture log;
        CCUserDefault* s = reloaded();
        EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
        const int counter = s->getIntegerForKey("counter", 0); // absent after the very first write
        const std::string payload = s->getStringForKey("payload");
        ASSERT_GE(counter, lastCounter) << "round " << round;
        ASSERT_EQ(0u, payload.rfind(padding, 0)) << "round " << round;
        const int payloadIndex = std::stoi(payload.substr(padding.size()));
        EXPECT_TRUE(payloadIndex == counter || payloadIndex == counter + 1)
            << "counter " << counter << " payload " << payloadIndex;
        lastCounter = counter;
        CCUserDefault::purgeSharedUserDefault();
    }
    EXPECT_GT(lastCounter, 0) << "the child never managed a single write";
    for (const auto& entry : fs::directory_iterator(dataDir()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("damaged")) << entry.path();
}

TEST_F(CCUserDefaultTest, BatchReachesTheDiskInOneWriteWhenTheOutermostBatchEnds)
{
    store()->setIntegerForKey("money", 1);
    const std::string before = readTextFile(filePath());
    {
        CCUserDefault::Batch outer;
        store()->setIntegerForKey("money", 2);
        store()->setIntegerForKey("diamond", 3);
        {
            CCUserDefault::Batch inner;
            store()->setBoolForKey("level1", true);
        }
        // Nothing reaches the disk before the outermost batch ends, but reads see the new values.
        EXPECT_EQ(readTextFile(filePath()), before);
        EXPECT_EQ(store()->getIntegerForKey("money", 0), 2);
    }
    CCUserDefault* again = reloaded();
    EXPECT_EQ(again->getIntegerForKey("money", 0), 2);
    EXPECT_EQ(again->getIntegerForKey("diamond", 0), 3);
    EXPECT_TRUE(again->getBoolForKey("level1", false));
}

TEST_F(CCUserDefaultTest, SymlinkedStoreIsWrittenThroughToItsTarget)
{
    // The save lives elsewhere (a synced folder, say) and the data directory only links to it.
    const std::string elsewhere = makeTempDir("ft-link-target-");
    const std::string target = elsewhere + "/saves.xml";
    fs::create_symlink(target, filePath());
    store()->setIntegerForKey("money", 5);
    store()->setIntegerForKey("money", 6);

    EXPECT_TRUE(fs::is_symlink(filePath()));
    EXPECT_EQ(reloaded()->getIntegerForKey("money", 0), 6);
    EXPECT_NE(readTextFile(target).find(">6<"), std::string::npos);
    // The temporary file went beside the target, and nothing was left behind in either place.
    for (const std::string& dir : {dataDir(), elsewhere})
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    removeTree(elsewhere);
}

TEST_F(CCUserDefaultTest, TemporaryFilesOfKilledWritesAreRemovedAtLoad)
{
    // pid 2^22 + 1 is above the kernel's pid limit, so no process runs under it.
    const std::string stale = filePath() + ".tmp-4194305";
    const std::string ours = filePath() + ".tmp-" + std::to_string(getpid());
    const std::string unrelated = dataDir() + "/UserDefault.xml.tmp-notapid";
    for (const std::string& path : {stale, ours, unrelated})
        writeTextFile(path, "<?xml");
    store();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(ours)) << "a running process may be writing it";
    EXPECT_TRUE(fs::exists(unrelated));
}

// A store far larger than any save play writes used to be read and parsed whole: 2 GiB took
// seconds and gigabytes at every start. It is now kept aside as damaged without being read.
TEST_F(CCUserDefaultTest, OversizedStoreIsKeptAsideUnreadAndDefaultsUsed)
{
    const std::string valid = "<?xml version=\"1.0\"?>\n<userDefaultRoot><entry key=\"money\">5</entry>"
                              "</userDefaultRoot>\n";
    struct Case {
        const char* what;
        long long size;
    };
    // Padded with NUL bytes, where the parser stops: without the limit both would load.
    const Case cases[] = {{"1 MiB and a byte", (1LL << 20) + 1}, {"2 GiB, sparse", 1LL << 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeTree(dataDir());
        CCFileUtils::sharedFileUtils()->getWritablePath();
        ASSERT_TRUE(writeTextFile(filePath(), valid));
        ASSERT_EQ(::truncate(filePath().c_str(), c.size), 0);
        CCTime::setFakeTime(1700000000);

        LogCapture log;
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        CCUserDefault* s = reloaded();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // The peak resident size (in KiB) did not grow by anything like the file's size.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
        EXPECT_EQ(s->getIntegerForKey("money", 2000), 2000);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is damaged (too large: " + std::to_string(c.size) + " bytes, at most 1 MiB)"),
                  std::string::npos)
            << log.lines[0];
        EXPECT_EQ(fs::file_size(filePath() + ".damaged-1700000000"), static_cast<uintmax_t>(c.size));

        // Play goes on into a new store.
        s->setIntegerForKey("money", 2100);
        EXPECT_EQ(reloaded()->getIntegerForKey("money"), 2100);
    }
}

// A directory, a named pipe or a link loop where the store should be: refused at once (a pipe
// used to hang the start for good), one log line, and nothing written over it this run.
TEST_F(CCUserDefaultTest, StoreThatIsNotAFileIsRefusedWithoutWaitingAndLeftAlone)
{
    for (NotAFile kind : kEveryNotAFile) {
        SCOPED_TRACE(notAFileName(kind));
        removeTree(dataDir());
        CCFileUtils::sharedFileUtils()->getWritablePath();
        ASSERT_TRUE(makeNotAFile(kind, filePath()));
        CCUserDefault::purgeSharedUserDefault();

        LogCapture log;
        CCUserDefault* s = nullptr;
        EXPECT_TRUE(returnsWithoutWaiting(filePath(), [&] { s = store(); }));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getIntegerForKey("money", 2000), 2000);
        s->setIntegerForKey("money", 2100);
        EXPECT_EQ(s->getIntegerForKey("money", 2000), 2100); // kept in memory
        ASSERT_EQ(log.countContaining("cannot read \"" + filePath() + "\": " + notAFileReason(kind)), 1)
            << ::testing::PrintToString(log.lines);

        struct stat info {};
        ASSERT_EQ(::lstat(filePath().c_str(), &info), 0);
        EXPECT_EQ(S_ISDIR(info.st_mode), kind == NotAFile::Directory);
        EXPECT_EQ(S_ISFIFO(info.st_mode), kind == NotAFile::NamedPipe);
        EXPECT_EQ(S_ISLNK(info.st_mode), kind == NotAFile::LinkLoop);
        CCUserDefault::purgeSharedUserDefault();
    }
}

// The parser compares each attribute with the ones before it in its element: a money entry with
// 100,000 attributes, under the size cap, took half a minute of CPU at every start. Markup the
// writer never makes (a second attribute, another attribute than an entry's key, more elements
// than any game holds) is damaged, and is kept aside without reaching the parser where it could
// stall it.
TEST_F(CCUserDefaultTest, MarkupTheWriterNeverMakesIsKeptAsideAsDamaged)
{
    std::string manyAttributes;
    for (int i = 0; i < 100000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"\"";
    std::string manyEntries;
    for (int i = 0; i < 5000; ++i)
        manyEntries += "<entry key=\"k" + std::to_string(i) + "\">1</entry>";
    const std::string deep = [] {
        std::string nested;
        for (int i = 0; i < 150; ++i)
            nested = "<entry key=\"money\">" + nested + "</entry>";
        return nested;
    }();
    const std::string root = "<userDefaultRoot>";
    const struct {
        const char* what;
        std::string xml;
        std::string problem;
    } cases[] = {
        {"100,000 attributes", root + "<entry key=\"money\"" + manyAttributes + ">5</entry></userDefaultRoot>",
         "(an element with more than one attribute)"},
        {"a second attribute", root + "<entry key=\"money\" type='int'>5</entry></userDefaultRoot>",
         "(an element with more than one attribute)"},
        {"attributes on a closing tag", root + "<entry key=\"money\">5</entry a=\"\" b=\"\"></userDefaultRoot>",
         "(an element with more than one attribute)"},
        {"another attribute than the key", root + "<entry name=\"money\">5</entry></userDefaultRoot>",
         "(unexpected attribute \"name\")"},
        {"an attribute on the root", "<userDefaultRoot v=\"2\"><entry key=\"money\">5</entry></userDefaultRoot>",
         "(unexpected attribute \"v\")"},
        {"an attribute inside an entry", root + "<entry key=\"money\">5<b key=\"x\"/></entry></userDefaultRoot>",
         "(unexpected attribute \"key\")"},
        {"5000 entries", root + manyEntries + "</userDefaultRoot>", "(more than 4096 elements)"},
        {"150 levels deep", root + deep + "</userDefaultRoot>", "(Error=XML_ELEMENT_DEPTH_EXCEEDED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeTree(dataDir());
        CCFileUtils::sharedFileUtils()->getWritablePath();
        ASSERT_LT(c.xml.size(), 1024u * 1024u);
        ASSERT_TRUE(writeTextFile(filePath(), c.xml));
        CCTime::setFakeTime(1700000000);

        LogCapture log;
        CCUserDefault* s = reloaded();
        EXPECT_EQ(s->getIntegerForKey("money", 2000), 2000);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining("is damaged " + c.problem), 1) << ::testing::PrintToString(log.lines);
        EXPECT_EQ(readTextFile(filePath() + ".damaged-1700000000"), c.xml);
    }
}

// The markup a person editing the store may leave stays readable: comments and a document type
// (with what looks like attributes in them), CDATA, quotes and '>' in the key, other elements,
// an entry without a key. And a store the game wrote with far more entries than play makes.
TEST_F(CCUserDefaultTest, EditedMarkupAndLargeStoresOfTheWriterStillLoad)
{
    ASSERT_TRUE(writeTextFile(filePath(), "<?xml version=\"1.0\"?>\n<!DOCTYPE userDefaultRoot>\n"
                                          "<!-- <entry key=\"a\" b=\"c\" d=\"e\"> -->\n<userDefaultRoot>\n"
                                          "  <entry key='money'>5</entry>\n"
                                          "  <entry key=\"note\"><![CDATA[a=\"1\" b='2' <c>]]></entry>\n"
                                          "  <entry key='q>\"'>x</entry>\n"
                                          "  <other/><entry>7</entry>\n"
                                          "</userDefaultRoot>\n"));
    LogCapture log;
    CCUserDefault* s = reloaded();
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(s->getIntegerForKey("money"), 5);
    EXPECT_EQ(s->getStringForKey("note"), "a=\"1\" b='2' <c>");
    EXPECT_EQ(s->getStringForKey("q>\""), "x");

    // The whole road won holds about 200 entries.
    {
        CCUserDefault::Batch batch;
        for (int i = 0; i < 4000; ++i)
            s->setIntegerForKey(("key" + std::to_string(i)).c_str(), i);
    }
    s = reloaded();
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(s->getIntegerForKey("key3999", -1), 3999);
    EXPECT_EQ(s->getIntegerForKey("money"), 5);
}

// A damaged store behind a link: the link used to be renamed and a new file written in its place,
// so later progress no longer went where the link pointed. The file it points to is set aside
// beside itself, the link stays, and the next save makes a new file where it points.
TEST_F(CCUserDefaultTest, DamagedStoreBehindALinkIsKeptAsideBesideItsFileAndTheLinkStays)
{
    const std::string elsewhere = makeTempDir("ft-link-target-");
    const std::string target = elsewhere + "/saves.xml";
    ASSERT_TRUE(writeTextFile(target, "garbage <<<"));
    fs::create_symlink(target, filePath());
    CCTime::setFakeTime(1700000000);

    LogCapture log;
    CCUserDefault* s = reloaded();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kept as \"" + target + ".damaged-1700000000\""), std::string::npos) << log.lines[0];
    EXPECT_EQ(readTextFile(target + ".damaged-1700000000"), "garbage <<<");
    EXPECT_TRUE(fs::is_symlink(filePath()));

    s->setIntegerForKey("money", 2100);
    ASSERT_TRUE(fs::is_symlink(filePath()));
    EXPECT_EQ(fs::read_symlink(filePath()), target);
    EXPECT_EQ(reloaded()->getIntegerForKey("money"), 2100);
    EXPECT_NE(readTextFile(target).find(">2100<"), std::string::npos);
    // Nothing else is left in the data directory.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dataDir()))
        files += entry.path() == filePath() ? 1 : 100;
    EXPECT_EQ(files, 1);
    removeTree(elsewhere);
}

// A damaged store behind a link whose file cannot be moved aside (its folder is not the player's to
// write) used to stay unwritable for the run, so nothing the player did was saved. The link itself
// goes aside then, and the next save writes a fresh store in the data directory; the damaged file
// stays where it was. A file name with no room left for the ".damaged-<seconds>" ending cannot be
// moved by anyone; a read-only folder stops every user but root.
TEST_F(CCUserDefaultTest, DamagedStoreBehindALinkWhoseFileCannotBeMovedSetsTheLinkAside)
{
    expectLinkSetAsideWhenItsFileCannotBe(std::string(250, 's'), false);
}

TEST_F(CCUserDefaultTest, DamagedStoreBehindALinkIntoAReadOnlyFolderSetsTheLinkAside)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "run as root, which renames in a read-only folder anyway";
    expectLinkSetAsideWhenItsFileCannotBe("saves.xml", true);
}

// A save used to leave the store 0644 whatever mode the player gave it; the new file takes the old
// one's mode, the mode of the file a link points to for a link.
TEST_F(CCUserDefaultTest, SaveKeepsTheStoresMode)
{
    const std::string elsewhere = makeTempDir("ft-link-target-");
    const std::string linked = elsewhere + "/saves.xml";
    const struct {
        const char* what;
        mode_t mode;
        bool throughLink;
    } cases[] = {
        {"0600", 0600, false}, {"0444", 0444, false}, {"0640", 0640, false}, {"0600 behind a link", 0600, true}};
    int money = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeTree(dataDir());
        CCFileUtils::sharedFileUtils()->getWritablePath();
        if (c.throughLink)
            fs::create_symlink(linked, filePath());
        store()->setIntegerForKey("money", ++money);
        const std::string file = c.throughLink ? linked : filePath();
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);

        reloaded()->setIntegerForKey("money", ++money);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(fs::is_symlink(filePath()), c.throughLink);
        EXPECT_EQ(reloaded()->getIntegerForKey("money"), money);
    }
    removeTree(elsewhere);
}
