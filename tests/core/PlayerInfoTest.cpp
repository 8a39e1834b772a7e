#include "PlayerInfo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace cocos2d;

namespace {

constexpr long kStartTime = 1700000000;
const char* const kAbsent = "<absent>";

// Each test starts from a fresh data directory, a fresh PlayerInfo and a clock it controls.
class PlayerInfoTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        PlayerInfo::resetForTests();
        CCTime::setFakeTime(kStartTime);
    }

    void TearDown() override
    {
        PlayerInfo::resetForTests();
        EngineFixture::TearDown();
    }

    // What a new run of the game sees: the store read again from its file, a new PlayerInfo.
    static PlayerInfo* restart()
    {
        PlayerInfo::resetForTests();
        CCUserDefault::purgeSharedUserDefault();
        return PlayerInfo::getInstance();
    }

    static std::string stored(const char* key)
    {
        return CCUserDefault::sharedUserDefault()->getStringForKey(key, kAbsent);
    }
    static bool isStored(const char* key) { return stored(key) != kAbsent; }
};

std::string heroKey(const char* format, int hero)
{
    char key[32];
    snprintf(key, sizeof key, format, hero);
    return key;
}

const char* const kHeroKeyFormats[] = {"playerlevel%d",   "playerexp%d",  "playerattack%d", "playerdouble%d",
                                       "playerdefence%d", "playerhp%d",   "playerskill1%d", "playerskill2%d",
                                       "playerskill3%d",  "playerused%d", "playerdead%d",   "playerkill%d"};

// Every persisted integer, with its key, in the order a save writes them.
std::vector<std::pair<std::string, int32_t*>> persistedIntegers(PlayerInfo* p)
{
    std::vector<std::pair<std::string, int32_t*>> fields = {{"money", &p->money},
                                                            {"diamond", &p->diamond},
                                                            {"level", &p->level},
                                                            {"exp", &p->exp},
                                                            {"actionvalue", &p->actionValue},
                                                            {"vip", &p->vip},
                                                            {"buyactiontime", &p->buyActionTime},
                                                            {"exchangetime", &p->exchangeTime}};
    int32_t* arrays[] = {p->playerLevel,   p->playerExp,  p->playerAttack, p->playerDouble,
                         p->playerDefence, p->playerHp,   p->playerSkill1, p->playerSkill2,
                         p->playerSkill3,  p->playerUsed, p->playerDead,   p->playerKill};
    for (int i = 0; i < kPlayerCount; ++i)
        for (int f = 0; f < 12; ++f)
            fields.push_back({heroKey(kHeroKeyFormats[f], i), &arrays[f][i]});
    return fields;
}

} // namespace

// ---- State, load and save ----

TEST_F(PlayerInfoTest, FirstRunStartsFromTheDefaults)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    EXPECT_EQ(p->money, 2000);
    EXPECT_EQ(p->diamond, 20);
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(p->exp, 0);
    EXPECT_EQ(p->actionValue, 200);
    EXPECT_EQ(p->vip, 0);
    EXPECT_EQ(p->buyActionTime, 0);
    EXPECT_EQ(p->exchangeTime, 0);
    EXPECT_EQ(p->lastTime, std::to_string(kStartTime));

    const int levels[] = {1, 5, 10, 15, 20};
    const int stats[] = {1, 3, 6, 8, 11};
    for (int i = 0; i < kPlayerCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->playerLevel[i], levels[i]);
        EXPECT_EQ(p->playerExp[i], 0);
        for (int32_t* stat : {p->playerAttack, p->playerDouble, p->playerDefence, p->playerHp, p->playerSkill1,
                              p->playerSkill2, p->playerSkill3})
            EXPECT_EQ(stat[i], stats[i]);
        EXPECT_EQ(p->playerUsed[i] + p->playerDead[i] + p->playerKill[i], 0);
    }
}

TEST_F(PlayerInfoTest, SaveWithoutChangesWritesNoKey)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->save();
    // Changed and changed back: equal to what was loaded, so not written either.
    p->money = 5;
    p->playerKill[3] = 7;
    p->money = 2000;
    p->playerKill[3] = 0;
    p->save();
    for (const auto& [key, field] : persistedIntegers(p))
        EXPECT_FALSE(isStored(key.c_str())) << key;
    EXPECT_FALSE(isStored("lasttime"));
}

TEST_F(PlayerInfoTest, EveryFieldSurvivesARestartUnderItsOwnKey)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    auto fields = persistedIntegers(p);
    // A distinct value per key, each one play can reach: levels up to 100, VIP up to 10, stat
    // levels up to their hero's level.
    std::vector<int32_t> values = {1000, 1001, 99, 1003, 1004, 7, 1006, 1007};
    for (int i = 0; i < kPlayerCount; ++i) {
        values.push_back(90 + i);
        values.push_back(2000 + i);
        for (int stat = 0; stat < 7; ++stat)
            values.push_back(20 + 10 * stat + i);
        for (int counter = 0; counter < 3; ++counter)
            values.push_back(3000 + 100 * counter + i);
    }
    ASSERT_EQ(values.size(), fields.size());
    for (size_t n = 0; n < fields.size(); ++n)
        *fields[n].second = values[n];
    p->save();

    for (size_t n = 0; n < fields.size(); ++n)
        EXPECT_EQ(stored(fields[n].first.c_str()), std::to_string(values[n])) << fields[n].first;

    PlayerInfo* again = restart();
    auto reloaded = persistedIntegers(again);
    for (size_t n = 0; n < reloaded.size(); ++n)
        EXPECT_EQ(*reloaded[n].second, values[n]) << reloaded[n].first;
}

// An edited or damaged save: each stored value is brought into the range play can reach, and a
// value that is there is never replaced by the default (coins of 99999999999 used to load as
// 2000 and were saved back as 2020). The next save writes the value as it was loaded, also where
// the text stood for it without being its own form: a number beyond 32 bits, which reads as the
// nearest end, used to stay in the file as typed for good.
TEST_F(PlayerInfoTest, EditedSaveValuesAreClampedToWhatPlayCanReach)
{
    const int32_t most = 2147483647;
    const struct {
        const char* key;
        const char* stored;
        int32_t loaded;
    } cases[] = {
        // Currencies and counters: 0 to the int32 maximum.
        {"money", "99999999999", most},
        {"money", "-5", 0},
        {"money", "123456", 123456},
        {"money", " 5000\n", 5000},
        {"diamond", "-1", 0},
        {"diamond", "2147483647", most},
        {"diamond", "1e400", 20}, // no whole number: the default
        {"exp", "-20", 0},
        {"exp", "+0042", 42},
        {"actionvalue", "-100", 0},
        {"actionvalue", "5000", 5000}, // above the cap is reachable (level-ups, purchases)
        {"buyactiontime", "-3", 0},
        {"exchangetime", "99999999999", most},
        {"playerexp1", "-1", 0},
        {"playerused2", "-7", 0},
        {"playerdead3", "-2147483648", 0},
        {"playerkill0", "9223372036854775808", most},
        {"playerkill4", "99999999999", most},
        // Team and hero levels: the level table, 1 to 100.
        {"level", "0", 1},
        {"level", "101", 100},
        {"level", "100", 100},
        {"playerlevel0", "-4", 1},
        {"playerlevel3", "70000", 100},
        // VIP: the cap table, 0 to 10.
        {"vip", "11", 10},
        {"vip", "-1", 0},
        {"vip", "ten", 0},
        // Stat levels: 1 up to the hero level (1 for hero 0, 20 for hero 4 at the defaults).
        {"playerattack0", "70000", 1},
        {"playerskill10", "70000", 1},
        {"playerdouble4", "21", 20},
        {"playerdefence4", "20", 20},
        {"playerhp2", "0", 1},
        {"playerskill23", "-9", 1},
        {"playerskill31", "99999999999", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        CCUserDefault::sharedUserDefault()->setStringForKey(c.key, c.stored);
        PlayerInfo* p = restart();
        int found = 0;
        for (const auto& [key, field] : persistedIntegers(p)) {
            if (key == c.key) {
                EXPECT_EQ(*field, c.loaded);
                ++found;
            }
        }
        EXPECT_EQ(found, 1);
        // The save after the load writes what was loaded: a value moved into range is not left
        // in the file to be read differently later.
        p->save();
        CCUserDefault::purgeSharedUserDefault();
        EXPECT_EQ(stored(c.key), std::to_string(c.loaded));
        CCUserDefault::sharedUserDefault()->setStringForKey(c.key, "");
    }
}

// A stat stored far beyond its hero level loads at the hero level; left in the file, it used to
// come back higher after every level-up, without the upgrade being paid.
TEST_F(PlayerInfoTest, StatClampedOnLoadDoesNotRiseWithLaterLevelUps)
{
    CCUserDefault::sharedUserDefault()->setIntegerForKey("playerattack0", 70000);
    PlayerInfo* p = restart();
    ASSERT_EQ(p->playerLevel[0], 1);
    EXPECT_EQ(p->playerAttack[0], 1);
    for (int levelUp = 0; levelUp < 3; ++levelUp) {
        p->addPlayerExp(0, LevelExp[p->playerLevel[0] - 1]);
        p->save();
        p = restart();
    }
    EXPECT_EQ(p->playerLevel[0], 4);
    EXPECT_EQ(p->playerAttack[0], 1);
    EXPECT_EQ(stored("playerattack0"), "1");
}

TEST_F(PlayerInfoTest, StatLevelsFollowAStoredHeroLevelOnLoad)
{
    // A stored hero level bounds the stats read with it, stored or default alike.
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setIntegerForKey("playerlevel4", 3);
    store->setIntegerForKey("playerlevel2", 60);
    store->setIntegerForKey("playerattack2", 60);
    store->setIntegerForKey("playerhp2", 61);
    PlayerInfo* p = restart();
    EXPECT_EQ(p->playerLevel[4], 3);
    EXPECT_EQ(p->playerAttack[4], 3);
    EXPECT_EQ(p->playerSkill3[4], 3);
    EXPECT_EQ(p->playerAttack[2], 60);
    EXPECT_EQ(p->playerHp[2], 60);
    EXPECT_EQ(p->playerDefence[2], 6);
}

TEST_F(PlayerInfoTest, SavedValueIsNotWrittenAgainUntilItChanges)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->money = 3000;
    p->save();
    // Someone else's write to the key shows whether the next save touches it.
    CCUserDefault::sharedUserDefault()->setIntegerForKey("money", 42);
    p->save();
    EXPECT_EQ(stored("money"), "42");
    p->money = 3001;
    p->save();
    EXPECT_EQ(stored("money"), "3001");
}

TEST_F(PlayerInfoTest, PurchaseAndExchangeCountersCarryIntoTheNextRun)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    EXPECT_EQ(p->exchangeMoney(), "兑换铜钱成功\n增加1000个铜板");
    p->exchangeMoney();
    p->buyActionValue();
    p->buyActionValue();
    p->save();
    EXPECT_EQ(stored("exchangetime"), "2");
    EXPECT_EQ(stored("buyactiontime"), "2");

    PlayerInfo* again = restart();
    EXPECT_EQ(again->exchangeTime, 2);
    EXPECT_EQ(again->buyActionTime, 2);
    EXPECT_EQ(again->diamond, 20 - 2 - 3 - 2 - 3);
    EXPECT_EQ(again->money, 4000);
    EXPECT_EQ(again->actionValue, 300);
}

TEST_F(PlayerInfoTest, StatDefaultsIgnoreTheStoredHeroLevel)
{
    CCUserDefault::sharedUserDefault()->setIntegerForKey("playerlevel0", 30);
    PlayerInfo* p = PlayerInfo::getInstance();
    EXPECT_EQ(p->playerLevel[0], 30);
    EXPECT_EQ(p->playerAttack[0], 1);
    EXPECT_EQ(p->playerSkill3[0], 1);
}

// ---- Stats and power ----

TEST_F(PlayerInfoTest, EffectiveStatsAndPower)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    // Hero 4 at its defaults: (2 x 11 + 20) / 3.
    for (int v : {p->getAttack(4), p->getDouble(4), p->getDefence(4), p->getHp(4), p->getSkill1(4), p->getSkill2(4),
                  p->getSkill3(4)})
        EXPECT_EQ(v, 14);
    EXPECT_EQ(p->getPlayerPower(4), 20 + 7 * 11);

    // Team level 1: only hero 0 (1 + 7 x 1) counts.
    EXPECT_EQ(p->getTeamPower(), 8);
    // Team level 20: 97 + 71/2 + 52/4 + 26/8 + 8/16.
    p->level = 20;
    EXPECT_EQ(p->getTeamPower(), 148);
    // Sorting puts the strongest first whatever its index.
    p->level = 5;
    p->playerLevel[1] = 99;
    EXPECT_EQ(p->getTeamPower(), (99 + 21) + 8 / 2);
}

// ---- Prices ----

TEST_F(PlayerInfoTest, PricesByCostType)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->playerLevel[0] = 5;
    p->playerAttack[0] = 9;
    p->playerDouble[0] = 10;
    p->playerSkill3[0] = 11;
    p->exchangeTime = 0;
    p->buyActionTime = 1;
    const struct {
        int costType;
        int coins;
        int ingots;
    } cases[] = {
        {0, 0, 0}, {1, 200, 0}, {2, 740, 0}, {3, 910, 2}, {4, 100, 0}, {8, 1100, 3}, {9, 0, 2}, {10, 0, 3}, {11, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costType);
        EXPECT_EQ(p->getMoneyCost(c.costType, 0), c.coins);
        EXPECT_EQ(p->getDiamondCost(c.costType, 0), c.ingots);
    }
}

TEST_F(PlayerInfoTest, TrainingPriceFollowsTheHeroLevelAndStopsAtTheTableEnd)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    const struct {
        int heroLevel;
        int price;
    } cases[] = {{1, 200},
                 {9, 200},
                 {10, 400},
                 {19, 400},
                 {55, 2000},
                 {99, 10000},
                 {100, 20000},
                 {109, 20000},
                 // Levels only a damaged store holds still price from the table's last entry.
                 {110, 20000},
                 {5000, 20000},
                 {-3, 200}};
    for (const auto& c : cases) {
        p->playerLevel[2] = c.heroLevel;
        EXPECT_EQ(p->getMoneyCost(1, 2), c.price) << c.heroLevel;
    }
}

TEST_F(PlayerInfoTest, PurchasePriceRisesByOneUpToTwenty)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->diamond = 10000;
    p->actionValue = 0;
    for (int n = 1; n <= 21; ++n) {
        const int before = p->diamond;
        EXPECT_EQ(p->buyActionValue(), "购买行动值成功\n增加50点行动值");
        EXPECT_EQ(before - p->diamond, n < 19 ? n + 1 : 20) << "purchase " << n;
        EXPECT_EQ(p->actionValue, 50 * n);

        const int coinsBefore = p->money;
        const int ingotsBefore = p->diamond;
        p->exchangeMoney();
        EXPECT_EQ(ingotsBefore - p->diamond, n < 19 ? n + 1 : 20) << "exchange " << n;
        EXPECT_EQ(p->money - coinsBefore, 1000);
    }
}

TEST_F(PlayerInfoTest, RefusedPurchaseAndExchangeChangeNothing)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->diamond = 1;
    EXPECT_EQ(p->buyActionValue(), "购买行动值所需的元宝不够");
    EXPECT_EQ(p->exchangeMoney(), "兑换铜钱所需的元宝不够");
    EXPECT_EQ(p->diamond, 1);
    EXPECT_EQ(p->money, 2000);
    EXPECT_EQ(p->actionValue, 200);
    EXPECT_EQ(p->buyActionTime + p->exchangeTime, 0);
}

TEST_F(PlayerInfoTest, VipLevelSetsCapAndPurchaseEvenWhenStoredOutOfRange)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    const struct {
        int vip;
        int cap;
    } cases[] = {{0, 200}, {5, 300}, {10, 400}, {11, 400}, {1000000, 400}, {-1, 200}, {-2147483647 - 1, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        p->vip = c.vip;
        p->diamond = 100;
        p->buyActionTime = 0;
        p->actionValue = 0;
        EXPECT_EQ(p->actionValueLimit(), c.cap);
        p->buyActionValue();
        EXPECT_EQ(p->actionValue, c.cap / 4);
    }
}

// ---- Spending and gains ----

TEST_F(PlayerInfoTest, UsingExactlyTheActionValueHeldLeavesZero)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    EXPECT_EQ(p->useActionValue(201), "行动值不够");
    EXPECT_EQ(p->actionValue, 200);
    EXPECT_EQ(p->useActionValue(200), "");
    EXPECT_EQ(p->actionValue, 0);
}

TEST_F(PlayerInfoTest, CountersAndIngotGain)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->addMoney(-500);
    EXPECT_EQ(p->money, 1500);
    EXPECT_EQ(p->addDiamond(10), "您的元宝增加了10个");
    EXPECT_EQ(p->diamond, 30);
    p->addUsed(2);
    p->addDead(2);
    p->addKill(2, 17);
    EXPECT_EQ(p->playerUsed[2], 1);
    EXPECT_EQ(p->playerDead[2], 1);
    EXPECT_EQ(p->playerKill[2], 17);
}

TEST_F(PlayerInfoTest, TeamExperienceGainsAtMostOneLevelPerCall)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    EXPECT_EQ(p->addExp(9), "您的队伍增加了9点经验");
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(p->addExp(1), "您的队伍增加了1点经验\n等级提升到了2级\n行动值增加了50点");
    EXPECT_EQ(p->level, 2);
    EXPECT_EQ(p->exp, 0);
    EXPECT_EQ(p->actionValue, 250);

    // Twice the threshold of level 2 (20): one level, the rest kept.
    p->addExp(40);
    EXPECT_EQ(p->level, 3);
    EXPECT_EQ(p->exp, 20);
}

TEST_F(PlayerInfoTest, HeroExperienceKeepsTheExcessAndIgnoresTheTeamLevel)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    // Hero 1 at level 5 (threshold 50), team at level 1.
    EXPECT_EQ(p->addPlayerExp(1, 49), "张飞增加了49点经验");
    EXPECT_EQ(p->addPlayerExp(1, 31), "张飞增加了31点经验\n等级提升到了6级");
    EXPECT_EQ(p->playerLevel[1], 6);
    EXPECT_EQ(p->playerExp[1], 30);
}

TEST_F(PlayerInfoTest, TeamAndHeroesNeverLevelPastTheLastLevel)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->level = 99;
    p->exp = 0;
    EXPECT_EQ(p->addExp(100000), "您的队伍增加了100000点经验\n等级提升到了100级\n行动值增加了50点");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(p->addExp(1000000), "您的队伍增加了1000000点经验");
    EXPECT_EQ(p->level, 100);

    p->playerLevel[0] = 100;
    EXPECT_EQ(p->addPlayerExp(0, 500), "关羽增加了500点经验");
    EXPECT_EQ(p->playerLevel[0], 100);

    // A level a damaged store holds beyond the table gains nothing either, and reads nothing past it.
    p->level = 250;
    p->addExp(5);
    EXPECT_EQ(p->level, 250);
}

TEST_F(PlayerInfoTest, TrainingChecksTeamLevelThenCoins)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->money = 0;
    // Hero 0 (level 1) at the team level 1: refused before the coins are looked at.
    EXPECT_EQ(p->trainPlayerExp(0), "武将等级不能超过队伍等级");
    p->level = 10;
    EXPECT_EQ(p->trainPlayerExp(0), "提升经验所需的金币不够");
    EXPECT_EQ(p->playerLevel[0], 1);
    EXPECT_EQ(p->playerExp[0], 0);
}

TEST_F(PlayerInfoTest, TrainingGainAndLevelUp)
{
    const struct {
        int heroLevel;
        int price;
        int gain;
        const char* text;
    } cases[] = {
        // Threshold 50: 100 experience levels up and the excess is dropped.
        {5, 200, 100, "赵云增加了100点经验\n等级提升到了6级"},
        // Threshold 600: a tenth is 60, raised to 100.
        {30, 800, 100, "赵云增加了100点经验"},
        // Threshold 2500: a tenth is 250.
        {60, 4000, 250, "赵云增加了250点经验"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroLevel);
        PlayerInfo* p = PlayerInfo::getInstance();
        p->level = 80;
        p->money = 100000;
        p->playerLevel[2] = c.heroLevel;
        p->playerExp[2] = 0;
        EXPECT_EQ(p->trainPlayerExp(2), c.text);
        EXPECT_EQ(100000 - p->money, c.price);
        const bool leveled = p->playerLevel[2] == c.heroLevel + 1;
        EXPECT_EQ(p->playerExp[2], leveled ? 0 : c.gain);
    }
}

TEST_F(PlayerInfoTest, HeroAtTheLastLevelCannotTrainEvenUnderAWildTeamLevel)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->money = 1000000;
    p->level = 100;
    p->playerLevel[0] = 99;
    p->playerExp[0] = 0;
    EXPECT_EQ(p->trainPlayerExp(0), "关羽增加了10000点经验");
    p->playerExp[0] = 99999;
    EXPECT_EQ(p->trainPlayerExp(0), "关羽增加了10000点经验\n等级提升到了100级");
    EXPECT_EQ(p->trainPlayerExp(0), "武将等级不能超过队伍等级");

    p->level = 500;
    const int coins = p->money;
    EXPECT_EQ(p->trainPlayerExp(0), "武将等级不能超过队伍等级");
    EXPECT_EQ(p->money, coins);
    EXPECT_EQ(p->playerLevel[0], 100);
}

// ---- Upgrades ----

// One stat upgrade: the operation, the stat it raises and the stat's name in its messages.
struct UpgradeCase {
    std::string (PlayerInfo::*upgrade)(int);
    int32_t* (*stat)(PlayerInfo*);
    const char* name;
};

// Runs the same price and limit checks over each of the seven stat upgrades.
class PlayerUpgradeTest : public PlayerInfoTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(PlayerUpgradeTest, ChecksCoinsThenIngotsThenLimit)
{
    const UpgradeCase& c = GetParam();
    PlayerInfo* p = PlayerInfo::getInstance();
    int32_t* stat = c.stat(p);
    const std::string name = c.name;
    auto upgrade = [&] { return (p->*c.upgrade)(3); };

    // Hero 3 (黄忠) at level 15. From stat level 9: 740 coins, no ingots.
    stat[3] = 9;
    p->money = 739;
    p->diamond = 0;
    EXPECT_EQ(upgrade(), "提升" + name + "所需的金币不够");
    p->money = 740;
    EXPECT_EQ(upgrade(), "黄忠的" + name + "等级提升了");
    EXPECT_EQ(stat[3], 10);
    EXPECT_EQ(p->money, 0);

    // From 10: 910 coins and 2 ingots.
    p->money = 910;
    p->diamond = 1;
    EXPECT_EQ(upgrade(), "提升" + name + "所需的元宝不够");
    p->diamond = 2;
    EXPECT_EQ(upgrade(), "黄忠的" + name + "等级提升了");
    EXPECT_EQ(stat[3], 11);
    EXPECT_EQ(p->money + p->diamond, 0);

    // At the hero level the limit speaks only once the price is there.
    stat[3] = 15;
    EXPECT_EQ(upgrade(), "提升" + name + "所需的金币不够");
    p->money = 100000;
    p->diamond = 100;
    EXPECT_EQ(upgrade(), name + "等级不能超过武将等级");
    EXPECT_EQ(stat[3], 15);
    EXPECT_EQ(p->money, 100000);
    EXPECT_EQ(p->diamond, 100);
}

INSTANTIATE_TEST_SUITE_P(
    AllStats, PlayerUpgradeTest,
    ::testing::Values(UpgradeCase{&PlayerInfo::upgradeAttack, [](PlayerInfo* p) { return p->playerAttack; }, "攻击"},
                      UpgradeCase{&PlayerInfo::upgradeDouble, [](PlayerInfo* p) { return p->playerDouble; }, "暴击"},
                      UpgradeCase{&PlayerInfo::upgradeDefence, [](PlayerInfo* p) { return p->playerDefence; }, "防御"},
                      UpgradeCase{&PlayerInfo::upgradeHp, [](PlayerInfo* p) { return p->playerHp; }, "体力"},
                      UpgradeCase{&PlayerInfo::upgradeSkill1, [](PlayerInfo* p) { return p->playerSkill1; }, "技能1"},
                      UpgradeCase{&PlayerInfo::upgradeSkill2, [](PlayerInfo* p) { return p->playerSkill2; }, "技能2"},
                      UpgradeCase{&PlayerInfo::upgradeSkill3, [](PlayerInfo* p) { return p->playerSkill3; }, "技能3"}));

// ---- Action-value regeneration ----

TEST_F(PlayerInfoTest, RegenerationCountsWholeStepsOfTwoMinutes)
{
    const struct {
        long elapsed;
        int gained;
        int returned;
    } cases[] = {{119, 0, 1}, {120, 1, 0}, {250, 2, 0}, {-3600, 0, 3720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        PlayerInfo* p = PlayerInfo::getInstance();
        p->actionValue = 100;
        p->lastTime = std::to_string(kStartTime);
        CCTime::setFakeTime(kStartTime + c.elapsed);
        EXPECT_EQ(p->recoverActionValue(), c.returned);
        EXPECT_EQ(p->actionValue, 100 + c.gained);
        // A credit moves the clock to now, dropping the seconds beyond the last whole step.
        EXPECT_EQ(p->lastTime, std::to_string(c.gained ? kStartTime + c.elapsed : kStartTime));
    }
}

TEST_F(PlayerInfoTest, RegenerationWritesTheClockForTheNextRun)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->useActionValue(10);
    CCTime::setFakeTime(kStartTime + 250);
    p->recoverActionValue();
    EXPECT_EQ(stored("lasttime"), std::to_string(kStartTime + 250));
    EXPECT_EQ(stored("actionvalue"), "192");

    // The credited value is written with the clock that paid for it, so the next run keeps both.
    PlayerInfo* again = restart();
    EXPECT_EQ(again->lastTime, std::to_string(kStartTime + 250));
    EXPECT_EQ(again->actionValue, 192);
}

TEST_F(PlayerInfoTest, TimeSpentFullCountsOnceTheValueDrops)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    CCTime::setFakeTime(kStartTime + 3 * 3600);
    EXPECT_EQ(p->recoverActionValue(), 0);
    EXPECT_EQ(p->lastTime, std::to_string(kStartTime));
    EXPECT_FALSE(isStored("lasttime"));

    p->useActionValue(10);
    EXPECT_EQ(p->recoverActionValue(), 0);
    EXPECT_EQ(p->actionValue, 200);
    EXPECT_EQ(p->lastTime, std::to_string(kStartTime + 3 * 3600));
}

TEST_F(PlayerInfoTest, UpdateMovesTheClockEvenWhenFull)
{
    PlayerInfo* p = PlayerInfo::getInstance();
    p->actionValue = 260; // above the cap after a level-up: never lowered
    CCTime::setFakeTime(kStartTime + 3 * 3600);
    p->updateActionValue();
    EXPECT_EQ(p->actionValue, 260);
    EXPECT_EQ(p->lastTime, std::to_string(kStartTime + 3 * 3600));

    // The time spent full is forgotten: a spend now waits for a fresh step.
    p->actionValue = 150;
    CCTime::setFakeTime(kStartTime + 3 * 3600 + 119);
    p->updateActionValue();
    EXPECT_EQ(p->actionValue, 150);
    CCTime::setFakeTime(kStartTime + 3 * 3600 + 121);
    p->updateActionValue();
    EXPECT_EQ(p->actionValue, 151);
}

TEST_F(PlayerInfoTest, NegativeStoredActionValueStillFillsToTheCap)
{
    // Only a damaged store holds a value below zero; regeneration still adds every whole step
    // and stops at the cap, through either entry.
    const struct {
        long elapsed;
        int expected;
    } cases[] = {{3 * 3600, -100 + 90}, {10 * 3600, 200}, {400L * 24 * 3600, 200}};
    for (bool perFrame : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.elapsed) + (perFrame ? " recover" : " update"));
            PlayerInfo* p = PlayerInfo::getInstance();
            p->actionValue = -100;
            p->lastTime = std::to_string(kStartTime);
            CCTime::setFakeTime(kStartTime + c.elapsed);
            if (perFrame)
                EXPECT_EQ(p->recoverActionValue(), 0);
            else
                p->updateActionValue();
            EXPECT_EQ(p->actionValue, c.expected);
        }
    }
}

TEST_F(PlayerInfoTest, UnreadableStoredClockRefillsOnceInsteadOfAWildValue)
{
    const char* texts[] = {"", "12ab", "-5", " 1700000000", "99999999999999999999999999"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PlayerInfo::parseTime(text), 0);
        CCUserDefault::sharedUserDefault()->setStringForKey("lasttime", text);
        PlayerInfo* p = restart();
        p->actionValue = 3;
        EXPECT_EQ(p->recoverActionValue(), 0);
        EXPECT_EQ(p->actionValue, 200);
        EXPECT_EQ(p->lastTime, std::to_string(kStartTime));
        EXPECT_EQ(stored("lasttime"), std::to_string(kStartTime));
    }
    EXPECT_EQ(PlayerInfo::parseTime("1700000000"), 1700000000);
}

TEST_F(PlayerInfoTest, ClockFarInTheFutureGivesABoundedCountdown)
{
    CCUserDefault::sharedUserDefault()->setStringForKey("lasttime", "999999999999999");
    PlayerInfo* p = restart();
    p->actionValue = 0;
    EXPECT_EQ(p->recoverActionValue(), 2147483647);
    EXPECT_EQ(p->actionValue, 0);
}
