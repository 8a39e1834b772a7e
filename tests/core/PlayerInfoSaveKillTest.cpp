// A save killed at any moment must leave the store wholly before or wholly after it: the process
// forks a child that saves in a loop, kills it with SIGKILL at random moments, and reads the file
// it left.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "EngineFixture.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

// A persisted integer. Levels, VIP and stat levels load only within their ranges, so they carry a
// round as 1 + round % 10; every other field carries the round itself.
struct Field {
    int32_t* value;
    bool bounded;
    int32_t forRound(int32_t round) const { return bounded ? 1 + round % 10 : round; }
};

// Every persisted integer in the order a save writes them.
std::vector<Field> fieldsInSaveOrder(PlayerInfo* p)
{
    std::vector<Field> fields = {{&p->money, false},         {&p->diamond, false},     {&p->level, true},
                                 {&p->exp, false},           {&p->actionValue, false}, {&p->vip, true},
                                 {&p->buyActionTime, false}, {&p->exchangeTime, false}};
    for (int i = 0; i < kPlayerCount; ++i) {
        fields.push_back({&p->playerLevel[i], true});
        fields.push_back({&p->playerExp[i], false});
        for (int32_t* stat : {p->playerAttack, p->playerDouble, p->playerDefence, p->playerHp, p->playerSkill1,
                              p->playerSkill2, p->playerSkill3})
            fields.push_back({&stat[i], true});
        for (int32_t* counter : {p->playerUsed, p->playerDead, p->playerKill})
            fields.push_back({&counter[i], false});
    }
    return fields;
}

// The child: every round sets every field to the round's value, saves, and reports the round.
[[noreturn]] void saveForever(int reportFd, int32_t firstRound)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    std::vector<Field> fields = fieldsInSaveOrder(p);
    for (int32_t round = firstRound;; ++round) {
        for (const Field& field : fields)
            *field.value = field.forRound(round);
        p->save();
        if (write(reportFd, &round, sizeof round) != sizeof round)
            _exit(1);
    }
}

bool anyDamagedFileIn(const std::string& dir)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find("damaged") != std::string::npos)
            return true;
    return false;
}

} // namespace

// A fresh data directory; the PlayerInfo the test loads is forgotten afterwards. A kill tests the
// order of the write steps, not the disk, so the store lives on a memory file system when there
// is one: its syncs cost nothing and hundreds of kills fit in a few seconds.
class PlayerInfoSaveKillTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        std::string pattern = "/dev/shm/ft-kill-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && mkdtemp(pattern.data()))
            m_dir = pattern;
        else
            m_dir = dataDir();
        CCFileUtils::sharedFileUtils()->setWritablePath(m_dir);
    }
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        EngineFixture::TearDown();
        if (m_dir != dataDir())
            removeTree(m_dir);
    }
    const std::string& storeDir() const { return m_dir; }

private:
    std::string m_dir;
};

TEST_F(PlayerInfoSaveKillTest, SaveKilledAtAnyMomentLeavesAllOldOrAllNewValuesNeverAMix)
{
    // One save is one small write, so kills are cheap: enough of them to land inside many saves
    // while the test stays at a few seconds.
    constexpr int kAttempts = 200;
    PlayerInfo::resetForTests();
    std::mt19937 random(20240601);
    std::uniform_int_distribution<long long> delayMicros(0, 400);
    int32_t nextRound = 1;
    int insideASave = 0;
    int newerThanReported = 0;

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        // The child starts from what the store holds now, like a new run of the game.
        PlayerInfo::resetForTests();
        CCUserDefault::purgeSharedUserDefault();
        PlayerInfo::getInstance();

        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            saveForever(reports[1], nextRound);
        }
        close(reports[1]);

        // Let at least one save finish, then kill the child at a random moment of a later one.
        int32_t lastReported = -1;
        ASSERT_EQ(read(reports[0], &lastReported, sizeof lastReported), (ssize_t)sizeof lastReported);
        CCTime::sleepMicros(delayMicros(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        int32_t round;
        while (read(reports[0], &round, sizeof round) == (ssize_t)sizeof round)
            lastReported = round;
        close(reports[0]);
        const std::string childTemp = storeDir() + "/UserDefault.xml.tmp-" + std::to_string(child);
        if (std::filesystem::exists(childTemp))
            ++insideASave;

        // Read back as the next run would.
        PlayerInfo::resetForTests();
        CCUserDefault::purgeSharedUserDefault();
        PlayerInfo* p = PlayerInfo::getInstance();
        ASSERT_TRUE(CCUserDefault::isXMLFileExist());
        EXPECT_FALSE(anyDamagedFileIn(storeDir()));
        // The next run also clears what the killed write left behind.
        EXPECT_FALSE(std::filesystem::exists(childTemp));

        // The save it was killed in is there completely or not at all: every field holds the
        // last reported round, or every field the next one (killed after the rename, before the
        // report).
        const std::vector<Field> fields = fieldsInSaveOrder(p);
        const int32_t seen = *fields[0].value;
        ASSERT_TRUE(seen == lastReported || seen == lastReported + 1) << seen << " after " << lastReported;
        for (size_t k = 0; k < fields.size(); ++k)
            ASSERT_EQ(*fields[k].value, fields[k].forRound(seen)) << "field " << k << " mixes two saves";
        if (seen != lastReported)
            ++newerThanReported;
        nextRound = lastReported + 2;
    }
    // Not asserted (timing decides it), but shown, so a run that never caught a save midway is visible.
    RecordProperty("killsInsideASave", insideASave);
    std::printf("kills: %d, inside a save (temporary file left): %d, after the rename: %d\n", kAttempts, insideASave,
                newerThanReported);
}
