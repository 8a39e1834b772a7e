#pragma once

class GameLayer;
struct SpriteNumber;

// The battle's panels on the battle layer: the pause panel (built hidden at set-up), the result
// panel with its rolling score and buttons, the game-over panel with the revival price and the
// ingot display, and the rate-for-reward button. It only shows what the world decided; the
// buttons call the layer's menu handlers.
class BattlePanels final {
public:
    explicit BattlePanels(GameLayer* layer) : m_layer(layer) {}
    BattlePanels(const BattlePanels&) = delete;
    BattlePanels& operator=(const BattlePanels&) = delete;
    ~BattlePanels();

    // The pause and resume buttons and the pause panel, the panel hidden.
    void buildPause();
    // Opens (true) or closes the pause panel; the pause button gives way to the resume button.
    void showPause(bool open);

    // Background, title, captions, kill count and the score display at 0.
    void showResult(int kills);
    // The score display rolled up to where it stands with resultTicks left of the countdown.
    void rollScore(int score, int resultTicks, int panelTick);
    // Main and next buttons (only main after the last sub-level), with the full-screen ad.
    void showResultButtons(bool lastSubLevel);

    // The game-over panel for that main hero with the revival price, with the full-screen ad.
    void showGameOver(int heroId, int price);
    // The hidden rate button, unless the player rated already or the online parameter says no.
    void addRateButton();
    // The ingot display follows the player's ingots while the game-over panel is up.
    void refreshIngots();
    // Takes the game-over panel down after a paid revival.
    void closeGameOver();
    void removeRateButton();

    // Drops the panels' digit displays (the nodes themselves go with the battle's take-down).
    void dropNumbers();

    SpriteNumber* killsNumber = nullptr;
    SpriteNumber* resultScoreNumber = nullptr;
    SpriteNumber* diamondNumber = nullptr;

private:
    void placeBalanceIcon();
    void removeTagged(int tag);

    GameLayer* m_layer;
};
