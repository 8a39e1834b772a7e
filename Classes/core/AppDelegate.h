#pragma once
// The game's engine application and the table of screen shapes it chooses the layout from.
#include "CCApplication.h"

// One supported screen shape and the layout the game uses for it.
struct AspectRatioRow {
    float aspectRatio;
    float designWidth;
    float designHeight;
    int screenType;  // 1 phone, 2 tablet
    bool wideScreen; // the 568-point-wide phone layout
};

// Wide phone, classic phone, tablet; a frame takes the row nearest its aspect ratio.
extern const AspectRatioRow AspectRatios[3];

// Index of the row whose ratio is nearest the aspect; an exact tie goes to the later row.
int nearestAspectRatioIndex(float aspect, const AspectRatioRow* rows = AspectRatios, int count = 3);

// The game's engine application: picks the design resolution, builds the screens and starts the
// title scene; pauses and resumes the game around the background.
class AppDelegate final : public cocos2d::CCApplication {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
