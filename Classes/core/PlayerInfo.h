#pragma once
#include <cstdint>
#include <string>

// Heroes are indexed 0 to 4 in the order of PlayerNames.
constexpr int kPlayerCount = 5;
// The last team and hero level: LevelExp ends there with 0, so nobody leaves it.
constexpr int kMaxPlayerLevel = 100;
// Highest VIP level with an ActionValueLimit entry.
constexpr int kMaxVip = 10;
// Seconds of wall-clock time per regenerated action-value point.
constexpr int kActionValueSeconds = 120;

// Experience needed to leave level L, at index L - 1; shared by the team and every hero.
extern const int32_t LevelExp[kMaxPlayerLevel];
// Training price in hundreds of coins, indexed by hero level / 10.
extern const int32_t TrainCost[11];
// Regeneration cap by VIP level; a purchase gives a quarter of it.
extern const int32_t ActionValueLimit[kMaxVip + 1];
// The heroes' names, by hero index; they fill the "%s" of the hero messages.
extern const std::string PlayerNames[kPlayerCount];

// The player's whole persistent state and its economy: kept in memory, loaded from the
// key-value store on first use and written back, changed values only, when a caller saves.
class PlayerInfo final {
public:
    static PlayerInfo* getInstance();
    // Forgets the instance so the next getInstance loads afresh from the store (tests only).
    static void resetForTests();

    // Reads every persisted field (missing keys give their defaults), each brought into the range
    // play can reach, and fills the mirrors.
    void load();
    // Writes every integer field that differs from its mirror, in a fixed order.
    void save();
    std::string currentTimeString() const;

    // Effective stats: (2 x stat level + hero level) / 3.
    int getAttack(int hero) const;
    int getDouble(int hero) const;
    int getDefence(int hero) const;
    int getHp(int hero) const;
    int getSkill1(int hero) const;
    int getSkill2(int hero) const;
    int getSkill3(int hero) const;
    int getPlayerPower(int hero) const;
    int getTeamPower() const;

    // Prices by cost type (1 training, 2-8 the stats, 9 exchange, 10 action-value purchase).
    int getMoneyCost(int costType, int hero) const;
    int getDiamondCost(int costType, int hero) const;

    void addMoney(int n);
    std::string addDiamond(int n);
    // Empty when paid.
    std::string useActionValue(int n);
    std::string buyActionValue();
    std::string exchangeMoney();
    std::string addExp(int n);
    std::string addPlayerExp(int hero, int n);
    std::string trainPlayerExp(int hero);
    std::string upgradeAttack(int hero);
    std::string upgradeDouble(int hero);
    std::string upgradeDefence(int hero);
    std::string upgradeHp(int hero);
    std::string upgradeSkill1(int hero);
    std::string upgradeSkill2(int hero);
    std::string upgradeSkill3(int hero);
    void addUsed(int hero);
    void addDead(int hero);
    void addKill(int hero, int n);

    // Per-frame regeneration of the hub: seconds until the next point, or 0. Leaves the clock
    // alone while the value is full.
    int recoverActionValue();
    // Regeneration when a screen is prepared: moves the clock even when the value is full.
    void updateActionValue();
    int64_t currentTime() const;
    // Decimal seconds; text that is not a plain decimal number reads as 0.
    static int64_t parseTime(const std::string& text);
    static std::string timeToString(int64_t seconds);

    // The regeneration cap for the current VIP level.
    int actionValueLimit() const;

    int32_t money = 0;
    int32_t diamond = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t actionValue = 0;
    int32_t vip = 0;
    int32_t buyActionTime = 0;
    int32_t exchangeTime = 0;
    std::string lastTime;
    int32_t playerLevel[kPlayerCount] = {};
    int32_t playerExp[kPlayerCount] = {};
    int32_t playerAttack[kPlayerCount] = {};
    int32_t playerDouble[kPlayerCount] = {};
    int32_t playerDefence[kPlayerCount] = {};
    int32_t playerHp[kPlayerCount] = {};
    int32_t playerSkill1[kPlayerCount] = {};
    int32_t playerSkill2[kPlayerCount] = {};
    int32_t playerSkill3[kPlayerCount] = {};
    int32_t playerUsed[kPlayerCount] = {};
    int32_t playerDead[kPlayerCount] = {};
    int32_t playerKill[kPlayerCount] = {};

private:
    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // One of the seven stat upgrades; the texts are the upgrade's own.
    struct UpgradeTexts;
    std::string upgradeStat(int32_t* stats, int hero, const UpgradeTexts& texts);
    // Credits elapsed / 120 points up to the cap and moves the clock to now; the action value and
    // the clock are written together.
    void creditElapsed(int64_t now, int64_t elapsed);
    void storeLastTime(int64_t now);

    // What the store holds for an integer field, as last loaded or written. A save writes a field
    // whose value differs from it, and one whose text in the file is to be written again: not a
    // number's own form (99999999999 reads as the 32-bit end, "+7" as 7, no number as the default).
    struct StoredInt {
        int32_t value = 0;
        bool rewrite = false;
    };
    static void writeInteger(const char* key, int32_t value, StoredInt& saved);

    StoredInt m_savedMoney;
    StoredInt m_savedDiamond;
    StoredInt m_savedLevel;
    StoredInt m_savedExp;
    StoredInt m_savedActionValue;
    StoredInt m_savedVip;
    StoredInt m_savedBuyActionTime;
    StoredInt m_savedExchangeTime;
    std::string m_savedLastTime;
    StoredInt m_savedPlayerLevel[kPlayerCount];
    StoredInt m_savedPlayerExp[kPlayerCount];
    StoredInt m_savedPlayerAttack[kPlayerCount];
    StoredInt m_savedPlayerDouble[kPlayerCount];
    StoredInt m_savedPlayerDefence[kPlayerCount];
    StoredInt m_savedPlayerHp[kPlayerCount];
    StoredInt m_savedPlayerSkill1[kPlayerCount];
    StoredInt m_savedPlayerSkill2[kPlayerCount];
    StoredInt m_savedPlayerSkill3[kPlayerCount];
    StoredInt m_savedPlayerUsed[kPlayerCount];
    StoredInt m_savedPlayerDead[kPlayerCount];
    StoredInt m_savedPlayerKill[kPlayerCount];
};
