#pragma once
#include <string>

#include "BattleObserver.h"

class GameLayer;
struct SpriteNumber;

// The battle's head-up display on the battle layer: the heroes' and enemies' portraits and bars,
// the score, the blinking go arrow and the floating messages. It follows the world through the
// observer hooks of its step and changes nothing on the field.
class BattleHud final : public BattleObserver {
public:
    explicit BattleHud(GameLayer* layer) : m_layer(layer) {}
    BattleHud(const BattleHud&) = delete;
    BattleHud& operator=(const BattleHud&) = delete;
    ~BattleHud() override;

    // The HUD rows, with the main hero's portrait.
    void build();
    // The go arrow (hidden) and the score digits.
    void buildArrowAndScore(bool reversed);
    // Shows value of max on the loss overlay of a HUD row.
    void showBar(int lossTag, float value, float max, float rowX, float barY);
    void showFloatingMessage(const std::string& text, float seconds);
    void setNodeVisible(int tag, bool visible);
    // The field has stopped: an arrow still blinking would stay frozen over the result.
    void stopGoArrow();
    // Drops the score display (its nodes go with the battle's take-down).
    void dropScore();

    // The portrait cell of an actor type; 0 for a type without one.
    static int portraitCell(int type);

    // The score digits.
    void tickStarted() override;
    // The foreground layer follows the camera.
    void sceneryStepped(GameBgLayer* bg) override;
    // Bars: the main hero's, the last hit enemy's and the bosses'.
    void actorsStepped() override;
    // The go arrow after the field cleared for a new wave.
    void tickEnded(bool clearedForWave) override;

    // The main hero's score, large digits at the top right.
    SpriteNumber* scoreNumber = nullptr;

private:
    GameLayer* m_layer;
};
