// A save killed at any moment must leave a store that reads back whole: the process forks a child
// that saves in a loop, kills it with SIGKILL at random moments, and reads the file it left.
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

// Every persisted integer in the order a save writes them.
std::vector<int32_t*> fieldsInSaveOrder(PlayerInfo* p)
{
    std::vector<int32_t*> fields = {&p->money, &p->diamond, &p->level, &p->exp, &p->actionValue, &p->vip,
                                    &p->buyActionTime, &p->exchangeTime};
    for (int i = 0; i < kPlayerCount; ++i)
        for (int32_t* array : {p->playerLevel, p->playerExp, p->playerAttack, p->playerDouble, p->playerDefence,
                               p->playerHp, p->playerSkill1, p->playerSkill2, p->playerSkill3, p->playerUsed,
                               p->playerDead, p->playerKill})
            fields.push_back(&array[i]);
    return fields;
}

// The child: every round sets every field to the round number, saves, and reports the round.
[[noreturn]] void saveForever(int reportFd, int32_t firstRound)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    std::vector<int32_t*> fields = fieldsInSaveOrder(p);
    for (int32_t round = firstRound;; ++round) {
        for (int32_t* field : fields)
            *field = round;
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

// A fresh data directory; the PlayerInfo the test loads is forgotten afterwards.
class PlayerInfoSaveKillTest : public EngineFixture {
protected:
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(PlayerInfoSaveKillTest, SaveKilledAtAnyMomentLeavesAWholeStore)
{
    // Enough kills to land in the short windows where a non-atomic write would show; each attempt
    // costs one full save of fsynced writes, so the count keeps the test to a few seconds.
    constexpr int kAttempts = 12;
    PlayerInfo::resetForTests();
    std::mt19937 random(20240601);
    std::uniform_int_distribution<long long> delayMicros(0, 30000);
    int32_t nextRound = 1;
    int torn = 0;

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

        // Read back as the next run would.
        PlayerInfo::resetForTests();
        CCUserDefault::purgeSharedUserDefault();
        PlayerInfo* p = PlayerInfo::getInstance();
        ASSERT_TRUE(CCUserDefault::isXMLFileExist());
        EXPECT_FALSE(anyDamagedFileIn(dataDir()));

        // Every save the child finished is there in full; the one it was killed in is there up to
        // some key, in save order, and not beyond.
        const std::vector<int32_t*> fields = fieldsInSaveOrder(p);
        size_t newer = 0;
        while (newer < fields.size() && *fields[newer] == lastReported + 1)
            ++newer;
        for (size_t k = newer; k < fields.size(); ++k)
            ASSERT_EQ(*fields[k], lastReported) << "field " << k << " after " << newer << " newer ones";
        if (newer > 0 && newer < fields.size())
            ++torn;
        nextRound = lastReported + 2;
    }
    // Not asserted (timing decides it), but shown, so a run that never caught a save midway is visible.
    RecordProperty("killsInsideASave", torn);
    std::printf("kills that landed inside a save: %d of %d\n", torn, kAttempts);
}
