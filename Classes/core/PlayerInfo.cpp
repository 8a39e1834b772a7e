#include "PlayerInfo.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "CCTime.h"
#include "CCUserDefault.h"

using namespace cocos2d;

// clang-format off
const int32_t LevelExp[kMaxPlayerLevel] = {
    // 1 to 20
    10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200,
    // 21 to 30
    330, 360, 390, 420, 450, 480, 510, 540, 570, 600,
    // 31 to 40
    640, 680, 720, 760, 800, 840, 880, 920, 960, 1000,
    // 41 to 50
    1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500,
    // 51 to 60
    1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500,
    // 61 to 70
    2700, 2900, 3100, 3300, 3500, 3700, 3900, 4100, 4300, 4500,
    // 71 to 80
    4800, 5100, 5400, 5700, 6000, 6300, 6600, 6900, 7200, 7500,
    // 81 to 86
    7900, 8300, 8700, 9100, 9500, 9900,
    // 87 to 99
    10000, 11000, 12000, 13000, 15000, 17000, 19000, 22000, 25000, 30000, 40000, 60000, 100000,
    // 100: the last level, never left
    0,
};
// clang-format on

const int32_t TrainCost[11] = {2, 4, 6, 8, 10, 20, 40, 60, 80, 100, 200};

const int32_t ActionValueLimit[kMaxVip + 1] = {200, 220, 240, 260, 280, 300, 320, 340, 360, 380, 400};

const std::string PlayerNames[kPlayerCount] = {"关羽", "张飞", "赵云", "黄忠", "魏延"};

namespace {

PlayerInfo* s_instance = nullptr;

std::string formatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

std::string formatText(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string heroKey(const char* format, int hero)
{
    char key[32];
    snprintf(key, sizeof key, format, hero);
    return key;
}

int32_t clampToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Gains saturate instead of wrapping, so no stored value can turn a reward into a debt.
void addTo(int32_t& field, int64_t n) { field = clampToInt32(static_cast<int64_t>(field) + n); }

// The experience needed to leave a level; 0 at the last level (and for any level a damaged store
// puts beyond it), which means "no further level".
int32_t levelThreshold(int32_t level)
{
    if (level >= kMaxPlayerLevel)
        return 0;
    return LevelExp[std::max(level, 1) - 1];
}

int32_t trainingPrice(int32_t heroLevel)
{
    const int32_t last = static_cast<int32_t>(sizeof TrainCost / sizeof TrainCost[0]) - 1;
    return TrainCost[std::clamp(heroLevel / 10, 0, last)] * 100;
}

int32_t upgradeCoins(int32_t statLevel)
{
    const int64_t s = statLevel;
    return clampToInt32((s - 1) * (s - 1) * 10 + 100);
}

int32_t upgradeIngots(int32_t statLevel) { return statLevel >= 10 ? statLevel - 8 : 0; }

int32_t escalatingPrice(int32_t timesBought) { return std::min<int64_t>(static_cast<int64_t>(timesBought) + 2, 20); }

int defaultHeroLevel(int hero) { return std::max(5 * hero, 1); }

int effectiveStat(int32_t statLevel, int32_t heroLevel)
{
    return clampToInt32((2 * static_cast<int64_t>(statLevel) + heroLevel) / 3);
}

} // namespace

struct PlayerInfo::UpgradeTexts {
    const char* coins;
    const char* ingots;
    const char* limit;
    const char* success;
};

PlayerInfo* PlayerInfo::getInstance()
{
    if (!s_instance) {
        s_instance = new PlayerInfo();
        s_instance->load();
    }
    return s_instance;
}

void PlayerInfo::resetForTests()
{
    delete s_instance;
    s_instance = nullptr;
}

std::string PlayerInfo::currentTimeString() const { return timeToString(currentTime()); }

void PlayerInfo::load()
{
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    // An edited or damaged file may hold anything; each value is brought into the range the game
    // itself can reach (a present value is kept, only moved to the nearest end of that range), so
    // no price, table index or damage sum ever sees a value that play cannot produce. The mirror
    // keeps what the file holds, so a value moved here is written by the next save: left in the
    // file, a stat beyond the hero level would come back higher with every level-up, unpaid.
    // A text that is not a number's own form is marked to be written again by the next save too.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    auto read = [store](const char* key, int32_t defaultValue, int32_t low, int32_t high, StoredInt& saved) {
        const int32_t number = store->getIntegerForKey(key, defaultValue);
        const bool ownForm = store->getStringForKey(key, std::to_string(number)) == std::to_string(number);
        saved = {number, !ownForm};
        return std::clamp<int32_t>(number, low, high);
    };
    money = read("money", 2000, 0, kMost, m_savedMoney);
    diamond = read("diamond", 20, 0, kMost, m_savedDiamond);
    level = read("level", 1, 1, kMaxPlayerLevel, m_savedLevel);
    exp = read("exp", 0, 0, kMost, m_savedExp);
    actionValue = read("actionvalue", 200, 0, kMost, m_savedActionValue);
    vip = read("vip", 0, 0, kMaxVip, m_savedVip);
    buyActionTime = read("buyactiontime", 0, 0, kMost, m_savedBuyActionTime);
    exchangeTime = read("exchangetime", 0, 0, kMost, m_savedExchangeTime);
    lastTime = store->getStringForKey("lasttime", currentTimeString());
    m_savedLastTime = lastTime;

    for (int i = 0; i < kPlayerCount; ++i) {
        // Stat defaults follow the hero's starting level, never a stored one.
        const int defaultLevel = defaultHeroLevel(i);
        const int defaultStat = defaultLevel / 2 + 1;
        playerLevel[i] =
            read(heroKey("playerlevel%d", i).c_str(), defaultLevel, 1, kMaxPlayerLevel, m_savedPlayerLevel[i]);
        playerExp[i] = read(heroKey("playerexp%d", i).c_str(), 0, 0, kMost, m_savedPlayerExp[i]);
        // An upgrade stops at the hero level, and the hero level only ever rises.
        const int32_t topStat = playerLevel[i];
        playerAttack[i] = read(heroKey("playerattack%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerAttack[i]);
        playerDouble[i] = read(heroKey("playerdouble%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerDouble[i]);
        playerDefence[i] =
            read(heroKey("playerdefence%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerDefence[i]);
        playerHp[i] = read(heroKey("playerhp%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerHp[i]);
        playerSkill1[i] = read(heroKey("playerskill1%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerSkill1[i]);
        playerSkill2[i] = read(heroKey("playerskill2%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerSkill2[i]);
        playerSkill3[i] = read(heroKey("playerskill3%d", i).c_str(), defaultStat, 1, topStat, m_savedPlayerSkill3[i]);
        playerUsed[i] = read(heroKey("playerused%d", i).c_str(), 0, 0, kMost, m_savedPlayerUsed[i]);
        playerDead[i] = read(heroKey("playerdead%d", i).c_str(), 0, 0, kMost, m_savedPlayerDead[i]);
        playerKill[i] = read(heroKey("playerkill%d", i).c_str(), 0, 0, kMost, m_savedPlayerKill[i]);
    }
}

void PlayerInfo::writeInteger(const char* key, int32_t value, StoredInt& saved)
{
    if (value == saved.value && !saved.rewrite)
        return;
    // The mirror is updated before the write, so a value is never written twice for one change.
    saved = {value, false};
    CCUserDefault::sharedUserDefault()->setIntegerForKey(key, value);
}

void PlayerInfo::save()
{
    // One save is one write: a crash leaves the store wholly before or wholly after it, never with
    // ingots spent and the upgrade they paid for missing.
    CCUserDefault::Batch batch;
    writeInteger("money", money, m_savedMoney);
    writeInteger("diamond", diamond, m_savedDiamond);
    writeInteger("level", level, m_savedLevel);
    writeInteger("exp", exp, m_savedExp);
    writeInteger("actionvalue", actionValue, m_savedActionValue);
    writeInteger("vip", vip, m_savedVip);
    writeInteger("buyactiontime", buyActionTime, m_savedBuyActionTime);
    writeInteger("exchangetime", exchangeTime, m_savedExchangeTime);

    for (int i = 0; i < kPlayerCount; ++i) {
        writeInteger(heroKey("playerlevel%d", i).c_str(), playerLevel[i], m_savedPlayerLevel[i]);
        writeInteger(heroKey("playerexp%d", i).c_str(), playerExp[i], m_savedPlayerExp[i]);
        writeInteger(heroKey("playerattack%d", i).c_str(), playerAttack[i], m_savedPlayerAttack[i]);
        writeInteger(heroKey("playerdouble%d", i).c_str(), playerDouble[i], m_savedPlayerDouble[i]);
        writeInteger(heroKey("playerdefence%d", i).c_str(), playerDefence[i], m_savedPlayerDefence[i]);
        writeInteger(heroKey("playerhp%d", i).c_str(), playerHp[i], m_savedPlayerHp[i]);
        writeInteger(heroKey("playerskill1%d", i).c_str(), playerSkill1[i], m_savedPlayerSkill1[i]);
        writeInteger(heroKey("playerskill2%d", i).c_str(), playerSkill2[i], m_savedPlayerSkill2[i]);
        writeInteger(heroKey("playerskill3%d", i).c_str(), playerSkill3[i], m_savedPlayerSkill3[i]);
        writeInteger(heroKey("playerused%d", i).c_str(), playerUsed[i], m_savedPlayerUsed[i]);
        writeInteger(heroKey("playerdead%d", i).c_str(), playerDead[i], m_savedPlayerDead[i]);
        writeInteger(heroKey("playerkill%d", i).c_str(), playerKill[i], m_savedPlayerKill[i]);
    }
}

int PlayerInfo::getAttack(int hero) const { return effectiveStat(playerAttack[hero], playerLevel[hero]); }
int PlayerInfo::getDouble(int hero) const { return effectiveStat(playerDouble[hero], playerLevel[hero]); }
int PlayerInfo::getDefence(int hero) const { return effectiveStat(playerDefence[hero], playerLevel[hero]); }
int PlayerInfo::getHp(int hero) const { return effectiveStat(playerHp[hero], playerLevel[hero]); }
int PlayerInfo::getSkill1(int hero) const { return effectiveStat(playerSkill1[hero], playerLevel[hero]); }
int PlayerInfo::getSkill2(int hero) const { return effectiveStat(playerSkill2[hero], playerLevel[hero]); }
int PlayerInfo::getSkill3(int hero) const { return effectiveStat(playerSkill3[hero], playerLevel[hero]); }

int PlayerInfo::getPlayerPower(int hero) const
{
    const int64_t power = static_cast<int64_t>(playerLevel[hero]) + playerAttack[hero] + playerDouble[hero] +
                          playerDefence[hero] + playerHp[hero] + playerSkill1[hero] + playerSkill2[hero] +
                          playerSkill3[hero];
    return clampToInt32(power);
}

int PlayerInfo::getTeamPower() const
{
    int v[kPlayerCount];
    for (int i = 0; i < kPlayerCount; ++i)
        v[i] = level < 5 * i ? 0 : getPlayerPower(i);
    for (int r = 0; r < kPlayerCount - 1; ++r)
        for (int s = r + 1; s < kPlayerCount; ++s)
            if (v[r] < v[s])
                std::swap(v[r], v[s]);
    // Weaker heroes count for less: halved per rank, each quotient truncated on its own.
    return clampToInt32(static_cast<int64_t>(v[0]) + v[1] / 2 + v[2] / 4 + v[3] / 8 + v[4] / 16);
}

namespace {

// The stat each upgrade cost type (2 to 8) raises.
int32_t statLevelFor(const PlayerInfo& p, int costType, int hero)
{
    switch (costType) {
    case 2: return p.playerAttack[hero];
    case 3: return p.playerDouble[hero];
    case 4: return p.playerDefence[hero];
    case 5: return p.playerHp[hero];
    case 6: return p.playerSkill1[hero];
    case 7: return p.playerSkill2[hero];
    case 8: return p.playerSkill3[hero];
    default: return 0;
    }
}

} // namespace

int PlayerInfo::getMoneyCost(int costType, int hero) const
{
    if (costType == 1)
        return trainingPrice(playerLevel[hero]);
    if (costType >= 2 && costType <= 8)
        return upgradeCoins(statLevelFor(*this, costType, hero));
    return 0;
}

int PlayerInfo::getDiamondCost(int costType, int hero) const
{
    if (costType >= 2 && costType <= 8)
        return upgradeIngots(statLevelFor(*this, costType, hero));
    if (costType == 9)
        return escalatingPrice(exchangeTime);
    if (costType == 10)
        return escalatingPrice(buyActionTime);
    return 0;
}

void PlayerInfo::addMoney(int n) { addTo(money, n); }

std::string PlayerInfo::addDiamond(int n)
{
    addTo(diamond, n);
    return formatText("您的元宝增加了%d个", n);
}

std::string PlayerInfo::useActionValue(int n)
{
    if (actionValue < n)
        return "行动值不够";
    addTo(actionValue, -static_cast<int64_t>(n));
    return std::string();
}

std::string PlayerInfo::buyActionValue()
{
    const int32_t price = escalatingPrice(buyActionTime);
    if (diamond < price)
        return "购买行动值所需的元宝不够";
    addTo(buyActionTime, 1);
    diamond -= price;
    // No cap: a purchase may lift the value above the regeneration limit.
    addTo(actionValue, actionValueLimit() / 4);
    return "购买行动值成功\n增加50点行动值";
}

std::string PlayerInfo::exchangeMoney()
{
    const int32_t price = escalatingPrice(exchangeTime);
    if (diamond < price)
        return "兑换铜钱所需的元宝不够";
    addTo(exchangeTime, 1);
    diamond -= price;
    addTo(money, 1000);
    return "兑换铜钱成功\n增加1000个铜板";
}

std::string PlayerInfo::addExp(int n)
{
    addTo(exp, n);
    const int32_t threshold = levelThreshold(level);
    // At the last level the experience still counts but opens no further level.
    if (threshold > 0 && exp >= threshold) {
        exp -= threshold;
        level += 1;
        addTo(actionValue, 50);
        return formatText("您的队伍增加了%d点经验\n等级提升到了%d级\n行动值增加了50点", n, level);
    }
    return formatText("您的队伍增加了%d点经验", n);
}

std::string PlayerInfo::addPlayerExp(int hero, int n)
{
    addTo(playerExp[hero], n);
    const int32_t threshold = levelThreshold(playerLevel[hero]);
    if (threshold > 0 && playerExp[hero] >= threshold) {
        playerExp[hero] -= threshold;
        playerLevel[hero] += 1;
        return formatText("%s增加了%d点经验\n等级提升到了%d级", PlayerNames[hero].c_str(), n, playerLevel[hero]);
    }
    return formatText("%s增加了%d点经验", PlayerNames[hero].c_str(), n);
}

std::string PlayerInfo::trainPlayerExp(int hero)
{
    // A hero at the last level has nothing left to train for; it can only be there when the
    // team is too, so it takes the same refusal.
    if (playerLevel[hero] >= level || playerLevel[hero] >= kMaxPlayerLevel)
        return "武将等级不能超过队伍等级";
    const int32_t price = trainingPrice(playerLevel[hero]);
    if (money < price)
        return "提升经验所需的金币不够";
    money -= price;
    const int32_t threshold = levelThreshold(playerLevel[hero]);
    const int32_t gain = std::max(threshold / 10, 100);
    addTo(playerExp[hero], gain);
    if (playerExp[hero] >= threshold) {
        // Training drops the excess, unlike battle experience.
        playerExp[hero] = 0;
        playerLevel[hero] += 1;
        return formatText("%s增加了%d点经验\n等级提升到了%d级", PlayerNames[hero].c_str(), gain, playerLevel[hero]);
    }
    return formatText("%s增加了%d点经验", PlayerNames[hero].c_str(), gain);
}

std::string PlayerInfo::upgradeStat(int32_t* stats, int hero, const UpgradeTexts& texts)
{
    const int32_t s = stats[hero];
    const int32_t coins = upgradeCoins(s);
    const int32_t ingots = upgradeIngots(s);
    // The limit is tested last, so a capped stat the player cannot afford reports the price.
    if (money < coins)
        return texts.coins;
    if (diamond < ingots)
        return texts.ingots;
    if (s >= playerLevel[hero])
        return texts.limit;
    diamond -= ingots;
    money -= coins;
    stats[hero] = s + 1;
    return formatText(texts.success, PlayerNames[hero].c_str());
}

std::string PlayerInfo::upgradeAttack(int hero)
{
    static const UpgradeTexts texts = {"提升攻击所需的金币不够", "提升攻击所需的元宝不够", "攻击等级不能超过武将等级",
                                       "%s的攻击等级提升了"};
    return upgradeStat(playerAttack, hero, texts);
}

std::string PlayerInfo::upgradeDouble(int hero)
{
    static const UpgradeTexts texts = {"提升暴击所需的金币不够", "提升暴击所需的元宝不够", "暴击等级不能超过武将等级",
                                       "%s的暴击等级提升了"};
    return upgradeStat(playerDouble, hero, texts);
}

std::string PlayerInfo::upgradeDefence(int hero)
{
    static const UpgradeTexts texts = {"提升防御所需的金币不够", "提升防御所需的元宝不够", "防御等级不能超过武将等级",
                                       "%s的防御等级提升了"};
    return upgradeStat(playerDefence, hero, texts);
}

std::string PlayerInfo::upgradeHp(int hero)
{
    static const UpgradeTexts texts = {"提升体力所需的金币不够", "提升体力所需的元宝不够", "体力等级不能超过武将等级",
                                       "%s的体力等级提升了"};
    return upgradeStat(playerHp, hero, texts);
}

std::string PlayerInfo::upgradeSkill1(int hero)
{
    static const UpgradeTexts texts = {"提升技能1所需的金币不够", "提升技能1所需的元宝不够",
                                       "技能1等级不能超过武将等级", "%s的技能1等级提升了"};
    return upgradeStat(playerSkill1, hero, texts);
}

std::string PlayerInfo::upgradeSkill2(int hero)
{
    static const UpgradeTexts texts = {"提升技能2所需的金币不够", "提升技能2所需的元宝不够",
                                       "技能2等级不能超过武将等级", "%s的技能2等级提升了"};
    return upgradeStat(playerSkill2, hero, texts);
}

std::string PlayerInfo::upgradeSkill3(int hero)
{
    static const UpgradeTexts texts = {"提升技能3所需的金币不够", "提升技能3所需的元宝不够",
                                       "技能3等级不能超过武将等级", "%s的技能3等级提升了"};
    return upgradeStat(playerSkill3, hero, texts);
}

void PlayerInfo::addUsed(int hero) { addTo(playerUsed[hero], 1); }
void PlayerInfo::addDead(int hero) { addTo(playerDead[hero], 1); }
void PlayerInfo::addKill(int hero, int n) { addTo(playerKill[hero], n); }

int PlayerInfo::actionValueLimit() const
{
    // A VIP level the game never sets (a damaged store) takes the nearest real one.
    return ActionValueLimit[std::clamp<int32_t>(vip, 0, kMaxVip)];
}

int64_t PlayerInfo::currentTime() const
{
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    return now.tv_sec;
}

int64_t PlayerInfo::parseTime(const std::string& text)
{
    // Only a plain decimal number is a time. Anything else (a damaged store) reads as 0, like an
    // empty text: the clock restarts from now after one full refill, instead of a wild value.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        const int digit = c - '0';
        if (value > (limit - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

std::string PlayerInfo::timeToString(int64_t seconds)
{
    char text[32];
    snprintf(text, sizeof text, "%lld", static_cast<long long>(seconds));
    return text;
}

void PlayerInfo::creditElapsed(int64_t now, int64_t elapsed)
{
    const int cap = actionValueLimit();
    if (actionValue < cap) {
        // Bounded by what is missing to the cap, so decades of absence cannot overflow and a
        // value below zero (a damaged store) still fills up to the cap like any other.
        const int64_t missing = static_cast<int64_t>(cap) - actionValue;
        const int64_t points = std::min<int64_t>(elapsed / kActionValueSeconds, missing);
        actionValue = static_cast<int32_t>(actionValue + points);
    }
    // The points and the clock that paid for them reach the disk together, in one write: with the
    // clock moved alone, a quit before the next save would lose the points for good.
    CCUserDefault::Batch batch;
    writeInteger("actionvalue", actionValue, m_savedActionValue);
    storeLastTime(now);
}

void PlayerInfo::storeLastTime(int64_t now)
{
    // Seconds beyond the last whole step are dropped with the old clock.
    lastTime = timeToString(now);
    if (lastTime != m_savedLastTime) {
        m_savedLastTime = lastTime;
        CCUserDefault::sharedUserDefault()->setStringForKey("lasttime", lastTime);
    }
}

int PlayerInfo::recoverActionValue()
{
    // While full the clock stays put, so the time spent full counts once the value drops.
    if (actionValue >= actionValueLimit())
        return 0;
    const int64_t now = currentTime();
    const int64_t last = parseTime(lastTime);
    const int64_t elapsed = now - last;
    if (elapsed < kActionValueSeconds)
        return clampToInt32(last - now + kActionValueSeconds);
    creditElapsed(now, elapsed);
    return 0;
}

void PlayerInfo::updateActionValue()
{
    const int64_t now = currentTime();
    const int64_t elapsed = now - parseTime(lastTime);
    if (elapsed < kActionValueSeconds)
        return;
    creditElapsed(now, elapsed);
}
