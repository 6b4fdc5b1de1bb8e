/*
 * Draws the general interface sprites, the settings icons and the language flags, and writes a
 * finished sprite as a PNG. Each drawing function makes its own Canvas, paints shapes on it from
 * back to front and returns the result of Done, so the functions share no state and can run in any
 * order. MakeSprites collects the results, and WritePng hands the bytes to stb_image_write. Where
 * a sprite is meant to be sliced, the borders passed to Done are left, bottom, right and top.
 */
#include "app/assetgen/sprites.h"

#include <cmath>

#include "app/assetgen/sprite_canvas.h"
#include "engine/core/math.h"

// Static, so this tool's copy of the writer cannot clash with the engine's screenshot writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assetgen {
namespace {

using engine::Color;
using engine::Vector2;

Sprite Panel() {
    Canvas c("panel", 128, 128);
    // The shape starts 2 pixels in and has corners of 32, so the curves end 34 pixels from the
    // edge. The border of 40 keeps them whole when the middle is stretched.
    c.Fill(RoundedRect({64, 64}, {62, 62}, 32), WHITE);
    return c.Done(40, 40, 40, 40);
}

Sprite ButtonSprite() {
    // White so it takes any tint; a darker lip along the bottom gives it depth.
    Canvas c("button", 256, 112);
    // The same shape as the face but 8 pixels lower. The face covers the rest, so only a strip
    // along the bottom shows as the lip.
    c.Fill(RoundedRect({128, 52}, {124, 48}, 40), Color(0.72f, 0.72f, 0.72f, 1));
    c.Fill(RoundedRect({128, 60}, {124, 48}, 40), Gradient(Color(0.9f, 0.9f, 0.9f, 1), WHITE, 112));
    // The bottom border is larger because the face starts at y = 12 there: its corners end at 12 +
    // 40 = 52, inside 56.
    return c.Done(48, 56, 48, 48);
}

Sprite CircleSprite() {
    Canvas c("circle", 128, 128);
    c.Fill(Circle({64, 64}, 62), WHITE);
    return c.Done();
}

Sprite RingSprite() {
    Canvas c("ring", 128, 128);
    // Covers radii 50 to 62, so its outer edge matches that of the circle sprite and the two line
    // up when stacked.
    c.Fill(Ring({64, 64}, 56, 12), WHITE);
    return c.Done();
}

Sprite HintHand() {
    // A hand pointing up: index finger, folded fingers, thumb and palm, with a dark outline.
    Canvas c("hint_hand", 128, 160);
    // A radius equal to the half width makes the fingertip a full half circle.
    const Sdf finger = RoundedRect({58, 112}, {11, 40}, 11);
    const Sdf palm = RoundedRect({70, 52}, {32, 36}, 18);
    const Sdf knuckles = Union(Union(Circle({82, 82}, 11), Circle({98, 76}, 10)), Circle({102, 58}, 10));
    const Sdf thumb = Polyline({{42, 60}, {28, 80}, {24, 92}}, 20);
    // All parts are joined before the outline is grown, otherwise dark lines would run between the
    // fingers and the palm.
    const Sdf hand = Union(Union(finger, palm), Union(knuckles, thumb));
    c.Fill(Grow(hand, 5), OUTLINE);
    c.Fill(hand, Gradient(Color(0.93f, 0.93f, 0.95f, 1), WHITE, 160));
    c.Fill(RoundedRect({58, 140}, {6, 8}, 5), Color(0.85f, 0.86f, 0.9f, 1));  // nail
    return c.Done();
}

Sprite Diamond() {
    Canvas c("diamond", 128, 128);
    const Vector2 tl{22, 84}, tr{106, 84}, tl2{42, 106}, tr2{86, 106}, bottom{64, 14};
    const Sdf gem = Polygon({tl, tl2, tr2, tr, bottom});
    c.Fill(Grow(gem, 3), Color(0.05f, 0.3f, 0.5f, 1));
    // This base colour stays visible as the middle facet, between x = 50 and x = 78 at the girdle;
    // the fills below cover the rest.
    c.Fill(gem, Color(0.25f, 0.8f, 1.0f, 1));
    // Facets: a lighter crown and a bright left face.
    c.Fill(Polygon({tl, tl2, tr2, tr}), Color(0.6f, 0.93f, 1.0f, 1));
    c.Fill(Polygon({tl, {50, 84}, bottom}), Color(0.45f, 0.88f, 1.0f, 1));
    c.Fill(Polygon({{78, 84}, tr, bottom}), Color(0.12f, 0.6f, 0.9f, 1));
    c.Fill(Polygon({{46, 98}, {56, 104}, {40, 90}}), Color(1, 1, 1, 0.85f));
    return c.Done();
}

Sprite Pill() {
    // The backing of a count in the world: a rounded bar, tinted by its material.
    Canvas c("pill", 256, 112);
    // The radius of 50 is just short of the half height of 52, so the ends are almost half
    // circles.
    c.Fill(RoundedRect({128, 56}, {124, 52}, 50), WHITE);
    return c.Done();
}

Sprite Boss() {
    // A boss's head: a red face with angry eyes under a gold crown.
    Canvas c("boss", 128, 128);
    const Sdf head = Circle({64, 54}, 40);
    const Sdf crown = Polygon({{30, 84}, {34, 118}, {50, 98}, {64, 122}, {78, 98}, {94, 118}, {98, 84}});
    // Growing the union gives one outline round head and crown together. The crown is then painted
    // before the head, whose top at y = 94 covers the middle of the crown's base at 84.
    c.Fill(Grow(Union(head, crown), 4), OUTLINE);
    c.Fill(crown, Gradient(Color(0.95f, 0.65f, 0.1f, 1), Color(1.0f, 0.88f, 0.3f, 1), 128));
    c.Fill(head, Gradient(Color(0.75f, 0.1f, 0.12f, 1), Color(0.95f, 0.28f, 0.25f, 1), 100));
    // The upper edge drops from 66 at the outside to 56 near the nose, which makes the look angry.
    // The other eye has the same points mirrored about x = 64.
    c.Fill(Polygon({{38, 66}, {58, 56}, {58, 48}, {40, 52}}), WHITE);
    c.Fill(Polygon({{90, 66}, {70, 56}, {70, 48}, {88, 52}}), WHITE);
    c.Fill(Circle({52, 52}, 4), OUTLINE);
    c.Fill(Circle({76, 52}, 4), OUTLINE);
    c.Fill(Polyline({{46, 32}, {64, 38}, {82, 32}}, 6), OUTLINE);
    return c.Done();
}

Sprite ProgressFrame() {
    Canvas c("progress_frame", 512, 64);
    // The frame is 8 pixels thick. The cut-out has the same centre, size and radius as the shape
    // in ProgressFill, so the fill fits the opening exactly; change both together.
    c.Fill(Subtract(RoundedRect({256, 32}, {254, 30}, 30), RoundedRect({256, 32}, {246, 22}, 22)), WHITE);
    // Top and bottom borders add up to the full height of 64, so no row is left between them to
    // stretch. At the sides, 32 just takes in the margin of 2 and the corner of 30.
    return c.Done(32, 32, 32, 32);
}

Sprite ProgressFill() {
    Canvas c("progress_fill", 512, 64);
    c.Fill(RoundedRect({256, 32}, {246, 22}, 22), Gradient(Color(0.85f, 0.85f, 0.85f, 1), WHITE, 64));
    return c.Done(24, 24, 24, 24);
}

Sprite Lock() {
    Canvas c("lock", 128, 128);
    // The rectangle removes the ring below y = 70. The body reaches up to 76 and hides the cut
    // ends.
    const Sdf shackle = Subtract(Ring({64, 76}, 26, 12), RoundedRect({64, 40}, {40, 30}, 0));
    const Sdf body = RoundedRect({64, 44}, {40, 32}, 10);
    c.Fill(Grow(Union(shackle, body), 3), OUTLINE);
    c.Fill(shackle, Color(0.75f, 0.77f, 0.8f, 1));
    // The body ends at y = 76, so a gradient height of 80 lets it use nearly the full range of
    // colour.
    c.Fill(body, Gradient(Color(0.9f, 0.65f, 0.1f, 1), Color(1.0f, 0.82f, 0.3f, 1), 80));
    c.Fill(Union(Circle({64, 50}, 8), RoundedRect({64, 36}, {4, 10}, 3)), OUTLINE);  // keyhole
    return c.Done();
}

Sprite Tick() {
    Canvas c("tick", 128, 128);
    const Sdf mark = Polyline({{24, 66}, {52, 36}, {106, 96}}, 20);
    c.Fill(Grow(mark, 4), Color(0.05f, 0.35f, 0.1f, 1));
    c.Fill(mark, Color(0.3f, 0.85f, 0.35f, 1));
    return c.Done();
}

Sprite Star() {
    Canvas c("star", 128, 128);
    std::vector<Vector2> v;
    // Ten corners 36 degrees apart, alternating between radius 60 and 25. Starting at 90 degrees
    // puts the first tip straight up at (64, 122).
    for (int i = 0; i < 10; ++i) {
        const float a = engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
        const float r = i % 2 == 0 ? 60.0f : 25.0f;
        v.push_back({64 + r * std::cos(a), 62 + r * std::sin(a)});
    }
    const Sdf star = Polygon(v);
    c.Fill(Grow(star, 3), Color(0.6f, 0.35f, 0.0f, 1));
    c.Fill(star, Gradient(Color(1.0f, 0.7f, 0.05f, 1), Color(1.0f, 0.92f, 0.35f, 1), 128));
    return c.Done();
}

Sprite JoystickBase() {
    Canvas c("joystick_base", 256, 256);
    c.Fill(Circle({128, 128}, 124), Color(1, 1, 1, 0.25f));
    // A dark rim round the white ring, so that the stick shows on snow as well.
    c.Fill(Ring({128, 128}, 118, 12), Color(0.1f, 0.15f, 0.3f, 0.45f));
    c.Fill(Ring({128, 128}, 118, 8), Color(1, 1, 1, 0.8f));
    return c.Done();
}

Sprite JoystickHandle() {
    Canvas c("joystick_handle", 128, 128);
    // The lighter disc on top is smaller and 6 pixels higher. Its lower edge is at y = 10 and this
    // one's at 0, which leaves a grey crescent as the shadowed side.
    c.Fill(Circle({64, 60}, 60), Color(0.7f, 0.7f, 0.72f, 0.9f));
    c.Fill(Circle({64, 66}, 56), Gradient(Color(0.88f, 0.88f, 0.9f, 1), WHITE, 128));
    return c.Done();
}

Sprite Arrow() {
    Canvas c("arrow", 128, 128);
    const Sdf arrow = Polygon({{14, 50}, {70, 50}, {70, 24}, {116, 64}, {70, 104}, {70, 78}, {14, 78}});
    c.Fill(Grow(arrow, 3), OUTLINE);
    c.Fill(arrow, WHITE);
    return c.Done();
}

// ---- icons of the settings panel and the SDK screens -----------------------------
// Drawn in dark ink so they read on a white (or grey, when off) switch.

const Color INK{0.16f, 0.22f, 0.42f, 1};

Sprite GearIcon() {
    // White with a dark rim: it sits on the game's screen, over the sky.
    Canvas c("icon_settings", 128, 128);
    // Grows by one tooth per pass. Union copies its arguments, so assigning the result back to the
    // same variable does not make it refer to itself.
    Sdf gear = Circle({64, 64}, 38);
    for (int i = 0; i < 8; ++i) {
        const float a = i * engine::Mathf::PI / 4;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 side{-dir.y, dir.x};
        // Teeth start at radius 30, inside the disc of 38, so no gap opens at their roots. The
        // first tooth runs from (94, 64) to (120, 64), narrowing from 26 to 18 pixels.
        const Vector2 base = Vector2(64, 64) + dir * 30.0f, tip = Vector2(64, 64) + dir * 56.0f;
        gear = Union(
            gear, Polygon({base - side * 13.0f, tip - side * 9.0f, tip + side * 9.0f, base + side * 13.0f}));
    }
    // The hole is cut before growing, so the dark rim also runs round its inside edge.
    const Sdf shape = Subtract(gear, Circle({64, 64}, 16));
    c.Fill(Grow(shape, 4), OUTLINE);
    c.Fill(shape, Gradient(Color(0.86f, 0.88f, 0.94f, 1), WHITE, 128));
    return c.Done();
}

Sprite SoundIcon() {
    // A speaker and two sound waves in the wedge in front of it.
    Canvas c("icon_sound", 128, 128);
    c.Fill(Polygon({{14, 46}, {34, 46}, {60, 20}, {60, 108}, {34, 82}, {14, 82}}), INK);
    // The tip is the centre of both rings, so the arcs are cut along their radii. The far corners
    // lie outside the image, beyond the larger ring, and so never show.
    const Sdf wedge = Polygon({{60, 64}, {140, 140}, {140, -12}});
    // The maximum of two distances is their intersection. The returned function holds its own
    // copies of both shapes.
    auto inWedge = [wedge](Sdf s) { return [=](Vector2 p) { return std::max(s(p), wedge(p)); }; };
    c.Fill(inWedge(Union(Ring({60, 64}, 24, 9), Ring({60, 64}, 46, 9))), INK);
    return c.Done();
}

Sprite MusicIcon() {
    // Two eighth notes joined by a beam.
    Canvas c("icon_music", 128, 128);
    const Sdf heads = Union(Circle({36, 30}, 15), Circle({92, 40}, 15));
    // Stems start at the height of the note heads' centres and end inside the slanted beam, so the
    // three parts merge into one shape.
    const Sdf stems = Union(RoundedRect({48, 68}, {4, 38}, 2), RoundedRect({104, 78}, {4, 38}, 2));
    const Sdf beam = Polygon({{44, 100}, {108, 112}, {108, 126}, {44, 114}});
    c.Fill(Union(Union(heads, stems), beam), INK);
    return c.Done();
}

Sprite VibrationIcon() {
    // A phone between two zigzags.
    Canvas c("icon_vibration", 128, 128);
    c.Fill(Subtract(RoundedRect({64, 64}, {24, 44}, 8), RoundedRect({64, 66}, {16, 32}, 3)), INK);
    c.Fill(Circle({64, 28}, 4), INK);
    // The same five points mirrored about x = 64 make the other zigzag, so keep the two lists in
    // step.
    c.Fill(Polyline({{22, 94}, {12, 80}, {22, 64}, {12, 48}, {22, 34}}, 7), INK);
    c.Fill(Polyline({{106, 94}, {116, 80}, {106, 64}, {116, 48}, {106, 34}}, 7), INK);
    return c.Done();
}

Sprite NoInternetIcon() {
    // Wi-Fi arcs over their dot, crossed out.
    Canvas c("icon_no_internet", 128, 128);
    const Color light{0.86f, 0.88f, 0.94f, 1};
    // Opens upwards from the dot's centre, which is also the centre of the arcs. The arcs are 12
    // thick with radii 28 apart, leaving gaps of 16.
    const Sdf wedge = Polygon({{64, 26}, {-6, 128}, {134, 128}});
    auto inWedge = [wedge](Sdf s) { return [=](Vector2 p) { return std::max(s(p), wedge(p)); }; };
    c.Fill(inWedge(Union(Union(Ring({64, 26}, 34, 12), Ring({64, 26}, 62, 12)), Ring({64, 26}, 90, 12))),
           light);
    c.Fill(Circle({64, 26}, 11), light);
    // The grown stroke separates the red line from the light arcs it crosses, so it has to come
    // after them and before the red.
    c.Fill(Grow(Polyline({{22, 112}, {106, 16}}, 10), 4), OUTLINE);
    c.Fill(Polyline({{22, 112}, {106, 16}}, 10), Color(0.95f, 0.3f, 0.25f, 1));
    return c.Done();
}

// ---- the language button's flags (Sprites/I18n/<CODE>) --------------------------

Sprite FlagEN() {
    // The crosses of the union flag, simplified: blue field, white and red saltires, white and red cross.
    Canvas c("I18n/EN", 192, 128);
    const Color blue{0.0f, 0.14f, 0.49f, 1}, red{0.8f, 0.07f, 0.18f, 1};
    const Sdf field = RoundedRect({96, 64}, {94, 62}, 10);
    c.Fill(field, blue);
    // Cuts a shape to the flag's rounded field, because the stripes run out to the image's
    // corners. The inner function copies the field, so the result does not depend on this
    // reference.
    auto clip = [&](Sdf s) { return [=](Vector2 p) { return std::max(s(p), field(p)); }; };
    // White goes down first and the narrower red on top, leaving (26 - 9) / 2 = 8.5 pixels of
    // white on each side.
    c.Fill(clip(Union(Polyline({{0, 0}, {192, 128}}, 26), Polyline({{0, 128}, {192, 0}}, 26))), WHITE);
    c.Fill(clip(Union(Polyline({{0, 0}, {192, 128}}, 9), Polyline({{0, 128}, {192, 0}}, 9))), red);
    // The upright cross covers the diagonals, so it has to follow them. Half widths of 21 and 12
    // leave 9 pixels of white beside the red.
    c.Fill(clip(Union(RoundedRect({96, 64}, {96, 21}, 0), RoundedRect({96, 64}, {21, 64}, 0))), WHITE);
    c.Fill(clip(Union(RoundedRect({96, 64}, {96, 12}, 0), RoundedRect({96, 64}, {12, 64}, 0))), red);
    return c.Done();
}

Sprite FlagFR() {
    Canvas c("I18n/FR", 192, 128);
    const Sdf field = RoundedRect({96, 64}, {94, 62}, 10);
    auto band = [&](float x0, float x1) {
        // The part of the field between two vertical lines. At the seam x = 64, the pixel centred
        // on 63.5 is 0.5 inside the left band and gets full coverage, while 64.5 gets none, so
        // neighbouring bands meet without a blend.
        return [=](Vector2 p) { return std::max(field(p), std::max(x0 - p.x, p.x - x1)); };
    };
    c.Fill(band(0, 64), Color(0.0f, 0.14f, 0.58f, 1));
    c.Fill(band(64, 128), WHITE);
    c.Fill(band(128, 192), Color(0.93f, 0.16f, 0.22f, 1));
    return c.Done();
}

Sprite FlagES() {
    Canvas c("I18n/ES", 192, 128);
    const Sdf field = RoundedRect({96, 64}, {94, 62}, 10);
    auto band = [&](float y0, float y1) {
        return [=](Vector2 p) { return std::max(field(p), std::max(y0 - p.y, p.y - y1)); };
    };
    // Bands are measured from the bottom; the middle one is 64 high, twice as much as each of the
    // outer two.
    c.Fill(band(0, 32), Color(0.67f, 0.08f, 0.11f, 1));
    c.Fill(band(32, 96), Color(0.98f, 0.75f, 0.0f, 1));
    c.Fill(band(96, 128), Color(0.67f, 0.08f, 0.11f, 1));
    return c.Done();
}

}  // namespace

// A sprite is only written when it is listed here, and the list's order is the order of the
// entries in the index file.
std::vector<Sprite> MakeSprites() {
    return {Panel(),          ButtonSprite(),  CircleSprite(),   RingSprite(), HintHand(), Diamond(),
            ProgressFrame(),  ProgressFill(),  Lock(),           Tick(),       Star(),     JoystickBase(),
            JoystickHandle(), Arrow(),         Pill(),           Boss(),       GearIcon(), SoundIcon(),
            MusicIcon(),      VibrationIcon(), NoInternetIcon(), FlagEN(),     FlagFR(),   FlagES()};
}

bool WritePng(const std::string& path, const Sprite& sprite) {
    // The rows are tightly packed, so the stride is four bytes times the width. Canvas already
    // stores the top row first, as the writer expects, so no flip is needed. stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), sprite.width, sprite.height, 4, sprite.rgba.data(),
                          sprite.width * 4) != 0;
}

}  // namespace assetgen
