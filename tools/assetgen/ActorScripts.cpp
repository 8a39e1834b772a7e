/*
 * Builds the animation description of every actor type: the pictures it draws and, for each
 * action, the ordered steps with their picture index and body and attack boxes. Fighters get a
 * CharacterStyle from a table keyed by type, and each picture is a Pose made from a grip's stance
 * and changed joint by joint. A Script appends steps to an ActorSpec and reuses the picture of any
 * pose it has already seen. Missiles, the bomb and the box are drawn directly with cairo.
 * ActorScripts::build then rejects any spec whose action or step counts differ from the
 * catalogue's.
 */
#include "ActorScripts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>

#include "ActorCatalog.h"
#include "Manifest.h"

namespace assetgen {
namespace {

// How a figure holds its weapon; it picks the stance's arm angles and which strike table a blow
// uses.
enum class Grip { Pole, Blade, Bow, Fists, Bomb };

// Only the weapons named here are mapped explicitly; every other weapon, such as the sword, axe,
// mace or fan, falls through the default to Blade.
Grip gripOf(Weapon w)
{
    switch (w) {
    case Weapon::Glaive:
    case Weapon::SerpentSpear:
    case Weapon::Spear:
    case Weapon::Halberd:
    case Weapon::Pitchfork: return Grip::Pole;
    case Weapon::Bow: return Grip::Bow;
    case Weapon::None: return Grip::Fists;
    case Weapon::Bomb: return Grip::Bomb;
    default: return Grip::Blade;
    }
}

// clang-format off
std::map<int, CharacterStyle> makeStyles() {
    // Keyed by actor type number, as ActorScripts::style looks it up. Each entry starts from s =
    // {}, so any field not set keeps CharacterStyle's default; the later entries built from s =
    // m[16] share every field they do not reassign.
    std::map<int, CharacterStyle> m;
    CharacterStyle s;
    // Heroes.
    s = {};  // 关羽: red face, long black beard, green robe and head cloth, the crescent glaive.
    s.skin = hex(0xC4473A); s.robe = hex(0x2E7D32); s.trim = hex(0xE7C04A); s.armor = hex(0x3F6B47);
    s.pants = hex(0x234D26); s.boots = hex(0x2B1D12); s.hair = hex(0x141414); s.headgear = hex(0x1E6A2A);
    s.head = Headgear::Scarf; s.beard = Beard::Long; s.weapon = Weapon::Glaive; s.longRobe = true;
    s.armored = true; s.weaponAccent = hex(0xC62828); s.size = 1.04;
    // Types 1 to 5 are the heroes, which buildHero draws; 6 to 21 are the enemies that buildEnemy
    // draws.
    m[1] = s;
    s = {};  // 张飞: dark skin, bristling beard, black armour, the serpent spear.
    s.skin = hex(0xA86E48); s.robe = hex(0x2A2A2E); s.trim = hex(0xB8862E); s.armor = hex(0x4A4F57);
    s.pants = hex(0x1E1E22); s.hair = hex(0x0E0E0E); s.headgear = hex(0x3A3F46); s.head = Headgear::Helmet;
    s.beard = Beard::Bristly; s.weapon = Weapon::SerpentSpear; s.armored = true; s.girth = 1.15; s.skirt = true;
    s.weaponAccent = hex(0x7B1FA2); s.size = 1.04;
    m[2] = s;
    s = {};  // 赵云: white and silver, plumed helmet, blue cape, the spear.
    s.skin = hex(0xF0C8A0); s.robe = hex(0xE9ECF2); s.trim = hex(0x4C7BD1); s.armor = hex(0xC5CCD8);
    s.pants = hex(0x9AA4B5); s.boots = hex(0x3A3F4A); s.hair = hex(0x1A1A1A); s.headgear = hex(0xD7DCE6);
    s.head = Headgear::PlumedHelmet; s.weapon = Weapon::Spear; s.armored = true; s.cape = true;
    s.cape_ = hex(0x3558A8); s.weaponAccent = hex(0xD32F2F); s.skirt = true;
    m[3] = s;
    s = {};  // 黄忠: the old archer: white beard, bronze armour, the bow and quiver.
    s.skin = hex(0xE5B88E); s.robe = hex(0xB7862B); s.trim = hex(0x7A4A14); s.armor = hex(0x9C7A3C);
    s.pants = hex(0x6B4E1E); s.hair = hex(0xDADADA); s.headgear = hex(0xA88434); s.head = Headgear::Helmet;
    s.beard = Beard::White; s.weapon = Weapon::Bow; s.armored = true; s.quiver = true; s.skirt = true;
    s.weaponWood = hex(0x8B5A2B);
    m[4] = s;
    s = {};  // 魏延: crimson, red headband, the broad blade.
    s.skin = hex(0xE2A878); s.robe = hex(0x8E1B1B); s.trim = hex(0xF0B429); s.armor = hex(0x6B3A2A);
    s.pants = hex(0x4A1515); s.hair = hex(0x1A1010); s.head = Headgear::Headband; s.beard = Beard::Goatee;
    s.weapon = Weapon::BroadBlade; s.armored = true; s.weaponAccent = hex(0xFFB300); s.girth = 1.08; s.skirt = true;
    s.size = 1.03;
    m[5] = s;
    // Enemies: the soldiers wear the blue of the enemy army.
    s = {};  // archer
    s.robe = hex(0x5B8DC9); s.trim = hex(0xD9C38A); s.pants = hex(0x34506E); s.head = Headgear::Headband;
    s.weaponAccent = hex(0x2E4A7A); s.weapon = Weapon::Bow; s.quiver = true; s.size = 0.95;
    m[6] = s;
    s = {};  // pitchfork soldier
    s.robe = hex(0x8D6E4A); s.trim = hex(0x5B3F22); s.pants = hex(0x5E4A34); s.head = Headgear::StrawHat;
    s.headgear = hex(0xD8B86A); s.weapon = Weapon::Pitchfork; s.beard = Beard::Stubble; s.size = 0.95;
    m[7] = s;
    s = {};  // spearman
    s.robe = hex(0x2F5D9B); s.trim = hex(0xC9A54A); s.armor = hex(0x7F8FA6); s.pants = hex(0x23364F);
    s.head = Headgear::Helmet; s.headgear = hex(0x4A6FA5); s.weapon = Weapon::Spear; s.armored = true;
    s.weaponAccent = hex(0x1F3A66); s.size = 0.97; s.skirt = true;
    m[8] = s;
    s = {};  // ninja
    s.robe = hex(0x262A33); s.trim = hex(0x8E2430); s.pants = hex(0x1B1E24); s.boots = hex(0x121317);
    s.head = Headgear::Hood; s.headgear = hex(0x1E2129); s.weapon = Weapon::ShortSword; s.size = 0.93;
    m[9] = s;
    s = {};  // fat soldier
    s.skin = hex(0xE9B58A); s.robe = hex(0x3A6EA5); s.pants = hex(0x2C4B70); s.head = Headgear::Topknot;
    s.bareChest = true; s.belly = true; s.girth = 1.5; s.weapon = Weapon::None; s.beard = Beard::Stubble;
    s.trim = hex(0x1D3557);
    m[10] = s;
    s = {};  // bomb-thrower
    s.skin = hex(0xF0BE90); s.robe = hex(0x6C8F3A); s.pants = hex(0x40562A); s.head = Headgear::Bandana;
    s.headgear = hex(0xC0392B); s.belly = true; s.girth = 1.35; s.weapon = Weapon::Bomb; s.size = 0.9;
    s.trim = hex(0x7A5C2E);
    m[11] = s;
    // Generals.
    s = {};  // 夏侯杰: teal armour, the sword
    s.robe = hex(0x1F7A7A); s.trim = hex(0xE0C060); s.armor = hex(0x6F9FA0); s.pants = hex(0x184848);
    s.head = Headgear::Helmet; s.headgear = hex(0x3E8C8C); s.weapon = Weapon::Sword; s.armored = true;
    s.cape = true; s.cape_ = hex(0x124040); s.beard = Beard::Goatee; s.skirt = true; s.size = 1.05;
    m[12] = s;
    s = {};  // 李典: navy and gold, the halberd
    s.robe = hex(0x1C2E5E); s.trim = hex(0xE2B33C); s.armor = hex(0xB08D3A); s.pants = hex(0x121F40);
    s.head = Headgear::PlumedHelmet; s.headgear = hex(0xB08D3A); s.weapon = Weapon::Halberd; s.armored = true;
    s.beard = Beard::Long; s.weaponAccent = hex(0x1565C0); s.skirt = true; s.size = 1.05;
    m[13] = s;
    s = {};  // 夏侯惇: the one-eyed general, dark blue, spear
    s.robe = hex(0x22305A); s.trim = hex(0xC0C8D8); s.armor = hex(0x4C5C80); s.pants = hex(0x161E3A);
    s.head = Headgear::Helmet; s.headgear = hex(0x35446E); s.weapon = Weapon::Spear; s.armored = true;
    s.eyePatch = true; s.beard = Beard::Bristly; s.cape = true; s.cape_ = hex(0x5A1010); s.skirt = true;
    s.size = 1.06; s.girth = 1.1;
    m[14] = s;
    s = {};  // 许褚: the bare-chested giant with the mace
    s.skin = hex(0xC98B5E); s.robe = hex(0x6B4A2A); s.pants = hex(0x4A3320); s.head = Headgear::Topknot;
    s.bareChest = true; s.belly = true; s.girth = 1.55; s.size = 1.12; s.weapon = Weapon::Mace;
    s.beard = Beard::Bristly; s.trim = hex(0x2E2E2E);
    m[15] = s;
    s = {};  // 美美: pink, fan
    s.skin = hex(0xF6D2B8); s.robe = hex(0xE57399); s.trim = hex(0xFFE082); s.pants = hex(0xB24A6E);
    s.hair = hex(0x2A1A1A); s.female = true; s.skirt = true; s.weapon = Weapon::Fan; s.weaponAccent = hex(0xF8BBD0);
    s.head = Headgear::LongHair; s.size = 0.94;
    m[16] = s;
    s = {};  // 美雅: violet, sword
    // Copies entry 16 whole, so only robe, pants, weapon and trim differ from it; the s = {} just
    // above is overwritten here.
    s = m[16]; s.robe = hex(0x8E5CC2); s.pants = hex(0x5E3A86); s.weapon = Weapon::Sword; s.trim = hex(0xE0E0FF);
    m[17] = s;
    // Entry 18 is also a copy of 16 with four fields changed.
    s = m[16]; s.robe = hex(0xC62828); s.pants = hex(0x7F1818); s.weapon = Weapon::ShortSword; s.trim = hex(0xFFD54F);
    m[18] = s;  // 美玲: red, dagger
    s = {};  // 严明: dark green armour, the sword
    s.robe = hex(0x2E5E3A); s.trim = hex(0xD4AF37); s.armor = hex(0x556B4F); s.pants = hex(0x1E3B26);
    s.head = Headgear::Helmet; s.headgear = hex(0x3E6B48); s.weapon = Weapon::Sword; s.armored = true;
    s.beard = Beard::Goatee; s.skirt = true; s.size = 1.05;
    m[19] = s;
    s = {};  // 淳于琼: maroon, the great axe
    s.robe = hex(0x6D1F2A); s.trim = hex(0xBFA05A); s.armor = hex(0x7B5A48); s.pants = hex(0x3E1218);
    s.head = Headgear::Helmet; s.headgear = hex(0x5C4033); s.weapon = Weapon::Axe; s.armored = true;
    s.beard = Beard::Stubble; s.girth = 1.2; s.skirt = true; s.size = 1.06;
    m[20] = s;
    s = {};  // 曹仁: purple and gold, crowned helmet, halberd
    s.robe = hex(0x4A2A6E); s.trim = hex(0xF2C94C); s.armor = hex(0xC9A646); s.pants = hex(0x2E1A46);
    s.head = Headgear::Crown; s.headgear = hex(0x6A4A8E); s.weapon = Weapon::Halberd; s.armored = true;
    s.cape = true; s.cape_ = hex(0x7A1F1F); s.beard = Beard::Long; s.skirt = true; s.size = 1.07;
    m[21] = s;
    return m;
}
// clang-format on

const std::map<int, CharacterStyle>& styles()
{
    // Built once, on the first call, by a function-local static; every later call returns the same
    // map.
    static const std::map<int, CharacterStyle> m = makeStyles();
    return m;
}

// An enemy aims this far beside the hero (its approach table's D) ...
const int kStandoff[kActorLastEnemy + 1] = {0,  0,  0,  0,  0,  0,  50, 60, 50, 40, 50,
                                            80, 80, 80, 60, 60, 80, 80, 80, 80, 80, 80};
// ... and stops walking once the square of its distance to that aim is at most this, so it comes
// to rest and strikes anywhere out to D + sqrt(band) from the hero.
const int kWalkBand[kActorLastEnemy + 1] = {0,    0,    0,    0,    0,    0,    4000, 4000, 3500, 2500, 4000,
                                            8000, 7500, 7500, 5000, 7500, 8000, 8000, 8000, 8000, 8000, 8000};

// Example: type 6 gives 50 + lround(sqrt(4000)) = 50 + 63 = 113 points; type 11 gives 80 +
// lround(89.44) = 169. The arrays are indexed without a range check, so type must lie in
// 0..kActorLastEnemy.
int farthestStop(int type)
{
    return kStandoff[type] + static_cast<int>(std::lround(std::sqrt(static_cast<double>(kWalkBand[type]))));
}

Box box(double x, double y, double w, double h)
{
    return Box{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
               static_cast<int>(std::lround(h))};
}

// ---------------------------------------------------------------------------------------------
// Poses.

// Joint angles in the figure's order: front limb then back limb, upper joint before lower.
void setArms(Pose& p, double shF, double elF, double shB, double elB)
{
    // Fills the four arm joints in the same front-then-back order as setLegs; the poses below use
    // it to set a whole arm pair in one call.
    p.shF = shF;
    p.elF = elF;
    p.shB = shB;
    p.elB = elB;
}

void setLegs(Pose& p, double hipF, double kneeF, double hipB, double kneeB)
{
    p.hipF = hipF;
    p.kneeF = kneeF;
    p.hipB = hipB;
    p.kneeB = kneeB;
}

// t is the idle sway step (0 or 1 in use): it tilts the lean by 2 per step and shifts some arm and
// weapon angles. Example: Pole at t = 1 gives lean 6 and weapon angle 63. Fields not set here keep
// Pose's defaults, and only the Fists grip hides the weapon.
Pose stance(Grip g, int t)
{
    Pose p;
    setLegs(p, 16, 8, -12, 6);
    p.lean = 4 + t * 2;
    switch (g) {
    case Grip::Pole:
        p.shF = 48;
        p.elF = 42;
        p.weaponAngle = 66 - t * 3;
        p.grip = 0.3;
        p.twoHanded = true;
        break;
    case Grip::Blade:
        p.shF = 30 + t * 3;
        p.elF = 58;
        p.weaponAngle = 62 - t * 4;
        p.shB = -12;
        p.elB = 30;
        break;
    case Grip::Bow:
        p.shF = 28;
        p.elF = 12;
        p.weaponAngle = -70 + t * 4;
        p.shB = -10 + t * 3;
        p.elB = 25;
        break;
    case Grip::Fists:
        setArms(p, 35, 85 + t * 5, 25, 90);
        p.hideWeapon = true;
        p.hipF = 20;
        p.hipB = -16;
        break;
    case Grip::Bomb:
        p.shF = 20 + t * 4;
        p.elF = 70;
        p.weaponAngle = 0;
        p.shB = 10;
        p.elB = 40;
        break;
    }
    return p;
}

// phase counts sixths of a stride (pi/3 each), so 0..5 is one full cycle. Phase 0: hips +26 and
// -26, both knees 6. Phase 1: cos 0.5 gives hips +13 and -13, and the front knee bends to 6 + 28 *
// 0.866 = 30.2 while the back knee stays 6. Each knee bends only while its sine term is positive.
Pose walk(Grip g, int phase)
{
    Pose p = stance(g, 0);
    double a = phase * M_PI / 3;
    p.hipF = 26 * std::cos(a);
    p.hipB = -26 * std::cos(a);
    p.kneeF = 6 + 28 * std::max(0.0, std::sin(a));
    p.kneeB = 6 + 28 * std::max(0.0, -std::sin(a));
    p.lean = 8;
    // A pole is held two-handed, so its back arm keeps the stance and does not swing.
    if (g != Grip::Pole) {
        p.shB = -22 * std::cos(a);
        p.elB = 25;
    }
    if (g == Grip::Fists) {
        p.shF = 30 + 15 * std::cos(a);
    }
    return p;
}

// Takes the pose by value and replaces only legs and lean; arms, weapon and face stay as given.
Pose lunge(Pose p)
{
    setLegs(p, 40, 38, -26, 4);
    p.lean = 16;
    return p;
}

// One picture of a strike: the front arm and, where given, the weapon's angle and the lean; the
// others keep the stance's (or, mid-blow, the lunge's).
struct StrikeKey {
    // Always taken from the key; the front shoulder and elbow define each strike picture.
    double shF, elF;
    // Left empty, these keep the base pose's value: the stance's, or the lunge's lean on blow
    // steps.
    std::optional<double> weaponAngle = std::nullopt, lean = std::nullopt;
    // Fields after shF and elF left out of a table row take these defaults, so {60, 28, 20, 8}
    // means trail 0, mouth 0 and shiftX 0.
    double trail = 0;
    int mouth = 0;
    double shiftX = 0;
};

// Named nullopt so a table cell reads as "keep the base pose's value" for that optional field.
constexpr std::nullopt_t kKeep = std::nullopt;

// clang-format off
// Each grip's four pictures: windup, blow, follow-through, recovery.
//                          shF  elF  angle  lean   trail mouth shiftX
const StrikeKey kPoleThrust[4] = {
    {22,  55,  4,     -4,    0,    0,    -3},
    {86,  2,   2,     kKeep, 0,    1,    3},
    {86,  2,   -4,    kKeep, 0,    1,    3},
    {60,  28,  20,    8},
};
const StrikeKey kPoleSwing[4] = {
    {150, 20,  135,   -6},
    {88,  4,   8,     kKeep, 120,  1},
    {72,  10,  -22,   kKeep, 45},
    {60,  30,  30,    8},
};
const StrikeKey kBladeSwing[4] = {
    {165, 12,  112,   -6},
    {72,  8,   -22,   kKeep, 130,  1},
    {48,  14,  -58,   kKeep, 35},
    {40,  40,  30,    8},
};
// The punch keeps the stance's weapon angle in all four rows; the Fists stance hides the weapon
// anyway.
const StrikeKey kPunch[4] = {
    {15,  110, kKeep, -4},
    {88,  0,   kKeep, kKeep, 0,    1,    2},
    {88,  0,   kKeep, kKeep, 0,    1,    2},
    {50,  60},
};
// A shove with the bow or the free hand.
const StrikeKey kShove[4] = {
    {20,  90,  kKeep, -4},
    {85,  5,   80,    kKeep, 0,    1},
    {85,  5,   80,    kKeep, 0,    1},
    {40,  40},
};
// clang-format on

const StrikeKey* strikeKeys(Grip g, bool thrust)
{
    // thrust matters only for the pole. Bow and Bomb both break out to the shove table. Each table
    // has exactly four rows, so callers index 0..3.
    switch (g) {
    case Grip::Pole: return thrust ? kPoleThrust : kPoleSwing;
    case Grip::Blade: return kBladeSwing;
    case Grip::Fists: return kPunch;
    case Grip::Bomb:
    case Grip::Bow: break;
    }
    return kShove;
}

// Strike sequence for a grip: the picture of each phase 0 windup, 1 blow, 2 follow-through,
// 3 recovery.
Pose strike(Grip g, int phase, bool thrust)
{
    // Only phases 1 and 2 start from lunge legs. A clamped phase such as 5 or -1 therefore keeps
    // the stance's legs while taking row 3 or row 0. Example: Blade phase 1 gives lunge lean 16,
    // then row {72, 8, -22, kKeep, 130, 1}: weapon -22, lean stays 16, trail 130, mouth 1.
    Pose p = stance(g, 0);
    if (phase == 1 || phase == 2)
        p = lunge(p);
    // Phases past the recovery hold it, before the windup the windup.
    const StrikeKey& key = strikeKeys(g, thrust)[std::clamp(phase, 0, 3)];
    p.shF = key.shF;
    p.elF = key.elF;
    p.weaponAngle = key.weaponAngle.value_or(p.weaponAngle);
    p.lean = key.lean.value_or(p.lean);
    p.trail = key.trail;
    p.mouth = key.mouth;
    p.shiftX = key.shiftX;
    return p;
}

// Phase 0 chambers the knee, 1 and 2 extend the leg, and 3 or more recovers. Callers use phases 0,
// 1 and 3; a negative phase would also land in the extended branch.
Pose kick(Grip g, int phase)
{
    Pose p = stance(g, 0);
    if (phase == 0) {
        p.hipF = 70;
        p.kneeF = 100;
        p.lean = -6;
    } else if (phase <= 2) {
        setLegs(p, 92, 2, -8, 4);
        p.lean = -14;
        p.mouth = 1;
    } else {
        p.hipF = 40;
        p.kneeF = 50;
    }
    return p;
}

// drawTenths is tenths of a full draw: 10 is full, and 0 with arrow false is the empty bow just
// after the loose.
Pose aim(int drawTenths, bool arrow)
{
    Pose p = stance(Grip::Bow, 0);
    p.shF = 88;
    p.elF = 0;
    p.weaponAngle = 0;
    p.twoHanded = true;
    p.bowDraw = drawTenths / 10.0;
    p.arrowNocked = arrow;
    p.lean = 2;
    p.hipF = 22;
    p.kneeF = 10;
    p.hipB = -18;
    return p;
}

// lift is added to each stage's own height, so fallen(2, 3) lies 3 points up. Only stage 3 and
// beyond closes the eyes, and stage 2 and beyond switches to the limbs spread on the back.
Pose fallen(int stage, double lift = 0)
{
    // 0, 1: flying back; 2+: on the back.
    Pose p;
    p.mouth = 2;
    setArms(p, 130, 20, 150, 10);
    setLegs(p, 35, 20, 15, 30);
    // The weapon's angle turns with the body: it trails level behind the head, never into the
    // ground.
    if (stage == 0) {
        p.rot = 35;
        p.lift = 6 + lift;
        p.weaponAngle = 150;
    } else if (stage == 1) {
        p.rot = 72;
        p.lift = 8 + lift;
        p.weaponAngle = 115;
    } else {
        p.rot = 90;
        p.lift = lift;
        setArms(p, 170, 10, 160, 20);
        setLegs(p, 10, 15, -5, 10);
        p.eyesClosed = stage >= 3;
        p.mouth = 0;
        p.weaponAngle = 90;
    }
    return p;
}

// The free hand on a grabbed enemy: the weapon in one hand, a pole raised out of the way.
Pose holding(Grip g, int t)
{
    // Builds on the stance with t, then frees the back hand by dropping the two-handed grip.
    Pose p = stance(g, t);
    p.twoHanded = false;
    if (g == Grip::Pole) {
        p.weaponAngle = 85;
        p.shF = 30;
        p.elF = 60;
    }
    return p;
}

// Only t = 0 and 1 are used: the lean eases from 25 to 15 as the figure rises from a kneel.
Pose kneel(Grip g, int t)
{
    Pose p = stance(g, 0);
    setLegs(p, 80, 90, -30, 120);
    p.lean = 25 - t * 10;
    if (g == Grip::Pole) {
        p.weaponAngle = 80;
    }
    return p;
}

// t runs 0..2 as the flinch eases: lean -16, -10, -4 and shiftX -3, -2, -1.
Pose hurt(Grip g, int t)
{
    Pose p = stance(g, 0);
    p.lean = -16 + t * 6;
    p.mouth = 2;
    p.shiftX = -3 + t;
    setLegs(p, 28, 18, -22, 12);
    p.shB = 60;
    p.elB = 60;
    p.headTilt = -10;
    if (g == Grip::Fists) {
        p.shF = 70;
        p.elF = 60;
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// Script building.

class Script {
public:
    // Keeps a reference to the spec, so the spec must outlive the Script. The style is stored by
    // value, and the grip is derived once from its weapon.
    Script(ActorSpec& spec, const CharacterStyle& st) : m_spec(spec), m_style(st), m_grip(gripOf(st.weapon)) {}

    Grip grip() const { return m_grip; }
    const CharacterStyle& style() const { return m_style; }

    // Every Pose field is printed into a text key, and a pose already seen returns its earlier
    // picture index. Repeating a pose therefore adds a step but no new picture. Angles that differ
    // only below the printed precision (0.01) share one picture.
    int figure(const Pose& p)
    {
        char key[512];
        std::snprintf(key, sizeof key,
                      "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %d %d %.2f %.2f %d %d %d %.2f "
                      "%.2f %d %.2f %d %.3f %.3f %.3f",
                      p.lift, p.lean, p.rot, p.hipF, p.kneeF, p.hipB, p.kneeB, p.shF, p.elF, p.shB, p.elB,
                      p.weaponAngle, p.grip, p.twoHanded, p.hideWeapon, p.trail, p.bowDraw, p.arrowNocked, p.mouth,
                      p.eyesClosed, p.alpha, p.shiftX, p.aura, p.headTilt, p.breath, p.auraColor.r, p.auraColor.g,
                      p.auraColor.b);
        auto it = m_cache.find(key);
        if (it != m_cache.end())
            return it->second;
        CharacterStyle st = m_style;
        // The lambda captures its own copies of the style and pose, so the drawing done later does
        // not depend on this Script still existing.
        int v = m_spec.addVisual([st, p](cairo_t* cr, double ppp) { Figure::draw(cr, st, p, ppp); });
        m_cache.emplace(key, v);
        return v;
    }

    // Standing body: a column over the anchor.
    Box body(double lift = 0) const
    {
        // Girth is capped at 1.3, so wider figures get no wider box. Example: size 1.04 and girth
        // 1 gives box(-10, lift, 21, 50); size 1.12 and girth 1.55 gives box(-15, lift, 29, 54).
        double s = m_style.size, g = std::min(1.3, m_style.girth);
        return box(-10 * s * g, lift, 20 * s * g, 48 * s);
    }
    Box lyingBody(double lift = 0) const
    {
        // Example at size 1: box(-30, lift, 52, 16), reaching 30 points behind the anchor and 22
        // in front.
        double s = m_style.size;
        return box(-30 * s, lift, 52 * s, 16 * s);
    }

    // Grows the action list as needed, so actions may be filled in any order. A step's index is
    // the order of calls for its action. A skipped action stays an empty list and later fails the
    // step count check in build.
    void step(int action, int visual, std::vector<Box> bodyBoxes, std::vector<Box> attackBoxes = {}, int flags = 0)
    {
        if (static_cast<int>(m_spec.actions.size()) <= action)
            m_spec.actions.resize(action + 1);
        m_spec.actions[action].push_back(StepSpec{visual, flags, std::move(bodyBoxes), std::move(attackBoxes)});
    }
    // One body box that rises with the pose's lift; attack boxes are added only where the caller
    // gives them.
    void pose(int action, const Pose& p, std::vector<Box> attackBoxes = {})
    {
        step(action, figure(p), {body(p.lift)}, std::move(attackBoxes));
    }
    // Lying steps take the flat body box and never an attack box.
    void lying(int action, const Pose& p) { step(action, figure(p), {lyingBody(p.lift)}); }

private:
    // The spec being filled; every step and picture is appended to it.
    ActorSpec& m_spec;
    CharacterStyle m_style;
    Grip m_grip;
    // Text key of a pose mapped to the picture index that addVisual returned for it.
    std::map<std::string, int> m_cache;
};

// kActorTypes is indexed from type - 1, so type numbers start at 1.
ActorSpec namedSpec(int type)
{
    ActorSpec spec;
    spec.type = type;
    spec.name = kActorTypes[type - 1].name;
    return spec;
}

// The first part of every fighter's action list: idle, walk.
void idleAndWalk(Script& s, int idleAction, int walkAction)
{
    Grip g = s.grip();
    // Idle takes four steps but only two pictures, since the repeated stances hit figure's cache.
    for (int t : {0, 0, 1, 1})
        s.pose(idleAction, stance(g, t));
    // Four pictures make the stride; the passing positions are left to the eye.
    for (int ph : {0, 1, 3, 4})
        s.pose(walkAction, walk(g, ph));
}

// ---------------------------------------------------------------------------------------------
// Heroes.

const unsigned kHeroAura[6] = {0, 0x7CFC7C, 0xB388FF, 0x9FD8FF, 0xFFD54A, 0xFF6E40};

// Five steps: windup, blow, follow-through, recovery, stance. Only the blow and the follow-through
// carry the reach box.
void heroStrike(Script& s, int action, bool thrust, Box reach)
{
    Grip g = s.grip();
    s.pose(action, strike(g, 0, thrust));
    s.pose(action, strike(g, 1, thrust), {reach});
    s.pose(action, strike(g, 2, thrust), {reach});
    s.pose(action, strike(g, 3, thrust));
    s.pose(action, stance(g, 0));
}

ActorSpec buildHero(int type)
{
    // Each block below fills one HeroAction, in the numbered order of the comments, and build
    // later checks every step count against the catalogue.
    ActorSpec spec = namedSpec(type);
    Script s(spec, ActorScripts::style(type));
    Grip g = s.grip();
    const bool archer = type == Actor::Huangzhong;
    const bool thrust = type == Actor::Zhaoyun;
    // kHeroAura is indexed by hero type 1..5; its first entry is never used.
    const Rgba aura = hex(kHeroAura[type]);
    // A hero's blows land on an enemy standing 40 to 80 points in front.
    const Box reach = box(8, 4, 72, 54);

    idleAndWalk(s, HeroAction::Stand, HeroAction::Walk);

    // 2 attack (the archer draws and looses one arrow at step 4).
    if (archer) {
        // Six steps for the archer: draws of 0.2, 0.6, 1.0 and 1.0, the loose with no arrow at
        // step 4, then the stance.
        for (int d : {2, 6, 10, 10})
            s.pose(HeroAction::Attack, aim(d, true));
        s.pose(HeroAction::Attack, aim(0, false));
        s.pose(HeroAction::Attack, stance(g, 0));
    } else {
        heroStrike(s, HeroAction::Attack, thrust, reach);
    }

    // 3 combo finisher (the archer looses three arrows, at steps 4, 6 and 9).
    if (archer) {
        for (int d : {3, 7, 10, 10})
            s.pose(HeroAction::Combo, aim(d, true));
        s.pose(HeroAction::Combo, aim(0, false));
        s.pose(HeroAction::Combo, aim(8, true));
        s.pose(HeroAction::Combo, aim(0, false));
        for (int d : {5, 10})
            s.pose(HeroAction::Combo, aim(d, true));
        s.pose(HeroAction::Combo, aim(0, false));
        s.pose(HeroAction::Combo, stance(g, 0));
    } else {
        // Seven steps for the others: windup, weapon raised high, slam, two shockwave steps, slam
        // again, recovery. The big box covers steps 2 to 5.
        Pose w = strike(g, 0, false);
        w.aura = 1;
        w.auraColor = aura;
        w.lean = -10;
        s.pose(HeroAction::Combo, w);
        Pose up = w;
        up.lift = 10;
        up.shF = 175;
        up.weaponAngle = 100;
        s.pose(HeroAction::Combo, up);
        Pose slam = lunge(stance(g, 0));
        slam.shF = 70;
        slam.elF = 5;
        slam.weaponAngle = -35;
        slam.trail = 165;
        slam.mouth = 1;
        slam.aura = 1;
        slam.auraColor = aura;
        // Spans x 0..92 and y 0..62, wider and taller than the plain reach.
        Box big = box(0, 0, 92, 62);
        s.pose(HeroAction::Combo, slam, {big});
        Pose wave = slam;
        wave.trail = 0;
        wave.aura = 3;
        s.pose(HeroAction::Combo, wave, {big});
        s.pose(HeroAction::Combo, wave, {big});
        s.pose(HeroAction::Combo, slam, {big});
        s.pose(HeroAction::Combo, strike(g, 3, false));
    }

    // 4 hold: the free hand grips the enemy, the weapon stays up.
    for (int t : {0, 1}) {
        Pose p = holding(g, t);
        p.shB = 84;
        p.elB = 6;
        p.lean = 6;
        if (archer) {
            p.weaponAngle = -80;
        }
        s.pose(HeroAction::GrabHold, p);
    }
    // 5 grab punch: a knee strike; reaches the held enemy 50 points ahead.
    {
        // Three steps: chamber, knee, release. Only the knee step has an attack box, spanning x
        // 8..70.
        Pose p = holding(g, 0);
        p.shB = 84;
        p.elB = 6;
        Pose knee = p;
        knee.hipF = 95;
        knee.kneeF = 100;
        knee.lean = 12;
        knee.mouth = 1;
        Pose chamber = p;
        chamber.hipF = 50;
        chamber.kneeF = 80;
        s.pose(HeroAction::GrabPunch, chamber);
        s.pose(HeroAction::GrabPunch, knee, {box(8, 4, 62, 46)});
        s.pose(HeroAction::GrabPunch, p);
    }
    // 6 throw.
    {
        // Five steps with no attack boxes: lift held for two steps, heave, follow-through, stance.
        Pose p = holding(g, 0);
        Pose lift = p;
        lift.shB = 170;
        lift.elB = 10;
        lift.lean = -12;
        lift.mouth = 1;
        Pose heave = p;
        heave.shB = 100;
        heave.elB = 0;
        heave.lean = 20;
        heave.hipF = 36;
        heave.kneeF = 30;
        Pose follow = heave;
        follow.shB = 60;
        follow.lean = 14;
        s.pose(HeroAction::Throw, lift);
        s.pose(HeroAction::Throw, lift);
        s.pose(HeroAction::Throw, heave);
        s.pose(HeroAction::Throw, follow);
        s.pose(HeroAction::Throw, stance(g, 0));
    }
    // 7 skill 1: a charging flurry (the hero slides forward through steps 0 to 6).
    {
        // Eight steps either way. The 140-wide box spans x 10..150 on steps 1 to 6; for the
        // archer, even steps draw fully with an arrow and odd steps show the loosed, empty bow.
        Box fan = box(0, 0, 90, 64);
        if (archer) {
            for (int i = 0; i < 8; ++i) {
                Pose p = aim(i % 2 ? 0 : 10, i % 2 == 0);
                p.aura = 1;
                p.auraColor = aura;
                if (i == 0)
                    s.pose(HeroAction::Skill1, p);
                else if (i == 7)
                    s.pose(HeroAction::Skill1, stance(g, 0));
                else
                    s.pose(HeroAction::Skill1, p, {box(10, 10, 140, 40)});
            }
        } else {
            // Alternating rising and falling cuts, then the crushing last blow.
            const double angles[] = {130, 60, -20, 60, -20, 60, -45};
            // Paired with angles by index; step 0 is the windup and has no trail.
            const double trails[] = {0, -120, 150, -120, 150, -120, 150};
            for (int i = 0; i < 7; ++i) {
                Pose p = i == 0 ? strike(g, 0, false) : lunge(stance(g, 0));
                p.twoHanded = g == Grip::Pole;
                // Shoulder 150 on the windup, then 100 on odd cuts and 70 on even ones.
                p.shF = i == 0 ? 150 : i % 2 ? 100 : 70;
                p.elF = 8;
                p.weaponAngle = angles[i];
                p.trail = trails[i];
                p.aura = 1;
                p.auraColor = aura;
                p.mouth = i ? 1 : 0;
                if (i == 6) {
                    p.lean = 26;
                    p.hipF = 50;
                    p.kneeF = 50;
                }
                if (i == 0)
                    s.pose(HeroAction::Skill1, p);
                else
                    s.pose(HeroAction::Skill1, p, {fan});
            }
            s.pose(HeroAction::Skill1, strike(g, 3, false));
        }
    }
    // 8 skill 2: a rising leap and a crushing landing.
    {
        // Eight steps: crouch twice, gather, four airborne steps, recovery. Spans x 0..84 and up
        // to 86 points to reach a hero in the air.
        Box high = box(0, 0, 84, 86);
        Pose crouch = stance(g, 0);
        setLegs(crouch, 60, 90, -10, 80);
        crouch.lean = 22;
        crouch.aura = 1;
        crouch.auraColor = aura;
        s.pose(HeroAction::Skill2, crouch);
        s.pose(HeroAction::Skill2, crouch);
        Pose gather = crouch;
        gather.shF = 20;
        gather.weaponAngle = -30;
        s.pose(HeroAction::Skill2, gather);
        // Rises to 32 and lands at 0; only the landing step (i == 3) gets aura 3.
        const double lifts[] = {18, 32, 22, 0};
        for (int i = 0; i < 4; ++i) {
            Pose p = stance(g, 0);
            p.lift = lifts[i];
            p.aura = i == 3 ? 3 : 1;
            p.auraColor = aura;
            p.mouth = 1;
            setLegs(p, 50, 70, 5, 60);
            if (archer) {
                // The archer replaces the whole pose, so the legs, mouth and aura 3 set above are
                // lost. Only the landing's setLegs below still applies to it.
                p = aim(10, true);
                p.lift = lifts[i];
                p.weaponAngle = -30 - i * 5;
                p.aura = 1;
                p.auraColor = aura;
            } else if (i < 2) {
                p.shF = 170;
                p.elF = 0;
                p.weaponAngle = 95;
                p.trail = -140;
            } else {
                p.shF = 70;
                p.elF = 5;
                p.weaponAngle = -55;
                p.trail = 150;
                p.lean = 20;
            }
            if (i == 3) {
                setLegs(p, 45, 60, -25, 30);
            }
            s.pose(HeroAction::Skill2, p, {archer ? box(10, 0, 130, 50) : high});
        }
        s.pose(HeroAction::Skill2, strike(g, 3, false));
    }
    // 9 jump: the drawing lifts the figure; 10 jump kick follows the same arc, step for step.
    const double jump[] = {0, 14, 26, 32, 26, 14, 0};
    // Seven steps on a symmetric arc peaking at 32 points; the first and last are crouched
    // take-off and landing.
    for (int i = 0; i < 7; ++i) {
        Pose p = stance(g, 0);
        p.lift = jump[i];
        if (i == 0 || i == 6) {
            setLegs(p, 50, 75, -5, 65);
            p.lean = 14;
        } else {
            setLegs(p, 55, 85, 20, 80);
            p.lean = 6;
        }
        s.pose(HeroAction::Jump, p);
    }
    for (int i = 0; i < 7; ++i) {
        Pose p = stance(g, 0);
        p.lift = jump[i];
        setLegs(p, 88, 4, -6, 70);
        p.lean = -8;
        p.mouth = 1;
        if (archer) {
            p.weaponAngle = -40;
        } else if (i >= 1 && i <= 3) {
            p.shF = 80;
            p.elF = 5;
            p.weaponAngle = -20 - i * 8;
            p.trail = 70;
        }
        if (i == 0 || i == 6) {
            p.hipF = 60;
            p.kneeF = 40;
        }
        // The box's y follows the same lift, so the kick's hit area rises and falls with the
        // figure.
        s.pose(HeroAction::JumpKick, p, {box(4, jump[i], 66, 42)});
    }
    // 11 hurt.
    s.pose(HeroAction::Hurt, hurt(g, 0));
    s.pose(HeroAction::Hurt, hurt(g, 1));
    s.pose(HeroAction::Hurt, hurt(g, 2));
    // 12: never started; a plain stance keeps the number taken.
    s.pose(HeroAction::Spare12, stance(g, 0));
    // 13 knock-down: thrown back, lying from step 2, still lying at step 10 (where it gets up).
    s.pose(HeroAction::KnockDown, fallen(0));
    s.pose(HeroAction::KnockDown, fallen(1));
    s.lying(HeroAction::KnockDown, fallen(2));
    for (int i = 3; i < 11; ++i)
        s.lying(HeroAction::KnockDown, fallen(3));
    // 14: never started.
    s.pose(HeroAction::Spare14, stance(g, 1));
    // 15 victory pose.
    for (int t : {0, 1}) {
        Pose p = stance(g, 0);
        p.mouth = t == 0 ? 1 : 0;
        p.lean = -4;
        if (archer) {
            p.shF = 170;
            p.elF = 0;
            p.weaponAngle = 90;
        } else {
            p.shF = 168 - t * 4;
            p.elF = 2;
            p.weaponAngle = 92 - t * 3;
            p.twoHanded = false;
            p.shB = 40;
            p.elB = 80;
        }
        p.aura = 1;
        p.auraColor = hex(0xFFE082);
        s.pose(HeroAction::Victory, p);
    }
    // 16 pick up an item.
    {
        // Four steps: bend, reach lower, raise the item overhead, stance.
        Pose p = stance(g, 0);
        p.twoHanded = false;
        p.lean = 38;
        setLegs(p, 60, 90, -15, 70);
        p.shB = 40;
        p.elB = 0;
        if (g == Grip::Pole)
            p.weaponAngle = 80;
        s.pose(HeroAction::PickUp, p);
        Pose q = p;
        q.shB = 20;
        q.lean = 45;
        s.pose(HeroAction::PickUp, q);
        Pose r = stance(g, 0);
        r.shB = 150;
        r.elB = 10;
        r.twoHanded = false;
        r.mouth = 1;
        if (g == Grip::Pole)
            r.weaponAngle = 80;
        s.pose(HeroAction::PickUp, r);
        s.pose(HeroAction::PickUp, stance(g, 0));
    }
    // 17 skill 3: a whirlwind that strikes on both sides.
    {
        // Spans x -62..80, hitting behind as well as in front of the anchor.
        Box both = box(-62, 0, 142, 64);
        Pose w = strike(g, 0, false);
        w.aura = 1;
        w.auraColor = aura;
        s.pose(HeroAction::Skill3, w);
        // Eight steps in all. For the others the weapon alternates between 0 and 175 degrees; the
        // archer sweeps the bow from 20 to 145 in steps of 25.
        for (int i = 0; i < 6; ++i) {
            Pose p = lunge(stance(g, 0));
            p.aura = 2;
            p.auraColor = aura;
            p.mouth = 1;
            if (archer) {
                p = aim(i % 2 ? 10 : 4, true);
                p.weaponAngle = 20 + i * 25;
                p.aura = 2;
                p.auraColor = aura;
            } else {
                p.shF = 90;
                p.elF = 0;
                p.weaponAngle = i % 2 ? 175 : 0;
                p.trail = 170;
                p.lean = 10 + (i % 2) * 8;
            }
            s.pose(HeroAction::Skill3, p, {both});
        }
        s.pose(HeroAction::Skill3, strike(g, 3, false));
    }
    return spec;
}

// ---------------------------------------------------------------------------------------------
// Enemies.

enum class Move {
    // Each move is a pattern that enemyAttack stretches or cuts to the catalogue's step count for
    // that attack.
    Strike,
    Thrust,
    Kick,
    Shoot,
    ThrowBomb,
    ThrowHammers,
    Charge,
    LeapSlam,
    Pound,
    Spin,
    Dash,
    Fire,
    Tantrum
};

// How an enemy attack looks; its action number and step count come from the catalogue.
struct EnemyAttack {
    // Action number under EnemyAction; the plan uses the A1..A6 names below.
    int action;
    Move move;
};

// An enemy type and its attacks, in the order they are appended to the spec.
struct EnemyPlan {
    int type;
    std::vector<EnemyAttack> attacks;
};

// Short names so the plan table fits one enemy per line.
constexpr int A1 = EnemyAction::Attack1, A2 = EnemyAction::Attack2, A3 = EnemyAction::Attack3,
              A4 = EnemyAction::Attack4, A5 = EnemyAction::Attack5, A6 = EnemyAction::Attack6;

// Searched by type in buildEnemy. The loop does not stop at a match, so a type listed twice would
// use its last entry. A type not listed makes buildEnemy throw.
const EnemyPlan kEnemyPlans[] = {
    {Actor::Shejianbin, {{A1, Move::Shoot}, {A2, Move::Kick}}},
    {Actor::Chachabin, {{A1, Move::Thrust}, {A2, Move::Strike}, {A3, Move::Thrust}}},
    {Actor::Changqiangbin, {{A1, Move::Thrust}, {A2, Move::Strike}, {A3, Move::Thrust}}},
    {Actor::Renzhebin,
     {{A1, Move::Strike}, {A2, Move::Dash}, {A3, Move::Dash}, {A4, Move::LeapSlam}, {A5, Move::Spin}}},
    {Actor::Pangzibin,
     {{A1, Move::Strike}, {A2, Move::Charge}, {A3, Move::Strike}, {A4, Move::Charge}, {A5, Move::Charge}}},
    {Actor::Feifei,
     {{A1, Move::Charge}, {A2, Move::ThrowBomb}, {A3, Move::ThrowHammers}, {A4, Move::Dash}, {A5, Move::Tantrum}}},
    {Actor::Xiahoujie, {{A1, Move::Charge}, {A2, Move::Strike}}},
    {Actor::Lidian, {{A1, Move::Charge}, {A2, Move::Strike}}},
    {Actor::Xiahoudun,
     {{A1, Move::Strike},
      {A2, Move::Thrust},
      {A3, Move::Fire},
      {A4, Move::LeapSlam},
      {A5, Move::Spin},
      {A6, Move::ThrowBomb}}},
    {Actor::Xuzhu, {{A1, Move::Charge}, {A2, Move::Charge}, {A3, Move::Pound}, {A4, Move::Strike}}},
    {Actor::Meimei, {{A1, Move::Dash}, {A2, Move::Strike}, {A3, Move::Spin}, {A4, Move::Kick}}},
    {Actor::Meiya, {{A1, Move::Dash}, {A2, Move::Strike}, {A3, Move::Spin}, {A4, Move::Kick}}},
    {Actor::Meiling, {{A1, Move::Dash}, {A2, Move::Strike}, {A3, Move::Spin}, {A4, Move::Kick}}},
    {Actor::Yanming, {{A1, Move::Strike}, {A2, Move::Dash}}},
    {Actor::Chunyuqiong, {{A1, Move::Strike}, {A2, Move::Charge}}},
    {Actor::Caoren, {{A1, Move::Strike}, {A2, Move::Dash}, {A3, Move::Spin}, {A4, Move::Charge}}},
};

// D and front come from the standoff tables. Example, type 6: front = 113 + 4 = 117, reach spans x
// 6..117, and wide starts at -(50 / 2) - 20 = -45 with width 117 + 25 + 20 = 162, so it also ends
// at 117.
void enemyAttack(Script& s, int type, const EnemyAttack& a)
{
    Grip g = s.grip();
    const int D = kStandoff[type];
    // The blow covers a hero standing anywhere from close by out to where this enemy may have
    // stopped, and no farther than about half a hero's body beyond that.
    const int front = farthestStop(type) + 4;
    const Box reach = box(6, 4, front - 6, 50);
    const Box wide = box(-D / 2 - 20, 0, front + D / 2 + 20, 56);
    // Every move below is sized by this count; Shoot alone always writes seven steps regardless.
    const int n = actorActionSteps(type, a.action);
    // blow = n / 2. Example n = 7: step 0 is stance t = 1, steps 1 and 2 windup, step 3 the blow
    // and step 4 the follow-through (both with reach), steps 5 and 6 recovery. With n = 1 the only
    // step is the blow.
    auto strikeSeq = [&](bool thrust) {
        // windup for the first steps, the blow in the middle, recovery at the end
        int blow = n / 2;
        for (int i = 0; i < n; ++i) {
            if (i < blow - 1)
                s.pose(a.action, i == 0 ? stance(g, 1) : strike(g, 0, thrust));
            else if (i == blow - 1)
                s.pose(a.action, strike(g, 0, thrust));
            else if (i <= blow + 1)
                s.pose(a.action, strike(g, i == blow ? 1 : 2, thrust), {reach});
            else
                s.pose(a.action, strike(g, 3, thrust));
        }
    };
    switch (a.move) {
    case Move::Strike: strikeSeq(false); break;
    case Move::Thrust: strikeSeq(true); break;
    // n = 6: steps 0 to 2 chamber, 3 and 4 the extended kick with reach, 5 recovery.
    case Move::Kick: {
        int blow = n / 2;
        for (int i = 0; i < n; ++i) {
            if (i < blow)
                s.pose(a.action, kick(g, 0));
            else if (i <= blow + 1)
                s.pose(a.action, kick(g, 1), {reach});
            else
                s.pose(a.action, kick(g, 3));
        }
        break;
    }
    // Always seven steps whatever n is, so the catalogue must give this attack seven or build
    // throws.
    case Move::Shoot: {
        // Draw over six steps; the arrow leaves at step 6.
        const int draws[] = {2, 4, 6, 8, 10, 10};
        for (int d : draws)
            s.pose(a.action, aim(d, true));
        s.pose(a.action, aim(0, false));
        break;
    }
    // Steps 0 to 3 wind up, index 4 is the toss, and every later step holds the follow-through;
    // the weapon is hidden throughout.
    case Move::ThrowBomb: {
        // The bomb leaves the hand at step 5.
        Pose p = stance(g, 0);
        p.hideWeapon = true;
        Pose wind = p;
        wind.shF = -40;
        wind.elF = 30;
        wind.lean = -10;
        wind.shB = 60;
        wind.elB = 40;
        Pose toss = p;
        toss.shF = 150;
        toss.elF = 0;
        toss.lean = 14;
        toss.mouth = 1;
        Pose follow = p;
        follow.shF = 100;
        follow.lean = 10;
        for (int i = 0; i < n; ++i)
            s.pose(a.action, i < 4 ? wind : i == 4 ? toss : follow);
        break;
    }
    // The tosses are indices 2 and 5, with the back arm on the second throw. Any step past index 7
    // repeats the plain stance.
    case Move::ThrowHammers: {
        // Two hammers: the first flies from step 3, the second from step 6.
        Pose p = stance(g, 0);
        p.hideWeapon = true;
        Pose wind = p;
        wind.shF = -50;
        wind.elF = 40;
        wind.lean = -10;
        Pose toss = p;
        toss.shF = 140;
        toss.elF = 0;
        toss.lean = 12;
        toss.mouth = 1;
        Pose wind2 = p;
        wind2.shB = -50;
        wind2.elB = 40;
        wind2.lean = -10;
        Pose toss2 = p;
        toss2.shB = 140;
        toss2.elB = 0;
        toss2.lean = 12;
        toss2.mouth = 1;
        const Pose* seq[] = {&wind, &wind, &toss, &wind2, &wind2, &toss2, &p, &p};
        for (int i = 0; i < n; ++i)
            s.pose(a.action, *seq[std::min(i, 7)]);
        break;
    }
    // First two steps windup, last two recovery. Every step between runs with the reach box,
    // cycling walk phases (i * 2) % 6: i = 2, 3, 4 give 4, 0, 2.
    case Move::Charge: {
        // Lowered weapon or shoulder, running; the blow lands all the way.
        for (int i = 0; i < n; ++i) {
            if (i < 2) {
                Pose p = strike(g, 0, true);
                p.lean = -6;
                s.pose(a.action, p);
                continue;
            }
            if (i >= n - 2) {
                s.pose(a.action, strike(g, 3, true));
                continue;
            }
            Pose p = walk(g, (i * 2) % 6);
            p.lean = 22;
            p.mouth = 1;
            if (g == Grip::Pole) {
                p.shF = 86;
                p.elF = 2;
                p.weaponAngle = 0;
                p.twoHanded = true;
            } else if (g == Grip::Blade) {
                p.shF = 80;
                p.elF = 5;
                p.weaponAngle = 10;
            } else {
                p.shF = 60;
                p.elF = 40;
                p.lean = 30;
            }
            s.pose(a.action, p, {reach});
        }
        break;
    }
    // Step 0 winds up and the last two recover. Middle steps alternate blow (even i) and
    // follow-through (odd i); the Fists grip swaps in a whole kick pose.
    case Move::Dash: {
        for (int i = 0; i < n; ++i) {
            if (i == 0) {
                s.pose(a.action, strike(g, 0, false));
                continue;
            }
            if (i >= n - 2) {
                s.pose(a.action, strike(g, 3, false));
                continue;
            }
            Pose p = strike(g, 1 + (i % 2), false);
            p.lean = 24;
            setLegs(p, 60, 30, -40, 10);
            if (g == Grip::Fists) {
                p = kick(g, 1);
            }
            s.pose(a.action, p, {reach});
        }
        break;
    }
    // Example n = 14: slam = 11, so steps 0 and 1 crouch, 2 to 10 are airborne, 11 and 12 slam
    // with the wide box, and 13 recovers. With n = 12 the slam is the last step and there is no
    // recovery.
    case Move::LeapSlam: {
        // Crouch, leap, land hard near the end (the screen shakes there for the big ones).
        int slam = n >= 12 ? 11 : n - 3;
        for (int i = 0; i < n; ++i) {
            Pose p = stance(g, 0);
            if (i < 2) {
                setLegs(p, 60, 90, -10, 80);
                p.lean = 20;
                s.pose(a.action, p);
                continue;
            }
            if (i < slam) {
                // t runs across the airborne steps at their midpoints; for slam = 11, step 6 gives
                // t = 4.5 / 9 = 0.5 and the peak lift of 40.
                double t = (i - 2 + 0.5) / (slam - 2);
                p.lift = 40 * std::sin(t * M_PI);
                setLegs(p, 55, 85, 20, 80);
                p.shF = 170;
                p.elF = 0;
                p.weaponAngle = 100;
                s.pose(a.action, p);
                continue;
            }
            if (i <= slam + 1) {
                p = lunge(p);
                p.shF = 70;
                p.elF = 4;
                p.weaponAngle = -50;
                p.trail = 150;
                p.mouth = 1;
                p.aura = 3;
                p.auraColor = hex(0xFFB74D);
                s.pose(a.action, p, {wide});
                continue;
            }
            s.pose(a.action, strike(g, 3, false));
        }
        break;
    }
    // Three raised steps, two pounding steps with the wide box, then recovery for the rest.
    case Move::Pound: {
        Pose raise = stance(g, 0);
        raise.shF = 175;
        raise.elF = 0;
        raise.weaponAngle = 100;
        raise.lean = -8;
        raise.mouth = 1;
        Pose pound = lunge(stance(g, 0));
        pound.shF = 60;
        pound.elF = 0;
        pound.weaponAngle = -70;
        pound.trail = 160;
        pound.aura = 3;
        pound.auraColor = hex(0xFFB74D);
        for (int i = 0; i < n; ++i) {
            if (i < 3)
                s.pose(a.action, raise);
            else if (i <= 4)
                s.pose(a.action, pound, {wide});
            else
                s.pose(a.action, strike(g, 3, false));
        }
        break;
    }
    // First and last steps are stance t = 1; the middle steps alternate the weapon between 180 and
    // 0 degrees, all with the wide box.
    case Move::Spin: {
        for (int i = 0; i < n; ++i) {
            if (i == 0 || i == n - 1) {
                s.pose(a.action, stance(g, 1));
                continue;
            }
            Pose p = lunge(stance(g, 0));
            p.aura = 2;
            p.auraColor = hex(0xB0BEC5);
            p.shF = 90;
            p.elF = 0;
            p.weaponAngle = i % 2 ? 180 : 0;
            p.trail = 160;
            s.pose(a.action, p, {wide});
        }
        break;
    }
    // Steps 2 to n-2 breathe fire; the box spans x 8..front and y 18..58.
    case Move::Fire: {
        for (int i = 0; i < n; ++i) {
            Pose p = stance(g, 0);
            p.lean = -6;
            p.mouth = 1;
            if (i >= 2 && i < n - 1) {
                p.breath = true;
                s.pose(a.action, p, {box(8, 18, front - 8, 40)});
            } else
                s.pose(a.action, p);
        }
        break;
    }
    // The front leg alternates kicks on odd steps; the arms stay raised throughout, and steps 2 to
    // n-2 hit with reach.
    case Move::Tantrum: {
        for (int i = 0; i < n; ++i) {
            Pose p = stance(g, 0);
            p.hipF = i % 2 ? 70 : 10;
            p.kneeF = i % 2 ? 80 : 5;
            p.shF = 150;
            p.shB = 140;
            p.mouth = 1;
            p.lean = -6;
            if (i >= 2 && i < n - 1)
                s.pose(a.action, p, {reach});
            else
                s.pose(a.action, p);
        }
        break;
    }
    }
}

ActorSpec buildEnemy(int type)
{
    // Actions are filled in order: idle, walk, hurt, knocked down, death, held, thrown, then the
    // plan's attacks.
    ActorSpec spec = namedSpec(type);
    Script s(spec, ActorScripts::style(type));
    Grip g = s.grip();
    const EnemyPlan* plan = nullptr;
    for (const EnemyPlan& p : kEnemyPlans)
        if (p.type == type)
            plan = &p;
    if (!plan)
        throw std::runtime_error("no plan for enemy type");

    idleAndWalk(s, EnemyAction::Idle, EnemyAction::Walk);
    // Hurt is three steps easing out of the flinch, t = 0..2.
    for (int t = 0; t < 3; ++t)
        s.pose(EnemyAction::Hurt, hurt(g, t));
    // 3 knocked down: falls, lies, and gets up through the last steps (bosses see them).
    {
        // The total is 8 + max(0, n - 8) steps, so n below 8 makes build throw. Example n = 14:
        // indices 3 to 8 lie on the ground, with stage 2 at 3 and 7 and stage 3 elsewhere, then 1
        // + 4 steps to stand: 14 in all.
        int n = actorActionSteps(type, EnemyAction::KnockDown);
        s.pose(EnemyAction::KnockDown, fallen(0));
        s.pose(EnemyAction::KnockDown, fallen(1));
        s.lying(EnemyAction::KnockDown, fallen(2));
        for (int i = 3; i < n - 5; ++i)
            s.lying(EnemyAction::KnockDown, fallen(i % 4 == 3 ? 2 : 3));
        s.lying(EnemyAction::KnockDown, fallen(2));
        s.pose(EnemyAction::KnockDown, kneel(g, 0));
        s.pose(EnemyAction::KnockDown, kneel(g, 0));
        s.pose(EnemyAction::KnockDown, kneel(g, 1));
        s.pose(EnemyAction::KnockDown, stance(g, 0));
    }
    // 4 death: falls and blinks out; the battle takes it away at step 11.
    s.pose(EnemyAction::Death, fallen(0));
    s.pose(EnemyAction::Death, fallen(1));
    // Twelve steps. Odd steps from 5 (5, 7, 9, 11) show no picture but keep the lying body box,
    // which makes the blink.
    for (int i = 2; i < 12; ++i) {
        if (i >= 5 && i % 2 == 1)
            s.step(EnemyAction::Death, -1, {s.lyingBody()});
        else
            s.lying(EnemyAction::Death, fallen(3));
    }
    // 5 held: dangling and kicking.
    for (int t = 0; t < 2; ++t) {
        // Two steps swapping arm and leg angles for the kicking.
        Pose p = hurt(g, 0);
        p.lift = 4;
        p.shF = 130 + t * 20;
        p.shB = 110 - t * 20;
        p.hipF = t ? 40 : 5;
        p.kneeF = t ? 50 : 10;
        p.hipB = t ? -10 : 25;
        s.pose(EnemyAction::Held, p);
    }
    // 6 thrown: flies flat, bounces, lies, gets up at the end.
    {
        // Sixteen steps: flight, five bounces rising 14, 12, 10, 7, 4 points, two lying, six eyes
        // closed, two kneeling. lifts[0] is not read; the first step sets 12 itself.
        const double lifts[] = {12, 14, 12, 10, 7, 4};
        Pose first = fallen(1);
        first.lift = 12;
        s.pose(EnemyAction::Thrown, first);
        for (int i = 1; i < 6; ++i) {
            Pose p = fallen(2, lifts[i]);
            p.mouth = 2;
            // Stage 2 already leaves eyes open; the mouth stays open, where stage 2 alone would
            // close it.
            p.eyesClosed = false;
            s.lying(EnemyAction::Thrown, p);
        }
        s.lying(EnemyAction::Thrown, fallen(2));
        s.lying(EnemyAction::Thrown, fallen(2, 3));
        for (int i = 8; i < 14; ++i)
            s.lying(EnemyAction::Thrown, fallen(3));
        s.pose(EnemyAction::Thrown, kneel(g, 0));
        s.pose(EnemyAction::Thrown, kneel(g, 1));
    }
    // Attacks are placed by their action number through step's resize, not by their order in the
    // plan.
    for (const EnemyAttack& a : plan->attacks)
        enemyAttack(s, type, a);
    return spec;
}

// ---------------------------------------------------------------------------------------------
// Projectiles and the box.

struct Rgb {
    // Components in cairo's 0..1 range.
    double r, g, b;
};

void setRgb(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Fills the current path and outlines it.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb outline, double width)
{
    // fill_preserve keeps the path for the outline stroke; the stroke then clears it.
    setRgb(cr, fill);
    cairo_fill_preserve(cr);
    setRgb(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A round-ended wooden shaft along the x axis: a dark edge with the lighter wood inside.
void drawShaft(cairo_t* cr, double x0, double x1, Rgb edge, double width, Rgb wood, double woodWidth)
{
    // The wide dark stroke goes first and the narrower wood over it, leaving a rim of (width -
    // woodWidth) / 2 each side; the arrow's 2.2 and 1.2 leave 0.5.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        setRgb(cr, pass == 0 ? edge : wood);
        cairo_set_line_width(cr, pass == 0 ? width : woodWidth);
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x1, 0);
        cairo_stroke(cr);
    }
}

// Drawn in points after the scale: tail at x 0, tip at 36, fletching around the tail, streaks
// behind it at negative x.
void drawArrow(cairo_t* cr, double ppp)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    drawShaft(cr, 0, 30, {0.1, 0.08, 0.06}, 2.2, {0.62, 0.42, 0.2}, 1.2);
    polygonPath(cr, {{29, -2.4}, {36, 0}, {29, 2.4}});
    fillOutlined(cr, {0.85, 0.87, 0.9}, {0.1, 0.1, 0.1}, 0.6);
    for (double y : {-2.5, 2.5}) {
        polygonPath(cr, {{0, 0}, {-3, y}, {5, 0}});
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_fill(cr);
    }
    // Speed streak.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, -14, -1.5);
    cairo_line_to(cr, -3, -1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, -10, 1.5);
    cairo_line_to(cr, -2, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A thrown or shot missile: each action waits (nothing shown) until it leaves the hand, then
// flies at its own height. Boxes are given with their top measured down from that height.
struct Flight {
    // Total steps of this flight, which become one action.
    int steps;
    // Index of the first step that shows the missile; earlier steps show nothing.
    int firstFlying;
    // Points above the anchor at which the missile flies.
    int height;
};

struct MissileShape {
    // Horizontal shift in points applied before the shape is drawn.
    double drawX;
    void (*draw)(cairo_t* cr, double ppp);
    Box body, attack; // y: points below the flight height
    const int* spin;  // turn flags per flying step, four in turn; null: never turned
};

// Each Flight appends one new action, so the list's order is the action order. One picture serves
// all its flying steps. Every step has a body box, and flying steps add the attack box. Example:
// arrow at height 36 gets body y 36 - 4 = 32 and attack y 36 - 6 = 30.
void addFlights(ActorSpec& spec, const MissileShape& m, std::initializer_list<Flight> flights)
{
    for (const Flight& f : flights) {
        int h = f.height;
        const double drawX = m.drawX;
        void (*draw)(cairo_t*, double) = m.draw;
        int v = spec.addVisual([h, drawX, draw](cairo_t* cr, double ppp) {
            cairo_save(cr);
            // Negative because cairo's y grows downward; this raises the picture h points.
            cairo_translate(cr, drawX * ppp, -h * ppp);
            draw(cr, ppp);
            cairo_restore(cr);
        });
        spec.actions.emplace_back();
        for (int i = 0; i < f.steps; ++i) {
            StepSpec st;
            st.body = {box(m.body.x, h - m.body.y, m.body.w, m.body.h)};
            if (i >= f.firstFlying) {
                st.visual = v;
                if (m.spin)
                    st.flags = m.spin[(i - f.firstFlying) % 4];
                st.attack = {box(m.attack.x, h - m.attack.y, m.attack.w, m.attack.h)};
            }
            spec.actions.back().push_back(st);
        }
    }
}

ActorSpec buildArrow()
{
    ActorSpec spec = namedSpec(kActorArrow);
    const MissileShape arrow{16, drawArrow, {14, 4, 38, 8}, {14, 6, 38, 12}, nullptr};
    // Four actions; for example the first stays unseen for steps 0 to 5 and flies at height 36
    // from step 6.
    addFlights(spec, arrow,
               {{ActorSteps::kArrow[0], 6, 36},
                {ActorSteps::kArrow[1], 4, 30},
                {ActorSteps::kArrow[2], 9, 42},
                {ActorSteps::kArrow[3], 4, 36}});
    return spec;
}

// spin is in radians and turns the whole bomb, fuse and spark included.
void drawBomb(cairo_t* cr, double ppp, double spin)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    cairo_rotate(cr, spin);
    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
    fillOutlined(cr, {0.12, 0.12, 0.14}, {0, 0, 0}, 0.8);
    cairo_arc(cr, -2, -2, 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.7, 0.55, 0.3);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 3, -5);
    cairo_curve_to(cr, 5, -8, 7, -8, 8, -10);
    cairo_stroke(cr);
    cairo_arc(cr, 8.5, -10.5, 2.2, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.75, 0.1);
    cairo_fill(cr);
    cairo_arc(cr, 8.5, -10.5, 1, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// smoke runs 0..1. Flames are drawn only below 0.5, shrinking by (1 - 2 * smoke) to nothing there.
// Smoke opacity is 0.8 * (1 - smoke). Example, size 36 and smoke 0: three flame layers of radius
// 36, 25.92 and 15.84.
void drawBlast(cairo_t* cr, double ppp, double size, double smoke)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    // Fire ball on the ground, then smoke that thins out.
    const int spikes = 12;
    if (smoke < 0.5) {
        for (int layer = 0; layer < 3; ++layer) {
            double r = size * (1 - layer * 0.28) * (1 - 2 * smoke); // the flames die down as the smoke rises
            // A spiky dome over the ground, closed along the ground line.
            cairo_new_path(cr);
            // Twenty-five points over a half turn, alternating full and 0.72 radius for the
            // spikes; negative y keeps the dome above the ground.
            for (int i = 0; i <= spikes * 2; ++i) {
                double a = M_PI * i / (spikes * 2);
                double rr = (i % 2 ? r * 0.72 : r);
                double x = std::cos(a) * rr, y = -std::sin(a) * rr * 1.05;
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            static const double col[3][3] = {{0.85, 0.2, 0.05}, {1, 0.55, 0.1}, {1, 0.92, 0.5}};
            cairo_set_source_rgba(cr, col[layer][0], col[layer][1], col[layer][2], 0.95);
            cairo_fill(cr);
        }
    }
    if (smoke > 0) {
        double a = std::max(0.0, 1.0 - smoke) * 0.8;
        for (int i = 0; i < 5; ++i) {
            double x = -size * 0.7 + i * size * 0.35, y = -size * (0.4 + 0.4 * smoke) - (i % 2) * 5;
            cairo_arc(cr, x, y, size * 0.32 * (1 + smoke * 0.5), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, a);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

ActorSpec buildBomb()
{
    // One action of ActorSteps::kBomb steps; before step 5 there is no picture, only the body box.
    ActorSpec spec = namedSpec(kActorBomb);
    spec.actions.emplace_back();
    auto& steps = spec.actions.back();
    // Steps 0-4: still in the thrower's hand (the thrower draws it); 5-11 the arc; 12 onward the
    // blast on the ground, dangerous for its first steps, then smoke.
    const double arc[] = {40, 54, 60, 58, 48, 32, 12};
    for (int i = 0; i < ActorSteps::kBomb; ++i) {
        StepSpec st;
        st.body = {box(-8, 0, 16, 16)};
        if (i >= 5 && i <= 11) {
            // Each arc step adds its own picture, turned 0.9 radians more than the one before.
            double h = arc[i - 5], spin = (i - 5) * 0.9;
            st.visual = spec.addVisual([h, spin](cairo_t* cr, double ppp) {
                cairo_save(cr);
                cairo_translate(cr, 0, -h * ppp);
                drawBomb(cr, ppp, spin);
                cairo_restore(cr);
            });
            st.body = {box(-7, h - 7, 14, 14)};
        } else if (i >= 12) {
            // Size grows 18, 24, 30, 36 over steps 12 to 15 and then stays 36. Smoke is 0 through
            // step 17 and reaches 1 at step 37.
            double size = i < 16 ? 18 + (i - 12) * 6 : 36;
            double smoke = i < 17 ? 0 : std::min(1.0, (i - 17) / 20.0);
            int key = i < 17 ? i : 17 + (i - 17) / 3; // smoke changes every third step
            (void)key;
            st.visual = spec.addVisual([size, smoke](cairo_t* cr, double ppp) { drawBlast(cr, ppp, size, smoke); });
            // Only steps 12 to 15 hurt; step 12 gives box(-18, 0, 36, 25).
            if (i < 16)
                st.attack = {box(-size, 0, size * 2, size * 1.4)};
            st.body = {box(-16, 0, 32, 20)};
        }
        steps.push_back(st);
    }
    return spec;
}

// Shaft from x -9 to 6, head from x 4 to 12 and y -6 to 6, in points.
void drawHammer(cairo_t* cr, double ppp)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    drawShaft(cr, -9, 6, {0.1, 0.08, 0.06}, 3.6, {0.55, 0.35, 0.18}, 2.2);
    cairo_rectangle(cr, 4, -6, 8, 12);
    fillOutlined(cr, {0.45, 0.47, 0.5}, {0.1, 0.1, 0.1}, 0.9);
    cairo_restore(cr);
}

ActorSpec buildHammer()
{
    ActorSpec spec = namedSpec(kActorHammer);
    // One picture turned a quarter at a time through the part's rotation flags.
    static const int spin[] = {0, 16, 8, 4};
    const MissileShape hammer{14, drawHammer, {2, 8, 24, 16}, {0, 10, 28, 20}, spin};
    // Two actions: the first flies from step 3 at height 34, the second from step 6 at 46, both
    // turning through spin.
    addFlights(spec, hammer, {{ActorSteps::kHammer[0], 3, 34}, {ActorSteps::kHammer[1], 6, 46}});
    return spec;
}

// crack 0 draws none, above 0 the upper crack, above 1 the crack down to the base; shake moves the
// crate sideways.
void drawCrate(cairo_t* cr, double ppp, double crack, double shake)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    cairo_translate(cr, shake, 0);
    const double w = 30, h = 28;
    cairo_rectangle(cr, -w / 2, -h, w, h);
    fillOutlined(cr, {0.62, 0.4, 0.2}, {0.2, 0.12, 0.06}, 1.4);
    cairo_set_line_width(cr, 2.4);
    cairo_set_source_rgb(cr, 0.42, 0.26, 0.12);
    cairo_move_to(cr, -w / 2 + 2, -2);
    cairo_line_to(cr, w / 2 - 2, -h + 2);
    cairo_stroke(cr);
    cairo_move_to(cr, -w / 2 + 2, -h + 2);
    cairo_line_to(cr, w / 2 - 2, -2);
    cairo_stroke(cr);
    cairo_rectangle(cr, -w / 2, -h, w, h);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.5, 0.32, 0.15);
    cairo_stroke(cr);
    // Iron corners.
    for (double x : {-w / 2, w / 2 - 5})
        for (double y : {-h, -5.0}) {
            cairo_rectangle(cr, x, y, 5, 5);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
            cairo_fill(cr);
        }
    if (crack > 0) {
        cairo_set_source_rgb(cr, 0.08, 0.05, 0.02);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, -3, -h);
        cairo_line_to(cr, 1, -h + 8);
        cairo_line_to(cr, -4, -h + 14);
        if (crack > 1) {
            cairo_line_to(cr, 3, -h + 22);
            cairo_line_to(cr, 0, 0);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Each plank row is an x factor, a height factor and a turn factor, all scaled by spread. fall
// 0..1 brings every plank down to y = -4, and the dust shows only while fall is below 0.5.
void drawDebris(cairo_t* cr, double ppp, double spread, double fall)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    const double planks[6][3] = {{-1, 1.2, 0.4},   {1, 1.0, -0.6}, {-0.6, 1.6, 1.2},
                                 {0.7, 1.5, -1.1}, {0, 1.9, 0.2},  {-1.2, 0.6, 2.0}};
    for (const auto& pl : planks) {
        double x = pl[0] * spread, y = -(1 - fall) * pl[1] * spread - 4;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, pl[2] * (0.5 + spread / 20));
        cairo_rectangle(cr, -7, -2, 14, 4);
        fillOutlined(cr, {0.6, 0.38, 0.18}, {0.2, 0.12, 0.06}, 0.8);
        cairo_restore(cr);
    }
    if (fall < 0.5) {
        cairo_arc(cr, 0, -12, spread * 0.9, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.9, 0.85, 0.7, 0.35 * (1 - fall * 2));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The seven items a broken box can reveal: three foods that heal, four treasures.
void drawItem(cairo_t* cr, double ppp, int item, double glint)
{
    cairo_save(cr);
    cairo_scale(cr, ppp, ppp);
    // The path is built under a scale, then the transform is restored. Cairo keeps the path's
    // shape, so strokes that follow use the unscaled line width.
    auto ellipse = [&](double x, double y, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    // Every item part is inked with the same dark outline.
    auto inked = [&](Rgb fill) { fillOutlined(cr, fill, {0.15, 0.1, 0.05}, 0.9); };
    ellipse(0, -1, 12, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    switch (item) {
    case 2: // steamed bun
        ellipse(0, -6, 9, 6);
        inked({0.98, 0.95, 0.88});
        cairo_move_to(cr, -3, -11);
        cairo_line_to(cr, 0, -8);
        cairo_line_to(cr, 3, -11);
        cairo_set_source_rgb(cr, 0.6, 0.5, 0.4);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        break;
    case 3: // roast leg
        ellipse(-2, -7, 8, 6);
        inked({0.72, 0.38, 0.12});
        cairo_rectangle(cr, 5, -8.5, 7, 3);
        inked({0.97, 0.95, 0.9});
        break;
    case 4: // whole roast chicken on a plate
        ellipse(0, -3, 13, 3.5);
        inked({0.9, 0.92, 0.95});
        ellipse(0, -9, 10, 7);
        inked({0.8, 0.45, 0.12});
        ellipse(-3, -12, 3, 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_fill(cr);
        break;
    case 5: // gold ingot
        cairo_move_to(cr, -11, -9);
        cairo_curve_to(cr, -8, -2, 8, -2, 11, -9);
        cairo_line_to(cr, 7, -1);
        cairo_line_to(cr, -7, -1);
        cairo_close_path(cr);
        inked({0.98, 0.78, 0.2});
        ellipse(0, -8, 4.5, 3.5);
        inked({1, 0.86, 0.35});
        break;
    case 6: // jade disc
        ellipse(0, -8, 8, 7);
        inked({0.3, 0.75, 0.5});
        ellipse(0, -8, 2.6, 2.3);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.05);
        cairo_fill(cr);
        break;
    case 7: // string of coins
        for (int i = 0; i < 4; ++i) {
            ellipse(-7 + i * 4.5, -5 - (i % 2), 3.6, 3.6);
            inked({0.85, 0.65, 0.2});
            cairo_rectangle(cr, -8 + i * 4.5, -6 - (i % 2), 2, 2);
            cairo_set_source_rgb(cr, 0.3, 0.2, 0.1);
            cairo_fill(cr);
        }
        break;
    case 8: // pearl
        ellipse(0, -7, 6.5, 6.5);
        inked({0.92, 0.9, 0.98});
        ellipse(-2, -9, 2, 1.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
        break;
    }
    if (glint > 0) {
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.95);
        polygonPath(cr, {{7, -16}, {8, -13}, {11, -12}, {8, -11}, {7, -8}, {6, -11}, {3, -12}, {6, -13}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

ActorSpec buildBox()
{
    // Actions are sized up front, so each block below assigns its action by index.
    ActorSpec spec = namedSpec(kActorBox);
    const Box crate = box(-16, 0, 32, 28);
    const Box lyingItem = box(-14, 0, 28, 16);
    spec.actions.resize(BoxAction::Count);
    int intact = spec.addVisual([](cairo_t* cr, double ppp) { drawCrate(cr, ppp, 0, 0); });
    // Standing is two steps of the same picture.
    spec.actions[BoxAction::Standing] = {StepSpec{intact, 0, {crate}, {}}, StepSpec{intact, 0, {crate}, {}}};
    // 1 breaking: bursts at step 5.
    const double cracks[] = {1, 2};
    // Breaking is six steps: two cracking and shaking crate pictures, then four of spreading and
    // settling debris, all keeping the crate's body box.
    for (int i = 0; i < 2; ++i) {
        double c = cracks[i], sh = i ? -1.5 : 1.5;
        spec.actions[BoxAction::Breaking].push_back(
            StepSpec{spec.addVisual([c, sh](cairo_t* cr, double ppp) { drawCrate(cr, ppp, c, sh); }), 0, {crate}, {}});
    }
    const double spreads[][2] = {{8, 0}, {14, 0.2}, {18, 0.6}, {20, 1.0}};
    for (const auto& sp : spreads) {
        double spread = sp[0], fall = sp[1];
        spec.actions[BoxAction::Breaking].push_back(
            StepSpec{spec.addVisual([spread, fall](cairo_t* cr, double ppp) { drawDebris(cr, ppp, spread, fall); }),
                     0,
                     {crate},
                     {}});
    }
    // The action index itself is passed to drawItem as the item number. Each item gets three
    // steps: two plain, then one with the glint.
    for (int item = BoxAction::FirstItem; item <= BoxAction::LastItem; ++item) {
        int a = spec.addVisual([item](cairo_t* cr, double ppp) { drawItem(cr, ppp, item, 0); });
        int b = spec.addVisual([item](cairo_t* cr, double ppp) { drawItem(cr, ppp, item, 1); });
        spec.actions[item] = {StepSpec{a, 0, {lyingItem}, {}}, StepSpec{a, 0, {lyingItem}, {}},
                              StepSpec{b, 0, {lyingItem}, {}}};
    }
    return spec;
}

} // namespace

// Types with no table entry, such as the missiles and the box, make it throw.
const CharacterStyle& ActorScripts::style(int type)
{
    auto it = styles().find(type);
    if (it == styles().end())
        throw std::runtime_error("no character style for type " + std::to_string(type));
    return it->second;
}

int ActorScripts::standoff(int type)
{
    // Heroes, missiles and the box get 0; only enemy types read the table.
    return type >= kActorFirstEnemy && type <= kActorLastEnemy ? kStandoff[type] : 0;
}

namespace {

ActorSpec buildAny(int type)
{
    // Hero and enemy ranges are checked before the four single types.
    if (type >= kActorFirstHero && type <= kActorLastHero)
        return buildHero(type);
    if (type >= kActorFirstEnemy && type <= kActorLastEnemy)
        return buildEnemy(type);
    switch (type) {
    case kActorArrow: return buildArrow();
    case kActorBomb: return buildBomb();
    case kActorHammer: return buildHammer();
    case kActorBox: return buildBox();
    default: throw std::runtime_error("unknown actor type " + std::to_string(type));
    }
}

} // namespace

ActorSpec ActorScripts::build(int type)
{
    ActorSpec spec = buildAny(type);
    // The battle times its events by these step numbers: a drawing with another count would
    // desynchronise the game rather than merely look different.
    const int actions = static_cast<int>(spec.actions.size());
    // The first mismatch throws with the actor's name, the action and both counts.
    if (actions != actorActionCount(type))
        throw std::runtime_error(spec.name + ": " + std::to_string(actions) + " actions, the catalogue has " +
                                 std::to_string(actorActionCount(type)));
    for (int a = 0; a < actions; ++a) {
        const int steps = static_cast<int>(spec.actions[a].size());
        if (steps != actorActionSteps(type, a))
            throw std::runtime_error(spec.name + " action " + std::to_string(a) + ": " + std::to_string(steps) +
                                     " steps, the catalogue has " + std::to_string(actorActionSteps(type, a)));
    }
    return spec;
}

} // namespace assetgen
