/*
 * Draws a jointed character and its weapon with cairo in figure units, where y points up and the
 * lowest part of the figure rests on y = lift. draw first turns a Pose into a Skeleton of joint
 * positions through buildSkeleton. It then scales the context by ppp with y flipped and paints the
 * parts back to front into a group, which is composited with the pose's alpha so overlapping parts
 * never show through one another. Nearly every shape follows one of two styles: a fill with a dark
 * ink outline, or a stroke laid twice, wide ink under a narrower colour. drawWeapon draws in a
 * frame turned to the weapon angle with the hand at the origin. drawBust reuses the head drawing
 * for a portrait.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

constexpr double kDeg = M_PI / 180.0;
// The dark colour under limb strokes and around outlined shapes.
const Rgba kInk = hex(0x1A1410);

// A 2D point or vector in figure units. The operators below let it serve both for positions and
// for directions.
struct P {
    double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double s) { return {a.x * s, a.y * s}; }
double len(P a) { return std::hypot(a.x, a.y); }
// Limb direction: 0 degrees hangs down, positive swings forward (+x).
P limb(double deg) { return {std::sin(deg * kDeg), -std::cos(deg * kDeg)}; }
// Direction of an absolute angle: 0 forward, 90 up.
P ray(double deg) { return {std::cos(deg * kDeg), std::sin(deg * kDeg)}; }
// A positive angle turns counter-clockwise in y-up space, for example (1, 0) about the origin by
// 90 gives (0, 1).
P rotate(P p, P about, double deg)
{
    double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    P d = p - about;
    return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

// The extra alpha multiplies the colour's own, which lets the trail and aura rings fade without
// changing the style colours.
void setColor(cairo_t* cr, const Rgba& c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

// Each segment is a complete stroke on a fresh path, using whatever caps and joins the context
// has.
void segment(cairo_t* cr, P a, P b, double width, const Rgba& c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
}

// Expects at least one point, because pts[0] is read unconditionally.
void polyline(cairo_t* cr, const std::vector<P>& pts, double width, const Rgba& c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
}

// Fills the current path and, unless outline is 0, inks its edge: every figure shape is drawn this way.
void fillWithOutline(cairo_t* cr, const Rgba& fill, double outline)
{
    setColor(cr, fill);
    if (outline > 0) {
        // fill_preserve keeps the path so the same edge can then be stroked in ink.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, outline);
        setColor(cr, kInk);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// The default outline is 0.9 units. Passing 0 fills the shape with no ink at all.
void polygon(cairo_t* cr, const std::vector<P>& pts, const Rgba& fill, double outline = 0.9)
{
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
    fillWithOutline(cr, fill, outline);
}

void disc(cairo_t* cr, P c, double r, const Rgba& fill, double outline = 0.9)
{
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    fillWithOutline(cr, fill, outline);
}

// A limb of two segments: ink outline first, then the colours, so joints read as one piece.
void limb2(cairo_t* cr, P a, P b, P c, double w1, double w2, const Rgba& c1, const Rgba& c2)
{
    // Each ink stroke is 1.6 units wider than its coloured stroke, so 0.8 units of ink show on
    // either side. Both ink strokes go down before either colour, so the knee or elbow gets no ink
    // line across it.
    segment(cr, a, b, w1 + 1.6, kInk);
    segment(cr, b, c, w2 + 1.6, kInk);
    segment(cr, a, b, w1, c1);
    segment(cr, b, c, w2, c2);
}

// The skeleton of one pose in figure points (y up, anchor at the feet).
struct Skeleton {
    // F joints belong to the front limbs, which draw paints in front of the torso. B joints belong
    // to the back limbs, which it paints shaded behind the torso.
    P hip, shoulder, neck, head;
    P kneeF, footF, kneeB, footB;
    P elbowF, handF, elbowB, handB;
    // The absolute shin directions in limb degrees, taken before any body rotation.
    double shinAngleF = 0, shinAngleB = 0;
    double bodyRot = 0; // rot applied, for parts drawn with their own angle
    double lean = 0;
};

// Two-bone reach from a shoulder to a target; the elbow bends downward.
void reach(P shoulder, P target, double upper, double fore, P& elbow, P& hand)
{
    P d = target - shoulder;
    // The distance is capped just below full extension, so the triangle always closes. For
    // example, bones 9 and 8.5 with a target 30 away give dist 17.49 and an almost straight arm.
    double dist = std::min(len(d), upper + fore - 0.01);
    // A target on the shoulder gives no direction, so the arm simply hangs straight down.
    if (dist < 1e-6) {
        elbow = shoulder + P{0, -upper};
        hand = elbow + P{0, -fore};
        return;
    }
    P u = d * (1.0 / len(d));
    // a is how far along the shoulder-to-target line the elbow projects, and h is its distance off
    // that line. For example, upper 9, fore 8.5 and dist 10 give a = (81 - 72.25 + 100) / 20 ≈
    // 5.44 and h = √(81 - 29.6) ≈ 7.17. The max with 0 absorbs rounding at full stretch.
    double a = (upper * upper - fore * fore + dist * dist) / (2 * dist);
    double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    P n{u.y, -u.x}; // clockwise perpendicular: elbows hang below the line
    // Flipping the perpendicular keeps its y non-positive, so the elbow lies below the line in
    // y-up space whichever way the arm points.
    if (n.y > 0)
        n = n * -1;
    elbow = shoulder + u * a + n * h;
    // The hand lands on the target. If the target is out of reach, the hand stops at the capped
    // distance along the same direction.
    hand = shoulder + u * dist;
}

Skeleton buildSkeleton(const CharacterStyle& s, const Pose& p)
{
    // All bone lengths scale with the style size S. The hip is the origin until the final shift.
    const double S = s.size;
    const double thigh = 11.5 * S, shin = 11.5 * S, torso = 17 * S;
    const double upper = 9 * S, fore = 8.5 * S, headR = 6.2 * S;
    Skeleton k;
    k.hip = {0, 0};
    k.kneeF = k.hip + limb(p.hipF) * thigh;
    // A shin's absolute angle is the hip angle minus the knee bend, so a positive bend folds the
    // shin backward. For example, hipF 30 and kneeF 40 point the shin at -10.
    k.shinAngleF = p.hipF - p.kneeF;
    k.footF = k.kneeF + limb(k.shinAngleF) * shin;
    k.kneeB = k.hip + limb(p.hipB) * thigh;
    k.shinAngleB = p.hipB - p.kneeB;
    k.footB = k.kneeB + limb(k.shinAngleB) * shin;
    // up is the torso direction in y-up space. A lean of 0 points straight up, and a positive lean
    // tips the chest forward toward +x.
    P up{std::sin(p.lean * kDeg), std::cos(p.lean * kDeg)};
    k.shoulder = k.hip + up * (torso * 0.86);
    k.neck = k.hip + up * torso;
    P headUp{std::sin((p.lean + p.headTilt) * kDeg), std::cos((p.lean + p.headTilt) * kDeg)};
    // The head centre sits headR + 0.8 S past the neck, along the direction given by lean plus
    // headTilt.
    k.head = k.neck + headUp * (headR + 0.8 * S);
    k.elbowF = k.shoulder + limb(p.shF) * upper;
    // The forearm angle adds the elbow bend to the upper arm's angle, both measured in limb
    // degrees.
    k.handF = k.elbowF + limb(p.shF + p.elF) * fore;
    if (p.twoHanded && !p.hideWeapon) {
        // Pole weapons: the back hand holds the shaft below the front one; bows: it pulls the string.
        double back = s.weapon == Weapon::Bow ? 2 * S + p.bowDraw * 12 * S : 7.5 * S;
        // The target lies that far behind the front hand along the weapon line. For example, with
        // S = 1 and bowDraw 0.5, a bow puts it 2 + 6 = 8 units back, which is where drawWeapon
        // draws the pulled string.
        P target = k.handF - ray(p.weaponAngle) * back;
        reach(k.shoulder, target, upper, fore, k.elbowB, k.handB);
    } else {
        k.elbowB = k.shoulder + limb(p.shB) * upper;
        k.handB = k.elbowB + limb(p.shB + p.elB) * fore;
    }
    k.lean = p.lean;
    k.bodyRot = p.rot;
    // Every joint turns about the hip, which stays fixed.
    if (p.rot != 0) {
        for (P* q : {&k.shoulder, &k.neck, &k.head, &k.kneeF, &k.footF, &k.kneeB, &k.footB, &k.elbowF, &k.handF,
                     &k.elbowB, &k.handB})
            *q = rotate(*q, k.hip, p.rot);
    }
    // Ground the figure: the lowest part touches y = lift.
    double minY = std::min(k.footF.y, k.footB.y) - 2.0 * S;
    // Past 5 degrees of rotation, the head, hands, knees or body can dip below the feet, so they
    // join the lowest-point search. Each point is lowered by a margin scaled by S, and some
    // margins also by girth.
    if (std::fabs(p.rot) > 5) {
        minY = std::min({minY, k.head.y - headR, k.handF.y - 2 * S, k.handB.y - 2 * S, k.shoulder.y - 5 * S * s.girth,
                         k.hip.y - 5 * S * s.girth, k.kneeF.y - 3 * S, k.kneeB.y - 3 * S, k.neck.y - 5 * S});
    }
    // Shifting by lift - minY puts the lowest point exactly on y = lift. For example, minY = -25
    // and lift = 0 raise every joint by 25, and shiftX moves the whole figure sideways.
    P shift{p.shiftX, p.lift - minY};
    for (P* q : {&k.hip, &k.shoulder, &k.neck, &k.head, &k.kneeF, &k.footF, &k.kneeB, &k.footB, &k.elbowF, &k.handF,
                 &k.elbowB, &k.handB})
        *q = *q + shift;
    return k;
}

void drawFoot(cairo_t* cr, P foot, double shinAngle, double rot, double S, const Rgba& c)
{
    // The toe points along the body's rotation, straight forward when rot is 0, and is drawn as a
    // short capped stroke.
    P fwd = ray(rot) * 1.0;
    (void)shinAngle;
    P toe = foot + P{fwd.x, fwd.y} * (4.2 * S);
    segment(cr, foot, toe, 4.6 * S, kInk);
    segment(cr, foot, toe, 3.0 * S, c);
}

void drawLeg(cairo_t* cr, const CharacterStyle& s, P hip, P knee, P foot, double shinAngle, double rot, double shade)
{
    const double S = s.size;
    Rgba pants = darker(s.pants, shade), boots = darker(s.boots, shade);
    // The boot stroke covers the shin from 45% of the way down from the knee to the foot.
    P mid = knee + (foot - knee) * 0.45;
    limb2(cr, hip, knee, foot, 5.6 * S, 4.6 * S, pants, pants);
    segment(cr, mid, foot, 4.8 * S, boots);
    drawFoot(cr, foot, shinAngle, rot, S, boots);
}

void drawArm(cairo_t* cr, const CharacterStyle& s, P shoulder, P elbow, P hand, double shade, bool guard)
{
    const double S = s.size;
    Rgba sleeve = darker(s.bareChest ? s.skin : s.robe, shade);
    Rgba skin = darker(s.skin, shade);
    // On armoured styles the forearm takes the armour colour, while the upper arm keeps the sleeve
    // colour.
    Rgba fore = s.armored ? darker(s.armor, shade) : sleeve;
    limb2(cr, shoulder, elbow, hand, 4.4 * S, 3.8 * S, sleeve, fore);
    disc(cr, hand, 2.2 * S, skin, 0.8);
    // Only the front arm gets the shoulder guard, a disc placed 15% of the way from the shoulder
    // toward the elbow.
    if (guard && s.armored)
        disc(cr, shoulder + (elbow - shoulder) * 0.15, 3.6 * S, lighter(s.armor, 0.1), 0.9);
}

void drawTorso(cairo_t* cr, const CharacterStyle& s, const Skeleton& k)
{
    const double S = s.size, g = s.girth;
    // u runs from hip to neck and n is its clockwise perpendicular, which points forward (+x) on
    // an upright torso. Body widths are measured along n, so they follow the lean and the
    // rotation.
    P up = k.neck - k.hip;
    double L = len(up);
    P u = up * (1.0 / L);
    P n{u.y, -u.x}; // forward
    // The cape is drawn before the body so the body covers its top. It hangs behind the torso,
    // toward -n.
    if (s.cape) {
        P top = k.shoulder - n * (2 * S);
        std::vector<P> capePts = {top + n * 2.0, top - n * (3 * S), k.hip - n * (9 * S) - u * (8 * S),
                                  k.hip - n * (3 * S) - u * (5 * S)};
        polygon(cr, capePts, s.cape_);
    }
    // The torso is a quad that is 5.2 S·girth each side at the hip and 6.0 S·girth at the
    // shoulder, topped 1.5 S above the shoulder joint.
    std::vector<P> body = {k.hip - n * (5.2 * S * g), k.hip + n * (5.2 * S * g),
                           k.shoulder + n * (6.0 * S * g) + u * (1.5 * S),
                           k.shoulder - n * (6.0 * S * g) + u * (1.5 * S)};
    polygon(cr, body, s.bareChest ? s.skin : s.robe);
    if (s.armored) {
        std::vector<P> plate = {k.hip + u * (4 * S) - n * (4.4 * S * g), k.hip + u * (4 * S) + n * (4.8 * S * g),
                                k.shoulder + n * (5.2 * S * g), k.shoulder - n * (4.6 * S * g)};
        polygon(cr, plate, s.armor, 0.8);
        // Two darker bands cross the plate at 8 S and 12 S above the hip.
        for (int i = 1; i <= 2; ++i) {
            P a = k.hip + u * ((4 + i * 4) * S) - n * (4.2 * S * g),
              b = k.hip + u * ((4 + i * 4) * S) + n * (4.6 * S * g);
            segment(cr, a, b, 0.7 * S, darker(s.armor, 0.35));
        }
    }
    if (s.belly) {
        // The belly ellipse is traced under a temporary scale, then filled and outlined under the
        // restored matrix. Its centre sits forward of the spine, so it bulges to the front.
        cairo_save(cr);
        P c = k.hip + u * (7 * S) + n * (3.5 * S * g);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, 7.5 * S * g, 8.5 * S);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillWithOutline(cr, s.bareChest ? lighter(s.skin, 0.05) : s.robe, 0.9);
        if (s.bareChest)
            disc(cr, c + n * (2.5 * S) - u * (1 * S), 0.8 * S, darker(s.skin, 0.4), 0);
    }
    // Belt.
    P b0 = k.hip + u * (3.2 * S) - n * (5.4 * S * g),
      b1 = k.hip + u * (3.2 * S) + n * (5.6 * S * g * (s.belly ? 1.6 : 1));
    // Over a belly, the belt reaches 1.6 times further forward so it spans the bulge.
    segment(cr, b0, b1, 2.2 * S, kInk);
    segment(cr, b0, b1, 1.4 * S, s.trim);
}

void drawSkirt(cairo_t* cr, const CharacterStyle& s, const Skeleton& k)
{
    const double S = s.size, g = s.girth;
    P up = k.neck - k.hip;
    P u = up * (1.0 / len(up));
    P n{u.y, -u.x};
    // A long robe's hem reaches past the knees, to 1.55 times the hip-to-knee vector. Otherwise
    // the hem stops just above the knees, at 0.95.
    double reachF = s.longRobe ? 1.55 : 0.95;
    P hemF = k.hip + (k.kneeF - k.hip) * reachF;
    P hemB = k.hip + (k.kneeB - k.hip) * reachF;
    // The hem ends are ordered by x, so the polygon never twists whichever leg leads.
    P lo = hemF.x < hemB.x ? hemF : hemB, hi = hemF.x < hemB.x ? hemB : hemF;
    std::vector<P> pts = {k.hip + u * (3 * S) - n * (5.4 * S * g), lo - P{2.5 * S, 0}, hi + P{2.5 * S, 0},
                          k.hip + u * (3 * S) + n * (5.4 * S * g)};
    polygon(cr, pts, s.female ? lighter(s.robe, 0.1) : s.robe);
    segment(cr, lo - P{2.0 * S, 0}, hi + P{2.0 * S, 0}, 1.4 * S, s.trim);
}

void drawHead(cairo_t* cr, const CharacterStyle& s, P c, double tiltDeg, const Pose& p)
{
    const double S = s.size, R = 6.2 * S;
    // The head is drawn in its own frame centred on c. Rotating by -tilt in y-up space turns the
    // top forward, matching the direction of lean.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, -tiltDeg * kDeg);
    P o{0, 0};
    // Hair that hangs behind the head.
    if (s.head == Headgear::LongHair || s.female) {
        std::vector<P> hair = {
            {-R * 0.2, R * 0.9}, {-R * 1.25, R * 0.2}, {-R * 1.5, -R * 1.9}, {-R * 0.5, -R * 1.4}, {R * 0.1, -R * 0.2}};
        polygon(cr, hair, s.hair);
    }
    if (s.head == Headgear::Scarf || s.head == Headgear::Headband || s.head == Headgear::Bandana) {
        // Cloth tails fluttering behind.
        std::vector<P> tail = {{-R * 0.8, R * 0.35}, {-R * 2.0, R * 0.0}, {-R * 2.2, -R * 0.6}, {-R * 0.8, -R * 0.05}};
        polygon(cr, tail, s.head == Headgear::Headband ? s.weaponAccent : s.headgear, 0.8);
    }
    // The back hair and cloth tails are drawn before the face disc, so it covers their near ends.
    disc(cr, o, R, s.skin);
    if (s.head == Headgear::Hood) {
        // Hood covers all but a band at the eyes.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
        setColor(cr, s.headgear);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, -R * 0.1, -R * 0.05, R * 1.05, R * 0.42);
        setColor(cr, s.skin);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
        cairo_set_line_width(cr, 0.9);
        setColor(cr, kInk);
        cairo_stroke(cr);
    }
    // Hair on top for the plain heads.
    if (s.head == Headgear::None || s.head == Headgear::Topknot || s.head == Headgear::Headband ||
        s.head == Headgear::LongHair || s.head == Headgear::Bandana) {
        cairo_new_path(cr);
        // The arc from 15 to 200 degrees, closed by a chord, gives a cap over the top and back of
        // the head.
        cairo_arc(cr, 0, 0, R, 15 * kDeg, 200 * kDeg);
        cairo_close_path(cr);
        setColor(cr, s.hair);
        cairo_fill(cr);
    }
    if (s.head == Headgear::Topknot)
        disc(cr, {-R * 0.35, R * 1.05}, R * 0.42, s.hair);
    if (s.female) {
        disc(cr, {-R * 0.45, R * 0.95}, R * 0.45, s.hair);
        segment(cr, {-R * 0.2, R * 1.2}, {-R * 0.9, R * 1.6}, 0.9 * S, s.trim);
        disc(cr, {-R * 0.9, R * 1.6}, 0.9 * S, s.trim, 0);
    }
    if (s.head == Headgear::Scarf || s.head == Headgear::Bandana) {
        cairo_new_path(cr);
        // The scarf is a half disc 4% larger than the head, covering the top.
        cairo_arc(cr, 0, 0, R * 1.04, 0 * kDeg, 180 * kDeg);
        cairo_close_path(cr);
        fillWithOutline(cr, s.headgear, 0.8);
        disc(cr, {-R * 0.85, R * 0.25}, R * 0.3, darker(s.headgear, 0.2), 0.7);
    }
    if (s.head == Headgear::Headband) {
        segment(cr, {-R * 0.95, R * 0.35}, {R * 0.98, R * 0.3}, 1.8 * S, s.weaponAccent);
    }
    if (s.head == Headgear::Helmet || s.head == Headgear::PlumedHelmet || s.head == Headgear::Crown) {
        cairo_new_path(cr);
        // The helmet dome runs from -5 to 185 degrees, so it reaches slightly below the centre
        // line on both sides.
        cairo_arc(cr, 0, R * 0.05, R * 1.1, -5 * kDeg, 185 * kDeg);
        cairo_close_path(cr);
        setColor(cr, s.headgear);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.9);
        setColor(cr, kInk);
        cairo_stroke(cr);
        segment(cr, {-R * 1.15, R * 0.1}, {R * 1.2, R * 0.1}, 1.6 * S, s.trim);
        if (s.head == Headgear::PlumedHelmet) {
            std::vector<P> plume = {
                {0, R * 1.1}, {R * 0.2, R * 1.9}, {-R * 0.9, R * 2.1}, {-R * 2.0, R * 1.2}, {-R * 0.4, R * 1.2}};
            polygon(cr, plume, s.weaponAccent, 0.8);
        }
        if (s.head == Headgear::Crown) {
            std::vector<P> crown = {{-R * 0.5, R * 1.0},  {-R * 0.5, R * 1.7}, {-R * 0.2, R * 1.35}, {R * 0.1, R * 1.8},
                                    {R * 0.35, R * 1.35}, {R * 0.6, R * 1.7},  {R * 0.6, R * 1.0}};
            polygon(cr, crown, s.trim, 0.7);
        }
        // Side guard.
        std::vector<P> guard = {{-R * 1.1, R * 0.1}, {-R * 1.15, -R * 0.7}, {-R * 0.4, -R * 0.5}, {-R * 0.3, R * 0.1}};
        polygon(cr, guard, darker(s.headgear, 0.15), 0.7);
    }
    if (s.head == Headgear::StrawHat) {
        std::vector<P> hat = {{-R * 1.9, R * 0.35}, {R * 1.9, R * 0.35}, {R * 0.2, R * 1.5}, {-R * 0.2, R * 1.5}};
        polygon(cr, hat, s.headgear, 0.8);
    }
    // Face: eye, brow, mouth.
    P eye{R * 0.45, R * 0.12};
    // The eye becomes a shut line when eyesClosed is set and also when mouth is 2.
    if (p.eyesClosed || p.mouth == 2) {
        segment(cr, eye + P{-R * 0.18, 0.05 * R}, eye + P{R * 0.15, -0.08 * R}, 0.9 * S, kInk);
    } else {
        disc(cr, eye, R * 0.13, kInk, 0);
    }
    // A mouth of 1 drops the brow's front end by 0.12 R. The brow takes a darkened hair colour
    // unless the hair is fully transparent, in which case it is ink.
    segment(cr, eye + P{-R * 0.25, R * 0.3}, eye + P{R * 0.28, R * 0.22 + (p.mouth == 1 ? -0.12 * R : 0)}, 0.9 * S,
            s.hair.a > 0 ? darker(s.hair, 0.1) : kInk);
    if (s.eyePatch) {
        disc(cr, eye, R * 0.3, kInk, 0);
        segment(cr, eye, {-R * 0.95, R * 0.45}, 0.7 * S, kInk);
    }
    // Beard.
    Rgba beardColor = s.beard == Beard::White ? hex(0xEDEDED) : s.hair;
    if (s.beard == Beard::Long || s.beard == Beard::White) {
        std::vector<P> beard = {{R * 0.05, -R * 0.35},
                                {R * 0.95, -R * 0.35},
                                {R * 0.75, -R * 1.2},
                                {R * 0.45, -R * 2.5},
                                {R * 0.15, -R * 1.3}};
        polygon(cr, beard, beardColor, 0.8);
    } else if (s.beard == Beard::Bristly) {
        std::vector<P> beard = {{-R * 0.35, R * 0.0},  {R * 1.0, -R * 0.25},  {R * 1.3, -R * 0.55},
                                {R * 0.9, -R * 0.75},  {R * 1.05, -R * 1.05}, {R * 0.5, -R * 1.0},
                                {R * 0.45, -R * 1.45}, {R * 0.05, -R * 1.05}, {-R * 0.4, -R * 1.2},
                                {-R * 0.45, -R * 0.5}};
        polygon(cr, beard, beardColor, 0.8);
    } else if (s.beard == Beard::Goatee) {
        std::vector<P> beard = {{R * 0.35, -R * 0.6}, {R * 0.85, -R * 0.55}, {R * 0.55, -R * 1.35}};
        polygon(cr, beard, beardColor, 0.7);
    } else if (s.beard == Beard::Stubble) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, R * 0.8, -80 * kDeg, -10 * kDeg);
        cairo_set_line_width(cr, 1.2 * S);
        setColor(cr, darker(s.skin, 0.35));
        cairo_stroke(cr);
    }
    if (p.mouth == 1 || p.mouth == 2) {
        P m{R * 0.62, -R * 0.42};
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        // A mouth of 1 draws a round opening 0.2 R high, and a mouth of 2 draws a flatter one 0.1
        // R high.
        cairo_scale(cr, R * 0.2, R * (p.mouth == 1 ? 0.2 : 0.1));
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x5A0F0F));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawTassel(cairo_t* cr, P at, const Rgba& c, double S)
{
    // A small triangle hanging 4.5 S below the given point.
    std::vector<P> t = {at + P{0, 0}, at + P{-1.8 * S, -4.5 * S}, at + P{1.8 * S, -4.5 * S}};
    polygon(cr, t, c, 0.6);
}

} // namespace

void Figure::drawWeapon(cairo_t* cr, const CharacterStyle& s, double angle, double grip, double bowDraw,
                        bool arrowNocked)
{
    const double S = s.size;
    cairo_save(cr);
    cairo_rotate(cr, angle * kDeg);
    auto shaft = [&](double len, double width) {
        // grip is the fraction of the shaft behind the hand. For example, len 50 and grip 0.3 run
        // the shaft from -15 to 35 and return 35, where the head is drawn.
        double a = -grip * len, b = (1 - grip) * len;
        segment(cr, {a, 0}, {b, 0}, width + 1.4, kInk);
        segment(cr, {a, 0}, {b, 0}, width, s.weaponWood);
        return b;
    };
    switch (s.weapon) {
    case Weapon::Glaive: {
        double tip = shaft(50 * S, 2.2 * S);
        std::vector<P> blade = {{tip - 2 * S, -1.5 * S}, {tip + 4 * S, -1 * S},  {tip + 15 * S, 2 * S},
                                {tip + 13 * S, 6.5 * S}, {tip + 5 * S, 7.5 * S}, {tip - 1 * S, 5.5 * S},
                                {tip + 4 * S, 3.5 * S},  {tip - 2 * S, 1.5 * S}};
        polygon(cr, blade, s.weaponMetal);
        segment(cr, {tip + 2 * S, 2 * S}, {tip + 11 * S, 3.5 * S}, 0.8 * S, darker(s.weaponMetal, 0.3));
        drawTassel(cr, {tip - 3 * S, -1 * S}, s.weaponAccent, S);
        disc(cr, {tip - 2.5 * S, 0}, 1.6 * S, s.trim, 0.6);
        break;
    }
    case Weapon::SerpentSpear: {
        double tip = shaft(54 * S, 2.1 * S);
        std::vector<P> blade = {{tip - 1 * S, -1.8 * S}, {tip + 3 * S, 0.6 * S},   {tip + 6 * S, -1.4 * S},
                                {tip + 9 * S, 1.0 * S},  {tip + 12 * S, -0.8 * S}, {tip + 17 * S, 0},
                                {tip + 12 * S, 1.6 * S}, {tip + 9 * S, 2.6 * S},   {tip + 6 * S, 0.8 * S},
                                {tip + 3 * S, 2.4 * S},  {tip - 1 * S, 1.8 * S}};
        polygon(cr, blade, s.weaponMetal);
        drawTassel(cr, {tip - 2 * S, -0.5 * S}, s.weaponAccent, S);
        break;
    }
    case Weapon::Spear:
    case Weapon::Halberd: {
        double tip = shaft(s.weapon == Weapon::Spear ? 50 * S : 52 * S, 2.0 * S);
        std::vector<P> blade = {{tip - 1 * S, -1.6 * S},
                                {tip + 4 * S, -2.2 * S},
                                {tip + 12 * S, 0},
                                {tip + 4 * S, 2.2 * S},
                                {tip - 1 * S, 1.6 * S}};
        polygon(cr, blade, s.weaponMetal);
        if (s.weapon == Weapon::Halberd) {
            std::vector<P> side = {{tip - 1 * S, 1.2 * S},
                                   {tip + 1 * S, 7 * S},
                                   {tip + 5 * S, 8 * S},
                                   {tip + 3 * S, 4 * S},
                                   {tip + 4 * S, 1.2 * S}};
            polygon(cr, side, s.weaponMetal);
        }
        drawTassel(cr, {tip - 2 * S, -0.5 * S}, s.weaponAccent, S);
        break;
    }
    case Weapon::Pitchfork: {
        double tip = shaft(44 * S, 2.0 * S);
        segment(cr, {tip, -4 * S}, {tip, 4 * S}, 2.6 * S, kInk);
        segment(cr, {tip, -4 * S}, {tip, 4 * S}, 1.4 * S, s.weaponMetal);
        // Three tines at y = -4, 0 and 4 S, each drawn ink first and then metal.
        for (double y : {-4.0, 0.0, 4.0}) {
            segment(cr, {tip, y * S}, {tip + 9 * S, y * S}, 2.4 * S, kInk);
            segment(cr, {tip, y * S}, {tip + 9 * S, y * S}, 1.2 * S, s.weaponMetal);
        }
        break;
    }
    case Weapon::BroadBlade: {
        segment(cr, {-5 * S, 0}, {4 * S, 0}, 3.6 * S, kInk);
        segment(cr, {-5 * S, 0}, {4 * S, 0}, 2.4 * S, s.weaponWood);
        segment(cr, {4 * S, -4 * S}, {4 * S, 4 * S}, 2.4 * S, s.trim);
        std::vector<P> blade = {
            {5 * S, -2.5 * S}, {30 * S, -2 * S}, {36 * S, 2 * S}, {33 * S, 6.5 * S}, {5 * S, 4 * S}};
        polygon(cr, blade, s.weaponMetal);
        segment(cr, {6 * S, -1.2 * S}, {30 * S, -0.8 * S}, 0.7 * S, darker(s.weaponMetal, 0.35));
        drawTassel(cr, {-5 * S, 0}, s.weaponAccent, S);
        break;
    }
    case Weapon::ShortSword:
    case Weapon::Sword: {
        double blade = s.weapon == Weapon::Sword ? 28 * S : 18 * S;
        segment(cr, {-4 * S, 0}, {3 * S, 0}, 3 * S, kInk);
        segment(cr, {-4 * S, 0}, {3 * S, 0}, 2 * S, s.weaponWood);
        segment(cr, {3 * S, -3 * S}, {3 * S, 3 * S}, 2 * S, s.trim);
        std::vector<P> b = {
            {4 * S, -1.3 * S}, {blade, -1.1 * S}, {blade + 3 * S, 0}, {blade, 1.1 * S}, {4 * S, 1.3 * S}};
        polygon(cr, b, s.weaponMetal, 0.7);
        break;
    }
    case Weapon::Club:
    case Weapon::Mace: {
        double l = s.weapon == Weapon::Club ? 24 * S : 22 * S;
        segment(cr, {-4 * S, 0}, {l, 0}, 3.8 * S, kInk);
        segment(cr, {-4 * S, 0}, {l, 0}, 2.6 * S, s.weaponWood);
        if (s.weapon == Weapon::Club) {
            std::vector<P> head = {
                {l - 8 * S, -2.5 * S}, {l + 3 * S, -4 * S}, {l + 4 * S, 4 * S}, {l - 8 * S, 2.5 * S}};
            polygon(cr, head, s.weaponWood);
        } else {
            // Eight spikes, one every 45 degrees, are stroked before the ball, so only their tips
            // show past it.
            for (int i = 0; i < 8; ++i) {
                double a = i * 45 * kDeg;
                segment(cr, {l + 3 * S, 0}, {l + 3 * S + std::cos(a) * 7.5 * S, std::sin(a) * 7.5 * S}, 1.6 * S, kInk);
            }
            disc(cr, {l + 3 * S, 0}, 5.5 * S, s.weaponMetal);
        }
        break;
    }
    case Weapon::Axe: {
        double tip = shaft(34 * S, 2.4 * S);
        std::vector<P> head = {
            {tip - 8 * S, 0}, {tip - 2 * S, 1 * S}, {tip + 2 * S, 9 * S}, {tip - 11 * S, 9 * S}, {tip - 8 * S, 1 * S}};
        polygon(cr, head, s.weaponMetal);
        break;
    }
    case Weapon::Fan: {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 10 * S, -55 * kDeg, 55 * kDeg);
        cairo_close_path(cr);
        setColor(cr, s.weaponAccent);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.8);
        setColor(cr, kInk);
        cairo_stroke(cr);
        // Five ribs, 22 degrees apart, inside the 110-degree fan.
        for (int i = -2; i <= 2; ++i) {
            double a = i * 22 * kDeg;
            segment(cr, {0, 0}, {std::cos(a) * 10 * S, std::sin(a) * 10 * S}, 0.5 * S, s.trim);
        }
        break;
    }
    case Weapon::Bomb: {
        disc(cr, {2 * S, 0}, 4.5 * S, hex(0x202020));
        segment(cr, {4 * S, 3.5 * S}, {6 * S, 6 * S}, 1 * S, hex(0xB08A50));
        disc(cr, {6.3 * S, 6.5 * S}, 1.3 * S, hex(0xFFB020), 0);
        break;
    }
    case Weapon::Bow: {
        // The bow stands across the aiming line; the string is pulled back toward the archer.
        double half = 20 * S, depth = 6 * S;
        cairo_new_path(cr);
        cairo_move_to(cr, -2 * S, -half);
        cairo_curve_to(cr, depth, -half * 0.5, depth, half * 0.5, -2 * S, half);
        cairo_set_line_width(cr, 3.2 * S);
        setColor(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.0 * S);
        setColor(cr, s.weaponWood);
        cairo_stroke(cr);
        double pull = -2 * S - bowDraw * 12 * S;
        polyline(cr, {{-2 * S, -half}, {pull, 0}, {-2 * S, half}}, 0.6 * S, hex(0xEEEEEE));
        if (arrowNocked) {
            // The nocked arrow runs 30 S forward from the string, with a head and a pale fletching
            // at the string end.
            segment(cr, {pull, 0}, {pull + 30 * S, 0}, 1.0 * S, s.weaponWood);
            std::vector<P> head = {{pull + 30 * S, -1.3 * S}, {pull + 34 * S, 0}, {pull + 30 * S, 1.3 * S}};
            polygon(cr, head, s.weaponMetal, 0.5);
            segment(cr, {pull, 0}, {pull + 4 * S, 0}, 2.0 * S, hex(0xF4F4F4));
        }
        break;
    }
    case Weapon::None: break;
    }
    cairo_restore(cr);
}

void Figure::draw(cairo_t* cr, const CharacterStyle& s, const Pose& p, double ppp)
{
    const double S = s.size;
    Skeleton k = buildSkeleton(s, p);
    cairo_save(cr);
    // Figure units become pixels through ppp, and y is flipped so the figure's y-up coordinates
    // render upright.
    cairo_scale(cr, ppp, -ppp);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Everything is painted into a group and composited once with the pose alpha, so a half-faded
    // figure never shows its back parts through its front parts.
    cairo_push_group(cr);

    if (p.aura != 0) {
        // The glow is centred 40% of the way up the torso. Aura 2 squashes it vertically and adds
        // rings, while other non-zero values stretch it slightly.
        P c = k.hip + (k.neck - k.hip) * 0.4;
        cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 2 * S, c.x, c.y, 24 * S);
        cairo_pattern_add_color_stop_rgba(g, 0, p.auraColor.r, p.auraColor.g, p.auraColor.b, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, p.auraColor.r, p.auraColor.g, p.auraColor.b, 0);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, 1.0, p.aura == 2 ? 0.8 : 1.1);
        cairo_translate(cr, -c.x, -c.y);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, 24 * S, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(g);
        if (p.aura == 2) {
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_translate(cr, c.x, c.y - 6 * S + i * 9 * S);
                cairo_scale(cr, 24 * S - i * 3 * S, 5 * S);
                cairo_new_path(cr);
                // Three partial ellipse rings stacked 9 S apart, each narrower than the last, with
                // start angles staggered by 40 degrees.
                cairo_arc(cr, 0, 0, 1, (20 + i * 40) * kDeg, (300 + i * 40) * kDeg);
                cairo_restore(cr);
                cairo_set_line_width(cr, 1.6 * S);
                setColor(cr, lighter(p.auraColor, 0.5), 0.8);
                cairo_stroke(cr);
            }
        }
        if (p.aura == 3) {
            for (int i = 0; i < 5; ++i) {
                double x = k.hip.x - 14 * S + i * 7 * S;
                std::vector<P> flame = {
                    {x - 4 * S, p.lift}, {x + 4 * S, p.lift}, {x + 1 * S, p.lift + (14 + (i % 2) * 8) * S}};
                polygon(cr, flame, mix(p.auraColor, hex(0xFF3300), (i % 2) * 0.5), 0);
            }
        }
    }
    if (s.quiver) {
        P up = k.neck - k.hip;
        P u = up * (1.0 / len(up));
        P n{u.y, -u.x};
        // The quiver is drawn before the back arm, behind the torso, and slants from behind the
        // shoulder down toward the hip.
        P q0 = k.shoulder - n * (5 * S) + u * (3 * S), q1 = k.hip - n * (6 * S) + u * (2 * S);
        segment(cr, q0, q1, 5 * S, kInk);
        segment(cr, q0, q1, 3.8 * S, hex(0x7A4A22));
        for (int i = 0; i < 3; ++i)
            segment(cr, q0 + P{i * 1.2 * S, 0}, q0 + P{i * 1.2 * S - 2 * S, 5 * S}, 0.7 * S, hex(0xEEEEEE));
    }
    bool bow = s.weapon == Weapon::Bow;
    // Back arm and back leg, shaded.
    drawArm(cr, s, k.shoulder, k.elbowB, k.handB, 0.28, false);
    drawLeg(cr, s, k.hip, k.kneeB, k.footB, k.shinAngleB, p.rot, 0.28);
    drawTorso(cr, s, k);
    drawLeg(cr, s, k.hip, k.kneeF, k.footF, k.shinAngleF, p.rot, 0.0);
    if (s.longRobe || s.skirt)
        drawSkirt(cr, s, k);
    // The head's total tilt is the lean, the head tilt and the body rotation added together.
    drawHead(cr, s, k.head, p.lean + p.headTilt + p.rot, p);
    if (!p.hideWeapon && s.weapon != Weapon::None) {
        cairo_save(cr);
        // The weapon is drawn at the front hand after the head and before the front arm, so the
        // arm and hand overlay the grip.
        cairo_translate(cr, k.handF.x, k.handF.y);
        drawWeapon(cr, s, p.weaponAngle + p.rot, p.grip, p.bowDraw, p.arrowNocked);
        cairo_restore(cr);
    }
    drawArm(cr, s, k.shoulder, k.elbowF, k.handF, 0.0, true);
    if (bow && !p.hideWeapon && p.bowDraw > 0) {
        // The drawing hand holds the string.
        disc(cr, k.handB, 2.2 * S, s.skin, 0.8);
    }
    if (p.trail != 0 && !p.hideWeapon) {
        // A pale arc where the blade has just swept.
        double reachLen = len(k.handF - k.shoulder);
        // An approximate distance from the hand to the weapon's tip, used only to size the trail.
        double weaponLen = 0;
        switch (s.weapon) {
        case Weapon::Glaive: weaponLen = 50 * S * (1 - p.grip) + 12 * S; break;
        case Weapon::SerpentSpear: weaponLen = 54 * S * (1 - p.grip) + 14 * S; break;
        case Weapon::Spear:
        case Weapon::Halberd: weaponLen = 51 * S * (1 - p.grip) + 10 * S; break;
        case Weapon::Pitchfork: weaponLen = 44 * S * (1 - p.grip) + 8 * S; break;
        case Weapon::BroadBlade: weaponLen = 34 * S; break;
        case Weapon::Sword: weaponLen = 30 * S; break;
        case Weapon::ShortSword: weaponLen = 20 * S; break;
        case Weapon::Axe: weaponLen = 30 * S; break;
        default: weaponLen = 16 * S; break;
        }
        P tip = k.handF + ray(p.weaponAngle + p.rot) * weaponLen;
        P centre = k.shoulder;
        double r = len(tip - centre);
        double a1 = std::atan2(tip.y - centre.y, tip.x - centre.x);
        // Only the last stretch of the sweep is drawn: enough to read, and it keeps the frames compact.
        double a0 = a1 + std::clamp(p.trail, -85.0, 85.0) * kDeg;
        (void)reachLen;
        for (int i = 0; i < 6; ++i) {
            double t0 = a0 + (a1 - a0) * i / 6.0, t1 = a0 + (a1 - a0) * (i + 1) / 6.0;
            cairo_new_path(cr);
            // The sweep runs from a0 back to the blade's current angle a1 in six pieces. A
            // positive trail starts counter-clockwise of the blade, so it is traced with
            // arc_negative. For example, a trail of 60 gives 10-degree pieces.
            if (a0 > a1)
                cairo_arc_negative(cr, centre.x, centre.y, r * 0.92, t0, t1);
            else
                cairo_arc(cr, centre.x, centre.y, r * 0.92, t0, t1);
            // The pieces widen from 0.4 to 0.9 of 5.5 S and grow from 0.12 to 0.62 alpha toward
            // the blade, so the arc fades behind it.
            cairo_set_line_width(cr, 5.5 * S * (0.4 + 0.6 * i / 6.0));
            setColor(cr, p.aura ? lighter(p.auraColor, 0.4) : hex(0xFFFFFF), 0.12 + 0.6 * i / 6.0);
            cairo_stroke(cr);
        }
    }
    if (p.breath) {
        // A cone of fire from the mouth.
        P m = k.head + ray(p.lean * 0 + 0) * (4 * S);
        for (int i = 0; i < 4; ++i) {
            // Four nested cones are drawn largest first, with lengths 40, 32, 24 and 16 S and half
            // widths 12, 9.5, 7 and 4.5 S, going from red outside to pale yellow inside.
            double l = (40 - i * 8) * S, w = (12 - i * 2.5) * S;
            std::vector<P> cone = {m, m + P{l, w}, m + P{l + 6 * S, 0}, m + P{l, -w}};
            static const unsigned kFire[] = {0xFF4400, 0xFF8800, 0xFFCC22, 0xFFF5B0};
            polygon(cr, cone, hex(kFire[i], 0.9), 0);
        }
    }
    // The group becomes the source and is painted once at the pose alpha. The restore then undoes
    // the flip and the scale.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
}

void Figure::drawBust(cairo_t* cr, const CharacterStyle& s, double ppp, int mood)
{
    CharacterStyle big = s;
    cairo_save(cr);
    cairo_scale(cr, ppp, -ppp);
    const double S = s.size;
    // Shoulders.
    std::vector<P> body = {{-13 * S * s.girth, -20 * S},
                           {13 * S * s.girth, -20 * S},
                           {9 * S * s.girth, -6 * S},
                           {-9 * S * s.girth, -6 * S}};
    polygon(cr, body, s.bareChest ? s.skin : s.robe);
    if (s.armored) {
        disc(cr, {-10 * S * s.girth, -8 * S}, 4.5 * S, s.armor);
        disc(cr, {10 * S * s.girth, -8 * S}, 4.5 * S, s.armor);
    }
    Pose p;
    // Apart from mood, which is passed as the mouth value, the head uses a default Pose.
    p.mouth = mood;
    drawHead(cr, big, {0, 1 * S}, 0, p);
    cairo_restore(cr);
}

} // namespace assetgen
