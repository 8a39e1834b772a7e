#pragma once
#include <cairo.h>

#include "Canvas.h"

namespace assetgen {

enum class Weapon {
    None,
    Glaive,
    SerpentSpear,
    Spear,
    Bow,
    BroadBlade,
    Pitchfork,
    ShortSword,
    Club,
    Fan,
    Sword,
    Halberd,
    Mace,
    Axe,
    Bomb
};
enum class Headgear { None, Scarf, Helmet, PlumedHelmet, Hood, Topknot, StrawHat, Crown, Headband, LongHair, Bandana };
enum class Beard { None, Long, Bristly, White, Goatee, Stubble };

// How one character type looks: proportions, colours, clothes and weapon.
struct CharacterStyle {
    double size = 1.0;  // all lengths
    double girth = 1.0; // torso width
    Rgba skin = hex(0xF1C27D);
    Rgba robe = hex(0x3366AA); // tunic / robe
    Rgba trim = hex(0xE8C04A); // belt, hems, plume
    Rgba armor = hex(0x888888);
    Rgba pants = hex(0x333333);
    Rgba boots = hex(0x2A1E14);
    Rgba hair = hex(0x1B1B1B);
    Rgba headgear = hex(0x555555);
    Rgba weaponMetal = hex(0xD8DDE4);
    Rgba weaponWood = hex(0x7A4A22);
    Rgba weaponAccent = hex(0xC0282D); // tassels, ribbons
    Headgear head = Headgear::None;
    Beard beard = Beard::None;
    Weapon weapon = Weapon::None;
    bool longRobe = false; // robe down to the shins
    bool skirt = false;    // short armour skirt / dress
    bool armored = false;  // chest plate and shoulder guard
    bool bareChest = false;
    bool belly = false;
    bool female = false;
    bool eyePatch = false;
    bool cape = false;
    bool quiver = false;
    Rgba cape_ = hex(0x8B1A1A);
};

// One drawing of a character: joint angles in degrees (0 = limb hanging down, positive = swung
// forward, toward the way the figure faces), plus whole-body lift and rotation.
struct Pose {
    double lift = 0; // points above the ground (jumps)
    double lean = 0; // torso lean forward
    double rot = 0;  // whole body rotation about the hip, positive tips backward
    double hipF = 0, kneeF = 0, hipB = 0, kneeB = 0;
    double shF = 0, elF = 0, shB = 0, elB = 0;
    double weaponAngle = -60; // absolute, 0 = pointing forward, 90 = up
    double grip = 0.35;       // where along a pole weapon the front hand holds (0 = butt)
    bool twoHanded = false;   // back hand on the weapon too
    bool hideWeapon = false;
    double trail = 0;   // slash trail sweeping back from the weapon by this many degrees
    double bowDraw = 0; // 0..1 string pulled
    bool arrowNocked = false;
    int mouth = 0; // 0 calm, 1 shout, 2 pain
    bool eyesClosed = false;
    double alpha = 1;
    double shiftX = 0; // whole figure moved forward (points)
    int aura = 0;      // 0 none, 1 skill glow, 2 whirlwind, 3 fire
    Rgba auraColor = hex(0xFFD54A);
    double headTilt = 0;
    bool breath = false; // breathing fire forward
};

// Draws characters in the cartoon style of the game, facing right, anchored at the feet.
class Figure final {
public:
    // Draws with the anchor at the current origin; pixelsPerPoint scales points to pixels.
    static void draw(cairo_t* cr, const CharacterStyle& style, const Pose& pose, double pixelsPerPoint);
    // A head-and-shoulders bust for portraits, centred on the origin, about 2 × 20 points tall.
    static void drawBust(cairo_t* cr, const CharacterStyle& style, double pixelsPerPoint, int mood = 0);
    // The weapon alone, held at the origin, pointing along angle (degrees, y up).
    static void drawWeapon(cairo_t* cr, const CharacterStyle& style, double angle, double grip, double bowDraw,
                           bool arrowNocked);
};

} // namespace assetgen
