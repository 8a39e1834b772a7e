#include "UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ActorScripts.h"
#include "Canvas.h"
#include "Figure.h"
#include "JobRunner.h"
#include "OutputDir.h"

namespace assetgen {
namespace {

// The palette of the menus: red lacquer, gold leaf, dark wood and parchment.
const Rgba kLacquer = hex(0xB3261E);
const Rgba kLacquerDark = hex(0x6E1410);
const Rgba kGold = hex(0xF2C14E);
const Rgba kGoldDark = hex(0x8A6418);
const Rgba kWood = hex(0x4A2C17);
const Rgba kParchment = hex(0xF1E0B5);
const Rgba kInk = hex(0x2A1B0E);
const Rgba kWhite = hex(0xFFF8E8);
const Rgba kNone{0, 0, 0, 0};

const char* const kHeroNames[6] = {"", "关羽", "张飞", "赵云", "黄忠", "魏延"};

enum class Look { Normal, Down, Disabled };

// What a button picture's file name adds for each look: "Button", "ButtonDown", "ButtonDisable".
const char* lookSuffix(Look look) { return look == Look::Down ? "Down" : look == Look::Disabled ? "Disable" : ""; }

Rgba grey(const Rgba& c)
{
    double v = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return Rgba{v, v, v, c.a};
}

// A lacquered plate with a gold rim; the pressed look is darker and sits lower.
void plate(Canvas& c, double x, double y, double w, double h, double r, Rgba base, Look look, Rgba rim = kGold)
{
    if (look == Look::Disabled)
        base = grey(base);
    if (look == Look::Disabled)
        rim = grey(rim);
    double shift = look == Look::Down ? 2 : 0;
    if (look != Look::Down)
        c.fillRoundRect(x + 1, y + 3, w - 2, h - 3, r, Rgba{0, 0, 0, 0.35});
    c.roundRectPath(x + 1, y + 1 + shift, w - 2, h - 4, r);
    Rgba top = look == Look::Down ? darker(base, 0.25) : lighter(base, 0.18);
    Rgba bottom = look == Look::Down ? darker(base, 0.45) : darker(base, 0.2);
    c.fillVertical(y, top, y + h, bottom);
    c.strokeRoundRect(x + 2, y + 2 + shift, w - 4, h - 6, r - 1, rim, 2.5);
    c.strokeRoundRect(x + 5, y + 5 + shift, w - 10, h - 12, std::max(1.0, r - 4), Rgba{rim.r, rim.g, rim.b, 0.45}, 1);
}

void captionButton(OutputDir& out, const std::string& name, int w, int h, const std::string& text, Rgba base, Look look,
                   double size = 0, Rgba rim = kGold)
{
    Canvas c(w, h);
    plate(c, 0, 0, w, h, h * 0.3, base, look, rim);
    if (size <= 0)
        size = h * 0.46;
    Rgba fill = look == Look::Disabled ? hex(0xD0D0D0) : kWhite;
    c.text(text, w / 2.0, h / 2.0 - 1 + (look == Look::Down ? 2 : 0), size, fill, TextAnchor::Center, kLacquerDark, 2);
    out.savePng(name, c.surface());
}

void captionPair(OutputDir& out, const std::string& stem, int w, int h, const std::string& text, Rgba base)
{
    captionButton(out, stem + "-hd.png", w, h, text, base, Look::Normal);
    captionButton(out, stem + "Down-hd.png", w, h, text, base, Look::Down);
}

// A round button with a symbol.
template <typename Symbol>
void roundButton(OutputDir& out, const std::string& name, int size, Rgba base, Look look, Symbol symbol)
{
    Canvas c(size, size);
    double r = size / 2.0 - 2, shift = look == Look::Down ? 1.5 : 0;
    c.fillCircle(size / 2.0, size / 2.0 + 1.5, r, Rgba{0, 0, 0, 0.35});
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, size / 2.0, size / 2.0 + shift, r - 1, 0, 2 * M_PI);
    c.fillVertical(0, look == Look::Down ? darker(base, 0.3) : lighter(base, 0.2), size,
                   darker(base, look == Look::Down ? 0.5 : 0.25));
    c.strokeCircle(size / 2.0, size / 2.0 + shift, r - 2, kGold, 2);
    cairo_save(cr);
    cairo_translate(cr, size / 2.0, size / 2.0 + shift);
    symbol(c, r);
    cairo_restore(cr);
    out.savePng(name, c.surface());
}

void speakerSymbol(Canvas& c, double r, bool muted)
{
    cairo_t* cr = c.cr();
    double s = r / 20;
    polygonPath(
        cr,
        {{-10 * s, -4 * s}, {-5 * s, -4 * s}, {2 * s, -10 * s}, {2 * s, 10 * s}, {-5 * s, 4 * s}, {-10 * s, 4 * s}});
    c.setColor(kWhite);
    cairo_fill(cr);
    if (!muted) {
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 2 * s, 0, (5 + i * 4) * s, -0.8, 0.8);
            cairo_set_line_width(cr, 2 * s);
            c.setColor(kWhite);
            cairo_stroke(cr);
        }
    } else {
        c.line(6 * s, -6 * s, 14 * s, 6 * s, hex(0xFF5252), 3 * s);
        c.line(14 * s, -6 * s, 6 * s, 6 * s, hex(0xFF5252), 3 * s);
    }
}

void noteSymbol(Canvas& c, double r, bool muted)
{
    cairo_t* cr = c.cr();
    double s = r / 20;
    c.fillEllipse(-5 * s, 7 * s, 4.5 * s, 3.5 * s, kWhite);
    c.fillEllipse(7 * s, 4 * s, 4.5 * s, 3.5 * s, kWhite);
    c.line(-1 * s, 7 * s, -1 * s, -10 * s, kWhite, 2.2 * s);
    c.line(11 * s, 4 * s, 11 * s, -13 * s, kWhite, 2.2 * s);
    polygonPath(cr, {{-1 * s, -10 * s}, {11 * s, -13 * s}, {11 * s, -9 * s}, {-1 * s, -6 * s}});
    c.setColor(kWhite);
    cairo_fill(cr);
    if (muted)
        c.line(-13 * s, 13 * s, 14 * s, -14 * s, hex(0xFF5252), 3 * s);
}

// Parchment panel with a wooden frame.
void parchmentPanel(Canvas& c, double x, double y, double w, double h, double frame = 10)
{
    c.fillRoundRect(x, y, w, h, 14, kWood);
    c.roundRectPath(x + frame, y + frame, w - 2 * frame, h - 2 * frame, 8);
    c.fillVertical(y, lighter(kParchment, 0.2), y + h, darker(kParchment, 0.08));
    c.strokeRoundRect(x + 3, y + 3, w - 6, h - 6, 12, kGoldDark, 2);
    c.strokeRoundRect(x + frame + 3, y + frame + 3, w - 2 * frame - 6, h - 2 * frame - 6, 6, Rgba{0.55, 0.4, 0.2, 0.6},
                      1.2);
}

// An opaque dark lacquer panel with a wooden frame and a gold line: white text reads on it.
void darkPanel(Canvas& c, double x, double y, double w, double h, double frame = 10)
{
    c.fillRoundRect(x, y, w, h, 14, kWood);
    c.roundRectPath(x + frame, y + frame, w - 2 * frame, h - 2 * frame, 8);
    c.fillVertical(y, hex(0x33231A), y + h, hex(0x1C120C));
    c.strokeRoundRect(x + 3, y + 3, w - 6, h - 6, 12, kGoldDark, 2);
    c.strokeRoundRect(x + frame + 3, y + frame + 3, w - 2 * frame - 6, h - 2 * frame - 6, 6,
                      Rgba{0.75, 0.58, 0.25, 0.5}, 1.2);
}

// Sky, hills and a distant city wall for the menu backgrounds.
void landscape(Canvas& c, Rgba skyTop, Rgba skyBottom, Rgba hills, double horizon, bool moon = true)
{
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    c.fillVertical(0, skyTop, horizon, skyBottom);
    if (moon)
        c.fillCircle(w * 0.87, horizon * 0.3, h * 0.07, Rgba{1, 0.92, 0.7, 0.85});
    for (int layer = 0; layer < 3; ++layer) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        double base = horizon + layer * h * 0.06;
        for (int x = 0; x <= w; x += 8) {
            double y = base - h * (0.12 - layer * 0.03) * (0.5 + 0.5 * std::sin(x * 0.012 + layer * 1.7)) *
                                  (0.6 + 0.4 * std::sin(x * 0.031 + layer));
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        c.setColor(mix(hills, skyBottom, 0.5 - layer * 0.2));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, horizon + h * 0.12, w, h);
    c.fillVertical(horizon + h * 0.12, darker(hills, 0.2), h, darker(hills, 0.5));
}

void ornamentTitle(Canvas& c, const std::string& text, double x, double y, double size)
{
    c.text(text, x + 3, y + 4, size, Rgba{0, 0, 0, 0.5});
    c.text(text, x, y, size, kGold, TextAnchor::Center, kLacquerDark, size * 0.07);
}

void saveTitle(OutputDir& out, const std::string& name, int w, int h, const std::string& text, Rgba color)
{
    Canvas c(w, h);
    // A ribbon banner behind the characters.
    cairo_t* cr = c.cr();
    polygonPath(
        cr, {{8, h * 0.2}, {w - 8.0, h * 0.2}, {w - 24.0, h * 0.5}, {w - 8.0, h * 0.8}, {8, h * 0.8}, {24, h * 0.5}});
    c.setColor(Rgba{color.r, color.g, color.b, 0.85});
    cairo_fill_preserve(cr);
    c.setColor(kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.text(text, w / 2.0, h / 2.0, h * 0.52, kGold, TextAnchor::Center, kInk, 2.5);
    out.savePng(name, c.surface());
}

// A hero picture: the hero standing in its stance with its name.
void heroPicture(Canvas& c, int hero, double cx, double feetY, double ppp, int mood, bool kneeling = false)
{
    const CharacterStyle& st = ActorScripts::style(hero);
    Pose p;
    p.hipF = 16;
    p.kneeF = 8;
    p.hipB = -12;
    p.kneeB = 6;
    p.lean = 4;
    if (st.weapon == Weapon::Bow) {
        p.shF = 28;
        p.elF = 12;
        p.weaponAngle = -70;
        p.shB = -10;
        p.elB = 25;
    } else if (st.weapon == Weapon::BroadBlade) {
        p.shF = 30;
        p.elF = 58;
        p.weaponAngle = 62;
        p.shB = -12;
        p.elB = 30;
    } else {
        p.shF = 48;
        p.elF = 42;
        p.weaponAngle = 70;
        p.grip = 0.3;
        p.twoHanded = true;
    }
    p.mouth = mood;
    if (kneeling) {
        p.hipF = 80;
        p.kneeF = 90;
        p.hipB = -30;
        p.kneeB = 120;
        p.lean = 30;
        p.eyesClosed = true;
        p.headTilt = 15;
        p.twoHanded = false;
        p.shF = 20;
        p.elF = 10;
        p.weaponAngle = 75;
        p.shB = 10;
        p.elB = 20;
    }
    cairo_save(c.cr());
    cairo_translate(c.cr(), cx, feetY);
    Figure::draw(c.cr(), st, p, ppp);
    cairo_restore(c.cr());
}

} // namespace

void UiArt::addJobs(JobRunner& jobs)
{
    jobs.add("buttons", [this] { buttons(); });
    jobs.add("hero buttons", [this] { heroButtons(); });
    jobs.add("level buttons", [this] { levelButtons(); });
    jobs.add("panels", [this] { panels(); });
    jobs.add("backgrounds", [this] { backgrounds(); });
    jobs.add("hud", [this] { hud(); });
    jobs.add("digits", [this] { digits(); });
    jobs.add("effects", [this] { effects(); });
    jobs.add("icons", [this] { icons(); });
    jobs.add("hub header", [this] { hubHeader(); });
    jobs.add("controls", [this] { controls(); });
}

void UiArt::buttons()
{
    captionPair(m_out, "startButton", 200, 72, "开始游戏", kLacquer);
    captionPair(m_out, "backButton", 160, 64, "返回", hex(0x6D4C2F));
    captionPair(m_out, "quitButton", 160, 64, "返回", hex(0x6D4C2F));
    captionPair(m_out, "continueButton", 200, 72, "继续", hex(0x2E7D32));
    captionPair(m_out, "mainButton", 200, 72, "主城", hex(0x6D4C2F));
    captionPair(m_out, "nextButton", 200, 72, "下一关", kLacquer);
    captionPair(m_out, "saveButton", 200, 72, "复活", hex(0xC77800));
    captionPair(m_out, "skipButton", 120, 60, "放弃", hex(0x555555));
    captionButton(m_out, "rateButton-hd.png", 240, 72, "好评送元宝", hex(0xC77800), Look::Normal, 28);
    for (Look look : {Look::Normal, Look::Down}) {
        const std::string down = lookSuffix(look);
        roundButton(m_out, "pauseButton" + down + "-hd.png", 64, hex(0x6D4C2F), look, [](Canvas& c, double r) {
            c.fillRoundRect(-r * 0.42, -r * 0.45, r * 0.28, r * 0.9, 2, kWhite);
            c.fillRoundRect(r * 0.14, -r * 0.45, r * 0.28, r * 0.9, 2, kWhite);
        });
        roundButton(m_out, "resumeButton" + down + "-hd.png", 64, hex(0x2E7D32), look, [](Canvas& c, double r) {
            cairo_t* cr = c.cr();
            polygonPath(cr, {{-r * 0.3, -r * 0.45}, {r * 0.5, 0}, {-r * 0.3, r * 0.45}});
            c.setColor(kWhite);
            cairo_fill(cr);
        });
        roundButton(m_out, "homeCloseButton" + down + "-hd.png", 64, kLacquer, look, [](Canvas& c, double r) {
            c.line(-r * 0.35, -r * 0.35, r * 0.35, r * 0.35, kWhite, r * 0.2);
            c.line(r * 0.35, -r * 0.35, -r * 0.35, r * 0.35, kWhite, r * 0.2);
        });
        roundButton(m_out, "soundButton" + down + "-hd.png", 56, hex(0x2E7D32), look,
                    [](Canvas& c, double r) { speakerSymbol(c, r, false); });
        roundButton(m_out, "sound1Button" + down + "-hd.png", 56, hex(0x616161), look,
                    [](Canvas& c, double r) { speakerSymbol(c, r, true); });
        roundButton(m_out, "musicButton" + down + "-hd.png", 56, hex(0x2E7D32), look,
                    [](Canvas& c, double r) { noteSymbol(c, r, false); });
        roundButton(m_out, "music1Button" + down + "-hd.png", 56, hex(0x616161), look,
                    [](Canvas& c, double r) { noteSymbol(c, r, true); });
    }
    // The upgrade screen's results and the sub-level selection's messages rise across these two:
    // deep plates with a bronze rim, so the white messages read over them too.
    captionButton(m_out, "update_btn_update.png", 100, 52, "升级", hex(0x1B5E20), Look::Normal, 0, kGoldDark);
    captionButton(m_out, "update_btn_back.png", 160, 60, "取消", hex(0x6D4C2F), Look::Normal);
    captionButton(m_out, "update_btn_ok.png", 160, 60, "确定", kLacquer, Look::Normal);
    captionButton(m_out, "level_btn_ok1.png", 112, 44, "扫荡", hex(0x6D3F00), Look::Normal, 0, kGoldDark);
    captionButton(m_out, "level_btn_ok2.png", 112, 44, "扫荡", hex(0x6D3F00), Look::Down, 0, kGoldDark);
    captionButton(m_out, "level_btn_ok3.png", 112, 44, "扫荡", hex(0x6D3F00), Look::Disabled, 0, kGoldDark);
    for (int i = 0; i < 3; ++i) {
        Look look = i == 0 ? Look::Normal : i == 1 ? Look::Down : Look::Disabled;
        Canvas c(128, 112);
        plate(c, 4, 10, 120, 96, 18, hex(0x8D5524), look);
        if (look == Look::Disabled) {
            // A padlock.
            c.fillRoundRect(48, 54, 32, 26, 4, hex(0xBDBDBD));
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), 64, 54, 10, M_PI, 2 * M_PI);
            cairo_set_line_width(c.cr(), 4);
            c.setColor(hex(0xBDBDBD));
            cairo_stroke(c.cr());
        } else {
            // Crossed swords.
            double sh = look == Look::Down ? 2 : 0;
            c.line(44, 80 + sh, 84, 38 + sh, hex(0xECEFF1), 5);
            c.line(84, 80 + sh, 44, 38 + sh, hex(0xECEFF1), 5);
            c.line(40, 84 + sh, 48, 76 + sh, kGold, 6);
            c.line(88, 84 + sh, 80, 76 + sh, kGold, 6);
        }
        static const char* const names[] = {"subLevel.png", "subLevelDown.png", "subLevelDisable.png"};
        m_out.savePng(names[i], c.surface());
    }
}

void UiArt::heroButtons()
{
    for (int hero = 1; hero <= 5; ++hero) {
        for (Look look : {Look::Normal, Look::Down, Look::Disabled}) {
            if (hero == 1 && look == Look::Disabled)
                continue; // the first hero is never locked
            // The card (144 × 180) in the middle of a taller picture, on a post that reaches 72
            // pixels below it; the empty 72 above keep the card centred on its button position.
            Canvas c(144, 324);
            cairo_t* cr = c.cr();
            const bool grey = look == Look::Disabled;
            cairo_rectangle(cr, 62, 240, 20, 84);
            c.fillVertical(240, grey ? hex(0x6E6E6E) : hex(0x6D4C41), 324, grey ? hex(0x3A3A3A) : hex(0x3E2723));
            c.fillRoundRect(54, 248, 36, 10, 3, grey ? hex(0x8A8A8A) : kGoldDark);
            cairo_save(cr);
            cairo_translate(cr, 0, 72);
            plate(c, 2, 2, 140, 176, 14, hex(0x5D4037), look);
            heroPicture(c, hero, 74, 142 + (look == Look::Down ? 2 : 0), 1.7, 0);
            c.fillRoundRect(14, 142, 116, 30, 8, Rgba{0, 0, 0, 0.45});
            c.text(kHeroNames[hero], 72, 157, 22, grey ? hex(0xBBBBBB) : kGold, TextAnchor::Center, kInk, 1.5);
            if (grey) {
                c.fillRoundRect(2, 2, 140, 176, 14, Rgba{0.2, 0.2, 0.2, 0.55});
                c.fillRoundRect(56, 62, 32, 26, 4, hex(0xCFCFCF));
                cairo_new_path(cr);
                cairo_arc(cr, 72, 62, 10, M_PI, 2 * M_PI);
                cairo_set_line_width(cr, 4);
                c.setColor(hex(0xCFCFCF));
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            m_out.savePng("role" + std::to_string(hero) + "Button" + lookSuffix(look) + "-hd.png", c.surface());
        }
        // The upgrade screen's hero picture. The screen puts the hero's level 14 points right of
        // its middle (a badge at (132, 100) here) and the power 42 points below its middle, both in
        // white; the hero stands to the left of the badge. The power and its caption sit on a dark
        // strip along the bottom, inside the rim: the rim's outer edge lies 98 pixels below the
        // middle, below the power's digits on every screen and above the exp bar that the screen
        // lays 53 points below the middle.
        Canvas pic(200, 200);
        pic.roundRectPath(4, 3, 192, 194, 16);
        pic.fillVertical(0, hex(0x40362C), 200, hex(0x1E1812));
        heroPicture(pic, hero, 62, 156, 1.8, 1);
        pic.fillRoundRect(4, 164, 192, 33, 14, hex(0x120C08));
        pic.text("战力", 32, 184, 16, hex(0xE8D3A0));
        pic.strokeRoundRect(4, 3, 192, 194, 16, kGoldDark, 2.5);
        pic.fillCircle(132, 100, 29, hex(0x120C08));
        pic.strokeCircle(132, 100, 29, kGoldDark, 2);
        pic.text("等级", 132, 60, 16, hex(0xE8D3A0), TextAnchor::Center, kInk, 1.5);
        m_out.savePng("update_role_item" + std::to_string(hero) + ".png", pic.surface());
    }
    for (int i = 1; i <= 2; ++i) {
        Canvas c(152, 188);
        Rgba col = i == 1 ? hex(0xFFC107) : hex(0x4FC3F7);
        c.strokeRoundRect(4, 4, 144, 180, 14, col, 6);
        c.strokeRoundRect(10, 10, 132, 168, 10, Rgba{col.r, col.g, col.b, 0.5}, 2);
        c.fillCircle(128, 26, 20, kLacquer);
        c.strokeCircle(128, 26, 20, kGold, 2.5);
        c.text(i == 1 ? "主" : "副", 128, 26, 24, kWhite);
        m_out.savePng(i == 1 ? "roleChoice1.png" : "roleChoice2.png", c.surface());
    }
    // The game-over picture sheet: each hero kneeling, at its own rectangle, on nothing but a soft
    // shadow that fades out well inside the rectangle, so the rectangle's edges never show. The
    // figure is drawn in dusk (dimmed) as the fallen should be; the revive refusal rises white
    // across it.
    struct R {
        double x, y, w, h;
    };
    const R rects[6] = {{0, 0, 0, 0},           {0, 0, 101.5, 120.5},
                        {102.5, 0.5, 118, 112}, {222, 0.5, 129.5, 118.5},
                        {2, 120.5, 128.5, 121}, {134, 128, 107.5, 105.5}};
    Canvas sheet(704, 484);
    for (int hero = 1; hero <= 5; ++hero) {
        const R& r = rects[hero];
        double x = r.x * 2, y = r.y * 2, w = r.w * 2, h = r.h * 2;
        cairo_t* cr = sheet.cr();
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        const double cx = x + w * 0.5, ground = y + h - 44;
        cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, ground, 0, cx, ground, w * 0.4);
        cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.55);
        cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
        cairo_save(cr);
        cairo_translate(cr, cx, ground);
        cairo_scale(cr, 1, 0.25);
        cairo_translate(cr, -cx, -ground);
        cairo_arc(cr, cx, ground, w * 0.4, 0, 2 * M_PI);
        cairo_set_source(cr, shadow);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(shadow);
        cairo_push_group(cr);
        heroPicture(sheet, hero, cx, ground, 1.95, 2, true);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0.06, 0.04, 0.1, 0.55);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    m_out.savePng("deadRole-hd.png", sheet.surface());
}

void UiArt::levelButtons()
{
    static const char* const kChapter[] = {"第一章", "第二章", "第三章", "第四章", "第五章", "第六章", "第七章"};
    static const char* const kPlace[] = {"汝南", "长坂坡", "汉中", "擂台", "荆州", "校场", "樊城"};
    static const unsigned kTint[] = {0x2E7D32, 0x8D6E63, 0x33691E, 0x6D4C41, 0x1565C0, 0x5D4037, 0x4A148C};
    for (int level = 1; level <= 7; ++level) {
        for (Look look : {Look::Normal, Look::Down, Look::Disabled}) {
            Canvas c(200, 180);
            plate(c, 2, 2, 196, 176, 16, kLacquer, look);
            double sh = look == Look::Down ? 2 : 0;
            // A little landscape window.
            c.roundRectPath(16, 16 + sh, 168, 96, 10);
            Rgba tint = look == Look::Disabled ? grey(hex(kTint[level - 1])) : hex(kTint[level - 1]);
            c.fillVertical(16, lighter(tint, 0.55), 112, darker(tint, 0.1));
            cairo_t* cr = c.cr();
            cairo_move_to(cr, 16, 112 + sh);
            for (int x = 16; x <= 184; x += 6)
                cairo_line_to(cr, x, 80 + sh - 18 * std::sin(x * 0.05 + level) * std::sin(x * 0.021));
            cairo_line_to(cr, 184, 112 + sh);
            cairo_close_path(cr);
            c.setColor(darker(tint, 0.35));
            cairo_fill(cr);
            c.strokeRoundRect(16, 16 + sh, 168, 96, 10, look == Look::Disabled ? grey(kGold) : kGold, 2);
            Rgba fill = look == Look::Disabled ? hex(0xC8C8C8) : kGold;
            c.text(kChapter[level - 1], 100, 132 + sh, 24, fill, TextAnchor::Center, kInk, 2);
            c.text(kPlace[level - 1], 100, 160 + sh, 18, look == Look::Disabled ? hex(0xBBBBBB) : kWhite,
                   TextAnchor::Center, kInk, 1.5);
            m_out.savePng("level" + std::to_string(level) + "Button" + lookSuffix(look) + ".png", c.surface());
        }
    }
}

void UiArt::panels()
{
    {
        // The result panel: the reward summary rises white across it, so it is dark all over.
        Canvas c(640, 480);
        darkPanel(c, 0, 0, 640, 480, 16);
        c.line(80, 250, 560, 250, Rgba{0.75, 0.58, 0.25, 0.35}, 2);
        m_out.savePng("scoreBg-hd.png", c.surface());
    }
    {
        // Opaque: the battle does not show through the pause panel.
        Canvas c(480, 300);
        c.fillRoundRect(0, 0, 480, 300, 20, hex(0x1F140C));
        c.strokeRoundRect(4, 4, 472, 292, 18, kGold, 3);
        ornamentTitle(c, "暂停", 240, 84, 56);
        m_out.savePng("pauseBg-hd.png", c.surface());
    }
    {
        Canvas c(880, 500);
        parchmentPanel(c, 0, 0, 880, 500, 18);
        ornamentTitle(c, "商城", 440, 64, 48);
        const char* const rows[] = {"元宝可在战斗中复活武将", "铜钱用来训练和升级武将", "行动值随时间恢复"};
        for (int i = 0; i < 3; ++i)
            c.text(rows[i], 440, 170 + i * 70, 30, kInk);
        m_out.savePng("homeStoreBg-hd.png", c.surface());
    }
    {
        // The roster frame, opaque: five hero columns with the row captions at the left.
        Canvas c(920, 560);
        c.fillRoundRect(0, 0, 920, 560, 20, hex(0x1A100A));
        c.strokeRoundRect(4, 4, 912, 552, 18, kGold, 3);
        const double cx[5] = {-164, -75, 14, 103, 192};
        for (int h = 0; h < 5; ++h) {
            double x = 460 + cx[h] * 2;
            // 140 wide: the columns are not centred on the frame, and the fifth must stay inside it.
            c.fillRoundRect(x - 70, 24, 140, 470, 12, Rgba{0.95, 0.88, 0.7, 0.08});
            c.text(kHeroNames[h + 1], x, 60, 30, kGold, TextAnchor::Center, kInk, 2);
        }
        const char* const rows[] = {"出战", "阵亡", "击杀", "纪录", "纪录", "纪录"};
        const double ys[] = {23, 6, -13, -49, -66, -85};
        for (int r = 0; r < 6; ++r)
            c.text(rows[r], 30, 280 - ys[r] * 2, 15, hex(0xE0C89A), TextAnchor::Center, kNone, 0, false);
        c.line(40, 280 + 31 * 2, 880, 280 + 31 * 2, Rgba{0.95, 0.8, 0.4, 0.4}, 2);
        m_out.savePng("rankRect-hd.png", c.surface());
    }
    {
        // The upgrade screen's frame; the screen draws it at partial opacity, so the opaque panel
        // that the labels read on is the caption sheet drawn over it.
        Canvas c(920, 560);
        c.fillRoundRect(0, 0, 920, 560, 16, kWood);
        c.strokeRoundRect(3, 3, 914, 554, 14, kGoldDark, 2);
        m_out.savePng("update_bg.png", c.surface());
    }
    {
        // The upgrade panel with the captions beside the labels and buttons (layout offsets × 2);
        // the white labels stand on its dark lacquer.
        Canvas c(920, 560);
        darkPanel(c, 0, 0, 920, 560, 16);
        auto at = [](double a, double b, double& x, double& y) {
            x = 460 + a * 2;
            y = 280 - b * 2;
        };
        double x, y;
        const Rgba caption = hex(0xE8D3A0);
        const char* const stats[] = {"攻击", "暴击", "防御", "体力"};
        const double statY[] = {35, -8, -51, -94};
        for (int i = 0; i < 4; ++i) {
            at(-110, statY[i], x, y);
            c.text(stats[i], x, y, 22, caption);
        }
        const char* const skills[] = {"技能一", "技能二", "技能三"};
        for (int i = 0; i < 3; ++i) {
            at(78, statY[i], x, y);
            c.text(skills[i], x, y, 22, caption);
        }
        const char* const counters[] = {"出战", "阵亡", "击杀"};
        const double counterX[] = {-64, 55, 164};
        for (int i = 0; i < 3; ++i) {
            at(counterX[i] - 48, 94, x, y);
            c.text(counters[i], x, y, 22, kGold);
        }
        at(-180, -52, x, y);
        c.text("经验训练", x, y, 16, caption);
        for (double b : {58.0, 15.0, -28.0, -72.0}) {
            at(0, b, x, y);
            c.line(x - 160, y, x + 420, y, Rgba{0.75, 0.58, 0.25, 0.3}, 1.5);
        }
        m_out.savePng("update_info_bg.png", c.surface());
    }
    {
        // The hero choice's stage. It stands at 150 points on phones (drawn at half size) and at 300
        // on tablets (full size), while the cards stand 40 and 144 points above it: no one picture
        // meets the cards at both sizes. So the stage's top edge lies where the phone cards end (row
        // 110), and each card carries a post below it (see the hero buttons) that this stage hides
        // on phones and that carries the card down to the stage on tablets. Nothing is drawn above
        // row 108, where the stage would cover the phone cards.
        Canvas c(920, 200);
        cairo_t* cr = c.cr();
        polygonPath(cr, {{40, 108}, {880, 108}, {900, 126}, {20, 126}});
        c.fillVertical(108, hex(0xA1887F), 126, hex(0x8D6E63));
        polygonPath(cr, {{20, 126}, {900, 126}, {916, 196}, {4, 196}});
        c.fillVertical(126, hex(0x5D4037), 196, hex(0x2E1B14));
        c.line(40, 109, 880, 109, kGold, 2);
        c.line(20, 126, 900, 126, Rgba{0, 0, 0, 0.4}, 2);
        m_out.savePng("roleBottom-hd.png", c.surface());
    }
    saveTitle(m_out, "scoreTitle-hd.png", 320, 80, "大获全胜", kLacquer);
    saveTitle(m_out, "deadTitle-hd.png", 320, 96, "兵败", hex(0x37474F));
    saveTitle(m_out, "roleName-hd.png", 320, 72, "选择武将", kLacquer);
    {
        Canvas c(160, 48);
        c.text("杀敌数", 80, 24, 30, kGold, TextAnchor::Center, kInk, 1.5);
        m_out.savePng("enemyNum-hd.png", c.surface());
    }
    {
        Canvas c(160, 48);
        c.text("得分", 80, 24, 30, kGold, TextAnchor::Center, kInk, 1.5);
        m_out.savePng("scoreNum-hd.png", c.surface());
    }
    {
        Canvas c(80, 36);
        c.text("闪避", 40, 18, 28, hex(0x80D8FF), TextAnchor::Center, hex(0x01579B), 2.5);
        m_out.savePng("miss.png", c.surface());
    }
}

void UiArt::backgrounds()
{
    {
        Canvas c(960, 640);
        landscape(c, hex(0x2B1B3F), hex(0xE8855A), hex(0x3B2A3A), 380);
        // The title and its subtitle above, the banners of the five heroes below them, clear of
        // each other and of the start button (at a sixth of the height from the bottom).
        static const unsigned kBanner[] = {0x2E7D32, 0x37474F, 0x1565C0, 0xB7862B, 0x8E1B1B};
        for (int i = 0; i < 5; ++i) {
            double x = 140 + i * 170;
            c.line(x, 560, x, 290, hex(0x3E2723), 6);
            cairo_t* cr = c.cr();
            polygonPath(cr, {{x, 300}, {x + 70, 300}, {x + 70, 430}, {x + 35, 410}, {x, 430}});
            c.setColor(hex(kBanner[i]));
            cairo_fill(cr);
            c.text(std::string(kHeroNames[i + 1]).substr(0, 3), x + 35, 355, 38, kGold, TextAnchor::Center, kInk, 2);
        }
        ornamentTitle(c, "五虎将", 480, 125, 150);
        c.text("三国英雄传", 480, 240, 40, kWhite, TextAnchor::Center, kInk, 2);
        m_out.savePng("topBg-hd.png", c.surface());
    }
    {
        Canvas c(960, 640);
        c.clear(hex(0x3E2723));
        parchmentPanel(c, 40, 30, 880, 580, 16);
        ornamentTitle(c, "游戏说明", 480, 100, 60);
        const char* const lines[] = {"左下摇杆：移动",
                                     "攻击键：普通攻击，连击后发出重击",
                                     "跳跃键：跳跃，空中攻击为飞踢",
                                     "摇杆向下再向上后攻击：技能一",
                                     "摇杆向下时跳跃：技能二",
                                     "靠近敌人自动抓住，可连打或摔出",
                                     "打破木箱可拾取食物和宝物"};
        for (int i = 0; i < 7; ++i)
            c.text(lines[i], 480, 180 + i * 52, 30, kInk);
        m_out.savePng("helpBg-hd.png", c.surface());
    }
    {
        Canvas c(960, 640);
        // No moon and no title: the roster's frame and the upgrade panel lie over the middle, and
        // the upgrade screen draws its frame at partial opacity.
        landscape(c, hex(0x1A237E), hex(0x5C6BC0), hex(0x263238), 420, false);
        cairo_rectangle(c.cr(), 0, 0, 960, 640);
        c.setColor(Rgba{0.1, 0.05, 0.02, 0.45});
        cairo_fill(c.cr());
        m_out.savePng("rankBg-hd.png", c.surface());
    }
    {
        // Opaque: the game-over panel hides the battle and its HUD, whose score would otherwise run
        // into the ingot display beside it.
        Canvas c(960, 640);
        cairo_pattern_t* g = cairo_pattern_create_radial(480, 320, 100, 480, 320, 620);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.03, 0.03, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.01, 0.01, 1);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
        m_out.savePng("deadBg-hd.png", c.surface());
    }
    {
        // The tap-anywhere area: a faint veil so that the screen still reads under it.
        Canvas c(960, 640);
        c.clear(Rgba{0, 0, 0, 0.08});
        m_out.savePng("fullButton.png", c.surface());
    }
    {
        // The hub: a palace hall with red pillars, half size.
        Canvas c(480, 320);
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 480, 320);
        c.fillVertical(0, hex(0x3E1F14), 320, hex(0x1B0D08));
        cairo_rectangle(cr, 0, 230, 480, 90);
        c.fillVertical(230, hex(0x5D4037), 320, hex(0x3E2723));
        for (int i = 0; i < 12; ++i)
            c.line(0, 230 + i * 8, 480, 230 + i * 8, Rgba{0, 0, 0, 0.15}, 1);
        for (int i = 0; i < 4; ++i) {
            double x = 40 + i * 133;
            cairo_rectangle(cr, x - 14, 60, 28, 175);
            c.fillVertical(60, hex(0xC62828), 235, hex(0x7F1010));
            c.fillRoundRect(x - 20, 228, 40, 10, 3, kGoldDark);
            c.fillRoundRect(x - 20, 54, 40, 10, 3, kGoldDark);
        }
        cairo_rectangle(cr, 0, 0, 480, 60);
        c.fillVertical(0, hex(0x2E1A10), 60, hex(0x4E2A18));
        for (int i = 0; i < 16; ++i)
            c.fillRoundRect(i * 31 + 4, 44, 24, 12, 3, hex(0x2E7D32, 0.8));
        c.fillRoundRect(160, 8, 160, 34, 6, kLacquerDark);
        c.strokeRoundRect(160, 8, 160, 34, 6, kGold, 2);
        c.text("聚义堂", 240, 25, 22, kGold);
        m_out.saveJpeg("start_bg.jpg", c.surface(), 90);
    }
}

void UiArt::hud()
{
    // Portrait grid: 5 columns of 170 × 69 pixels. Cell of each type, and cell 21 the fallen foe.
    struct Cell {
        int type;
        const char* name;
    };
    const Cell cells[] = {
        {11, "飞飞"},   {1, "关羽"},    {5, "魏延"},   {16, "美美"}, {14, "夏侯惇"}, {13, "李典"}, {3, "赵云"},
        {10, "胖子兵"}, {9, "忍者"},    {8, "长枪兵"}, {2, "张飞"},  {21, "曹仁"},   {19, "严明"}, {4, "黄忠"},
        {6, "弓箭兵"},  {20, "淳于琼"}, {15, "许褚"},  {7, "叉兵"},  {12, "夏侯杰"}, {18, "美玲"}, {17, "美雅"},
    };
    // Each cell is a name plate closed all round, with the portrait's medallion over its left end.
    // The HUD lays the bar 14 to 17 pixels below the cell's middle, from the cell's middle on past
    // its right edge: it cannot fit inside a cell, so the plate ends above it (its bottom rim at row
    // 38, the bar from row 41) and leaves the bar's rows bare right of the medallion, and the bar
    // runs beneath the plate instead of out through a gap in its rim. Every cell keeps a clear
    // margin of three pixels: a sprite cut from the sheet samples a pixel or two past its own
    // cell when it is drawn at other than the sheet's size, and must find nothing there.
    Canvas c(850, 345);
    for (int i = 0; i < 22; ++i) {
        double x = (i % 5) * 170, y = (i / 5) * 69;
        bool hero = i < 21 && cells[i].type <= 5;
        Rgba rim = hero ? kGold : hex(0x90A4AE);
        const Rgba plateFill{0.07, 0.045, 0.03, 0.94};
        c.fillRoundRect(x + 3, y + 3, 164, 35, 8, plateFill);
        c.strokeRoundRect(x + 4, y + 4, 162, 33, 7, rim, 2);
        c.fillCircle(x + 36, y + 34, 30, plateFill);
        c.fillCircle(x + 36, y + 34, 27, hero ? hex(0x5D4037) : hex(0x37474F));
        c.strokeCircle(x + 36, y + 34, 28, rim, 2);
        cairo_t* cr = c.cr();
        if (i < 21) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x + 36, y + 34, 26, 0, 2 * M_PI);
            cairo_clip(cr);
            cairo_translate(cr, x + 36, y + 44);
            Figure::drawBust(cr, ActorScripts::style(cells[i].type), 2.0, 0);
            cairo_restore(cr);
            c.text(cells[i].name, x + 117, y + 20, cells[i].name[6] ? 20 : 22, hero ? kGold : kWhite,
                   TextAnchor::Center, kInk, 1.5);
        } else {
            // The fallen enemy: a grave marker.
            c.fillRoundRect(x + 24, y + 14, 26, 38, 10, hex(0x9E9E9E));
            c.text("亡", x + 37, y + 34, 18, hex(0x212121), TextAnchor::Center, kNone, 0, false);
            c.text("已击败", x + 117, y + 20, 20, hex(0xB0BEC5), TextAnchor::Center, kInk, 1.5);
        }
    }
    m_out.savePng("headName-hd.png", c.surface());

    auto bar = [&](const std::string& name, Rgba top, Rgba bottom) {
        Canvas b(137, 10);
        b.roundRectPath(0, 0, 137, 10, 3);
        b.fillVertical(0, top, 10, bottom);
        b.strokeRoundRect(0.5, 0.5, 136, 9, 3, Rgba{0, 0, 0, 0.6}, 1);
        m_out.savePng(name, b.surface());
    };
    bar("bloodYellow-hd.png", hex(0xFFE57F), hex(0xF9A825));
    bar("bloodRed-hd.png", hex(0xE53935), hex(0x8E0000));

    for (int dir = 0; dir < 2; ++dir) {
        Canvas a(48, 40);
        cairo_t* cr = a.cr();
        cairo_save(cr);
        if (dir == 0) {
            cairo_translate(cr, 48, 0);
            cairo_scale(cr, -1, 1);
        }
        polygonPath(cr, {{4, 12}, {26, 12}, {26, 3}, {45, 20}, {26, 37}, {26, 28}, {4, 28}});
        a.setColor(hex(0xFFD54F));
        cairo_fill_preserve(cr);
        a.setColor(kLacquerDark);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        a.text("进", dir == 0 ? 30 : 18, 20, 14, kLacquerDark, TextAnchor::Center, kNone, 0);
        m_out.savePng(dir == 0 ? "goLeft-hd.png" : "goRight-hd.png", a.surface());
    }
}

void UiArt::digits()
{
    // Every digit stands on a dark plate that fills its cell, the glyph a pixel inside it at the
    // sides and three and a half at top and bottom. The display steps its digits a little wider
    // than a cell (18 pixels for 17, 24 for 21; the damage numbers exactly a cell), so the glyph
    // must fill its cell's width or a number falls apart ("10" reading "1 0"); the plates, a pixel
    // or three apart, bind the digits into one bar and keep them readable over sky, panels and
    // fighters alike. One stretch for all ten glyphs keeps their weight even, and a monospaced
    // face gives the 1 its foot and flag, so it leaves no hole.
    auto strip = [&](const std::string& name, int cw, int ch, Rgba glyph, Rgba plate) {
        Canvas c(cw * 10, ch);
        const char* family = "DejaVu Sans Mono";
        const double size = 100, insetX = 1, insetY = 3.5;
        double maxW = 0, maxH = 0;
        for (int d = 0; d < 10; ++d) {
            double w, h;
            c.inkSize(std::to_string(d), size, family, w, h);
            maxW = std::max(maxW, w);
            maxH = std::max(maxH, h);
        }
        const double sx = (cw - 1 - 2 * insetX) / maxW, sy = (ch - 1 - 2 * insetY) / maxH;
        for (int d = 0; d < 10; ++d) {
            c.fillRoundRect(d * cw + 0.5, 0.5, cw - 1, ch - 1, 3, plate);
            c.scaledText(std::to_string(d), d * cw + cw / 2.0, ch / 2.0, size, sx, sy, family, glyph);
        }
        m_out.savePng(name, c.surface());
    };
    strip("number-hd.png", 21, 28, hex(0xFFE082), hex(0x24140A, 0.92));
    strip("number1-hd.png", 17, 24, hex(0xFFFFFF), hex(0x2A0C0C, 0.92));
    strip("number2-hd.png", 17, 24, hex(0xFFD54F), hex(0x5A0E00, 0.92));
}

void UiArt::effects()
{
    {
        // Spark: a star burst that opens and fades over three cells.
        Canvas c(300, 100);
        cairo_t* cr = c.cr();
        for (int cell = 0; cell < 3; ++cell) {
            double cx = cell * 100 + 50, cy = 50, r = 18 + cell * 14, a = 1.0 - cell * 0.28;
            for (int layer = 0; layer < 2; ++layer) {
                double rr = r * (layer ? 0.55 : 1);
                cairo_new_path(cr);
                for (int i = 0; i < 16; ++i) {
                    double ang = i * M_PI / 8 + cell * 0.2;
                    double rad = i % 2 ? rr * 0.35 : rr;
                    double x = cx + std::cos(ang) * rad, y = cy + std::sin(ang) * rad;
                    if (i == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
                c.setColor(layer ? Rgba{1, 1, 0.85, a} : Rgba{1, 0.7, 0.1, a});
                cairo_fill(cr);
            }
        }
        m_out.savePng("attackEffect-hd.png", c.surface());
    }
    {
        // Blood: a splash that spreads sideways over five cells.
        Canvas c(1350, 85);
        cairo_t* cr = c.cr();
        for (int cell = 0; cell < 5; ++cell) {
            double cx = cell * 270 + 135, cy = 44, spread = 20 + cell * 22, a = 1.0 - cell * 0.16;
            for (int i = 0; i < 9; ++i) {
                double t = (i - 4) / 4.0;
                double x = cx + t * spread + std::sin(i * 2.3) * 6,
                       y = cy + std::cos(i * 1.7) * (6 + cell * 3) + cell * 2;
                double r = (9 - std::fabs(t) * 5) * (1 - cell * 0.12);
                cairo_new_path(cr);
                cairo_arc(cr, x, y, std::max(2.0, r), 0, 2 * M_PI);
                c.setColor(Rgba{0.75, 0.02, 0.02, a});
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 12 - cell * 2, 0, 2 * M_PI);
            c.setColor(Rgba{0.55, 0, 0, a});
            cairo_fill(cr);
        }
        m_out.savePng("bloodEffect-hd.png", c.surface());
    }
    {
        Canvas c(100, 32);
        cairo_pattern_t* g = cairo_pattern_create_radial(50, 16, 2, 50, 16, 48);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
        cairo_save(c.cr());
        cairo_translate(c.cr(), 50, 16);
        cairo_scale(c.cr(), 1, 0.32);
        cairo_translate(c.cr(), -50, -16);
        cairo_arc(c.cr(), 50, 16, 48, 0, 2 * M_PI);
        cairo_set_source(c.cr(), g);
        cairo_fill(c.cr());
        cairo_restore(c.cr());
        cairo_pattern_destroy(g);
        m_out.savePng("shadow-hd.png", c.surface());
    }
}

void UiArt::icons()
{
    auto ingot = [](Canvas& c, double cx, double cy, double s) {
        cairo_t* cr = c.cr();
        cairo_move_to(cr, cx - 8 * s, cy - 3 * s);
        cairo_curve_to(cr, cx - 5 * s, cy + 3 * s, cx + 5 * s, cy + 3 * s, cx + 8 * s, cy - 3 * s);
        cairo_line_to(cr, cx + 5 * s, cy + 5 * s);
        cairo_line_to(cr, cx - 5 * s, cy + 5 * s);
        cairo_close_path(cr);
        c.setColor(hex(0xFFCA28));
        cairo_fill_preserve(cr);
        c.setColor(hex(0x6D4C00));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        c.fillEllipse(cx, cy - 1 * s, 3.5 * s, 2.5 * s, hex(0xFFE082));
    };
    auto capsule = [](Canvas& c) {
        c.fillRoundRect(1, 1, 78, 16, 8, Rgba{0, 0, 0, 0.55});
        c.strokeRoundRect(1, 1, 78, 16, 8, kGold, 1);
    };
    auto coin = [](Canvas& c, double cx, double cy, double r) {
        c.fillCircle(cx, cy, r, hex(0xD4A017));
        c.strokeCircle(cx, cy, r - 0.5, hex(0x6D4C00), 1);
        c.fillRoundRect(cx - r * 0.3, cy - r * 0.3, r * 0.6, r * 0.6, 0.5, hex(0x6D4C00));
    };
    auto bolt = [](Canvas& c, double cx, double cy, double s) {
        cairo_t* cr = c.cr();
        polygonPath(cr, {{cx + 1 * s, cy - 7 * s},
                         {cx - 5 * s, cy + 1 * s},
                         {cx - 0.5 * s, cy + 1 * s},
                         {cx - 2 * s, cy + 7 * s},
                         {cx + 5 * s, cy - 1.5 * s},
                         {cx + 0.5 * s, cy - 1.5 * s}});
        c.setColor(hex(0x40C4FF));
        cairo_fill_preserve(cr);
        c.setColor(hex(0x01579B));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    };
    {
        Canvas c(14, 14);
        bolt(c, 7, 7, 0.9);
        m_out.savePng("actionIcon.png", c.surface());
    }
    {
        Canvas c(16, 16);
        ingot(c, 8, 8, 0.95);
        m_out.savePng("diamondIcon.png", c.surface());
    }
    // A capsule: the icon at its left end, its number centred a little right of the middle.
    auto capsuleItem = [this, &capsule](const char* name, const std::function<void(Canvas&)>& icon) {
        Canvas c(80, 18);
        capsule(c);
        icon(c);
        m_out.savePng(name, c.surface());
    };
    capsuleItem("item_action.png", [&](Canvas& c) { bolt(c, 9, 9, 1.15); });
    capsuleItem("item_diamond.png", [&](Canvas& c) { ingot(c, 9, 9, 1.05); });
    capsuleItem("item_gold.png", [&](Canvas& c) { coin(c, 9, 9, 7.5); });
    {
        Canvas c(18, 18);
        c.fillCircle(9, 9, 8, hex(0x43A047));
        c.strokeCircle(9, 9, 7.5, hex(0x1B5E20), 1);
        c.line(5, 9, 13, 9, kWhite, 2.4);
        c.line(9, 5, 9, 13, kWhite, 2.4);
        m_out.savePng("item_add.png", c.surface());
    }
    {
        Canvas c(180, 16);
        c.roundRectPath(1, 1, 178, 14, 6);
        c.fillVertical(0, hex(0x9CCC65), 16, hex(0x33691E));
        c.strokeRoundRect(1, 1, 178, 14, 6, Rgba{0, 0, 0, 0.5}, 1);
        m_out.savePng("update_exp_pro.png", c.surface());
    }
}

void UiArt::hubHeader()
{
    {
        // Header: team level at (120, 14), power (222, 49), action (302, 54/43), ingots (364, 51),
        // coins (429, 51) in header coordinates (origin bottom left); labels sit right of icons.
        Canvas c(420, 72);
        c.roundRectPath(2, 2, 416, 68, 12);
        // Dark enough for the light-blue action value the hub writes on it.
        c.fillVertical(0, hex(0x2A180A), 72, hex(0x120904));
        c.strokeRoundRect(2, 2, 416, 68, 12, kGold, 2);
        c.fillCircle(36, 36, 30, hex(0x5D4037));
        c.strokeCircle(36, 36, 30, kGold, 2);
        cairo_save(c.cr());
        cairo_arc(c.cr(), 36, 36, 29, 0, 2 * M_PI);
        cairo_clip(c.cr());
        cairo_translate(c.cr(), 36, 48);
        Figure::drawBust(c.cr(), ActorScripts::style(1), 1.7, 0);
        cairo_restore(c.cr());
        c.text("行动", 230, 72 - 52, 11, hex(0x80D8FF), TextAnchor::Center, kNone, 0);
        auto ingotIcon = [&](double x, double y) {
            cairo_t* cr = c.cr();
            cairo_move_to(cr, x - 7, y - 2);
            cairo_curve_to(cr, x - 4, y + 3, x + 4, y + 3, x + 7, y - 2);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_line_to(cr, x - 4, y + 4);
            cairo_close_path(cr);
            c.setColor(hex(0xFFCA28));
            cairo_fill(cr);
        };
        // The numbers start at 314 and 379 (left-aligned boxes), so the icons stand just left.
        ingotIcon(304, 72 - 51);
        c.fillCircle(369, 72 - 51, 6, hex(0xD4A017));
        c.fillRoundRect(367, 72 - 53, 4, 4, 0.5, hex(0x6D4C00));
        // The track of the exp bar (140 wide at 150, 30); the flame above it is the power emblem.
        c.fillRoundRect(78, 72 - 36, 144, 12, 5, Rgba{0, 0, 0, 0.6});
        m_out.savePng("start_head.png", c.surface());
    }
    {
        Canvas c(140, 10);
        c.roundRectPath(0, 0, 140, 10, 4);
        c.fillVertical(0, hex(0xFFD54F), 10, hex(0xFF8F00));
        m_out.savePng("start_head_power.png", c.surface());
    }
    // The flame that licks along the exp bar: 26 frames of a flickering fire.
    for (int f = 1; f <= 26; ++f) {
        // 36 pixels: at (145, 54) in the header it reaches the header's top edge on a tablet.
        Canvas c(36, 36);
        cairo_t* cr = c.cr();
        cairo_scale(cr, 36.0 / 64.0, 36.0 / 64.0);
        double ph = (f - 1) * 2 * M_PI / 26;
        for (int layer = 0; layer < 3; ++layer) {
            double w = 22 - layer * 6, h = 40 - layer * 10 + 6 * std::sin(ph * 2 + layer);
            double sway = 5 * std::sin(ph + layer * 0.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 32 - w, 58);
            cairo_curve_to(cr, 32 - w, 40, 32 + sway - w * 0.4, 40 - h * 0.3, 32 + sway, 58 - h);
            cairo_curve_to(cr, 32 + sway + w * 0.4, 40 - h * 0.3, 32 + w, 40, 32 + w, 58);
            cairo_close_path(cr);
            static const Rgba col[3] = {{0.8, 0.15, 0.0, 0.85}, {1.0, 0.55, 0.05, 0.9}, {1.0, 0.95, 0.6, 0.95}};
            c.setColor(col[layer]);
            cairo_fill(cr);
        }
        m_out.savePng("jindutiaoranshao" + std::to_string(f) + ".png", c.surface());
    }
    static const char* const kButtons[4][2] = {{"start_chuzhen.png", "出阵"},
                                               {"start_pingluan.png", "平乱"},
                                               {"start_role.png", "武将"},
                                               {"start_pk.png", "比武"}};
    static const unsigned kTint[] = {0xB3261E, 0x6D4C41, 0x1565C0, 0x4A148C};
    for (int i = 0; i < 4; ++i) {
        // A hanging scroll in deep lacquer with its name low down: the hub's floating message
        // rises from the screen's middle across the upper half of the first scroll (rows 30 to
        // 100 here on phones and tablets alike), so nothing light is drawn there.
        Canvas c(60, 170);
        c.fillRoundRect(2, 0, 56, 10, 4, hex(0x3E2723));
        c.fillRoundRect(2, 160, 56, 10, 4, hex(0x3E2723));
        c.roundRectPath(6, 8, 48, 154, 4);
        c.fillVertical(8, darker(hex(kTint[i]), 0.35), 162, darker(hex(kTint[i]), 0.6));
        c.strokeRoundRect(9, 12, 42, 146, 3, kGoldDark, 1.5);
        c.fillCircle(30, 22, 5, kGoldDark);
        c.verticalText(kButtons[i][1], 30, 131, 26, kGold, kInk, 1.5);
        m_out.savePng(kButtons[i][0], c.surface());
    }
}

void UiArt::controls()
{
    // Phone and tablet sheets hold the same frames at sizes that make thumb-sized, separate touch
    // circles at each device's button scales and positions.
    struct Sheet {
        const char* plist;
        const char* png;
        int button, skill, stick, thumb;
    };
    const Sheet sheets[] = {{"anjian.plist", "anjian.png", 62, 60, 128, 56},
                            {"anjian2.plist", "anjian2.png", 46, 44, 128, 56}};
    for (const Sheet& s : sheets) {
        Canvas c(256, 192);
        struct Frame {
            const char* name;
            int x, y, size;
        };
        // The stick on the left, the skill buttons beside it, the attack buttons below.
        const std::vector<Frame> frames = {{"stickBg", 0, 0, s.stick},      {"stickBlock", 130, 0, s.thumb},
                                           {"button1Bg", 130, 64, s.skill}, {"button1Pressed", 194, 64, s.skill},
                                           {"buttonBg", 0, 130, s.button},  {"buttonPressed", 64, 130, s.button}};
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                            "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
        for (const Frame& f : frames) {
            double cx = f.x + f.size / 2.0, cy = f.y + f.size / 2.0, r = f.size / 2.0 - 1;
            std::string n = f.name;
            if (n == "stickBg") {
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
                c.setColor(Rgba{0.1, 0.06, 0.03, 0.45});
                cairo_fill(c.cr());
                c.strokeCircle(cx, cy, r - 1.5, Rgba{0.95, 0.76, 0.3, 0.8}, 3);
                c.strokeCircle(cx, cy, r * 0.55, Rgba{0.95, 0.76, 0.3, 0.35}, 2);
                for (int i = 0; i < 4; ++i) {
                    double a = i * M_PI / 2;
                    cairo_t* cr = c.cr();
                    cairo_new_path(cr);
                    polygonPath(cr, {{cx + std::cos(a) * (r - 8), cy + std::sin(a) * (r - 8)},
                                     {cx + std::cos(a + 0.18) * (r - 20), cy + std::sin(a + 0.18) * (r - 20)},
                                     {cx + std::cos(a - 0.18) * (r - 20), cy + std::sin(a - 0.18) * (r - 20)}});
                    c.setColor(Rgba{1, 0.85, 0.45, 0.8});
                    cairo_fill(cr);
                }
            } else if (n == "stickBlock") {
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
                c.fillVertical(f.y, hex(0xFFE082, 0.95), f.y + f.size, hex(0xC77800, 0.95));
                c.strokeCircle(cx, cy, r - 1, hex(0x5D2E00), 2);
            } else {
                bool pressed = n.find("Pressed") != std::string::npos;
                bool skill = n.rfind("button1", 0) == 0;
                Rgba base = skill ? hex(0x1565C0) : kLacquer;
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
                c.fillVertical(f.y, pressed ? lighter(base, 0.35) : lighter(base, 0.1), f.y + f.size,
                               pressed ? base : darker(base, 0.35));
                c.setColor(Rgba{0, 0, 0, 0});
                c.strokeCircle(cx, cy, r - 1, pressed ? hex(0xFFF59D) : kGold, 2);
                // A blade for the attack buttons, a star for the skills.
                if (skill) {
                    cairo_t* cr = c.cr();
                    cairo_new_path(cr);
                    for (int i = 0; i < 10; ++i) {
                        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.22 : r * 0.5;
                        if (i == 0)
                            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
                        else
                            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
                    }
                    cairo_close_path(cr);
                    c.setColor(Rgba{1, 1, 1, pressed ? 1 : 0.85});
                    cairo_fill(cr);
                } else {
                    c.line(cx - r * 0.4, cy + r * 0.4, cx + r * 0.45, cy - r * 0.45, Rgba{1, 1, 1, pressed ? 1 : 0.9},
                           r * 0.16);
                    c.line(cx - r * 0.5, cy + r * 0.1, cx - r * 0.1, cy + r * 0.5, kGold, r * 0.12);
                }
            }
            char rect[640];
            std::snprintf(rect, sizeof rect,
                          "        <key>%s</key>\n        <dict>\n"
                          "            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n"
                          "            <key>offset</key>\n            <string>{0,0}</string>\n"
                          "            <key>rotated</key>\n            <false/>\n"
                          "            <key>sourceColorRect</key>\n            <string>{{0,0},{%d,%d}}</string>\n"
                          "            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n"
                          "        </dict>\n",
                          f.name, f.x, f.y, f.size, f.size, f.size, f.size, f.size, f.size);
            plist += rect;
        }
        plist += "    </dict>\n    <key>metadata</key>\n    <dict>\n"
                 "        <key>format</key>\n        <integer>2</integer>\n"
                 "        <key>realTextureFileName</key>\n        <string>" +
                 std::string(s.png) +
                 "</string>\n"
                 "        <key>size</key>\n        <string>{256,192}</string>\n"
                 "        <key>textureFileName</key>\n        <string>" +
                 std::string(s.png) +
                 "</string>\n"
                 "    </dict>\n</dict>\n</plist>\n";
        m_out.savePng(s.png, c.surface());
        m_out.saveText(s.plist, plist);
    }
    // Cool-down overlays, shown unscaled over the skill buttons: 48 points on phones (60 pixels at
    // 0.8), 70 points on tablets (44 pixels at 1.6).
    for (auto [name, size] : {std::pair<const char*, int>{"anjian2_cool.png", 48}, {"anjian_cool.png", 70}}) {
        Canvas c(size, size);
        c.fillCircle(size / 2.0, size / 2.0, size / 2.0 - 0.5, Rgba{0.05, 0.05, 0.08, 0.62});
        m_out.savePng(name, c.surface());
    }
}

} // namespace assetgen
