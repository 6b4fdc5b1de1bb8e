/*
 * Draws the pictures of the shop and related screens by stacking filled shapes on a Canvas, and
 * reads item files to colour one tile for each usable item. Shapes such as Figure and Polyline are
 * built first, then painted from back to front, often with a grown, darker copy underneath as a
 * rim. MakeShopSprites needs no input, while MakeItemSprites reads the item index, then each type
 * file, and turns an item's colour into a PersonTile or RopeTile. Problems in the data are added
 * to the caller's error list and the loop goes on with the next entry.
 */
#include "app/assetgen/shop_sprites.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/assetgen/sprite_canvas.h"

namespace assetgen {
namespace {

using engine::Color;
using engine::Vector2;

// Scales towards black and leaves alpha alone, so a shaded rim is as opaque as the colour it comes
// from.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Moves each channel the share k of its way to white: 0 changes nothing and 1 gives white, so
// channels within 0 to 1 stay there. Alpha is kept.
Color Lighten(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// A standing figure filling a box of height h from `base` up, centred on x.
Sdf Figure(float x, float base, float h) {
    // All measures below are hundredths of the height, so the figure keeps its proportions at any
    // size. The head ends at 98 u, and the arms reach about 30.5 u to each side of x, which is the
    // width to leave room for.
    const float u = h / 100.0f;
    const Sdf head = Circle({x, base + 84 * u}, 14 * u);
    const Sdf body = RoundedRect({x, base + 50 * u}, {17 * u, 20 * u}, 9 * u);
    const Sdf legs = Union(RoundedRect({x - 8 * u, base + 18 * u}, {6 * u, 18 * u}, 5 * u),
                           RoundedRect({x + 8 * u, base + 18 * u}, {6 * u, 18 * u}, 5 * u));
    // One stroke runs from hand to hand through the shoulders, so both arms join the body without
    // a seam.
    const Sdf arms = Polyline({{x - 26 * u, base + 34 * u},
                               {x - 18 * u, base + 62 * u},
                               {x, base + 64 * u},
                               {x + 18 * u, base + 62 * u},
                               {x + 26 * u, base + 34 * u}},
                              9 * u);
    return Union(Union(head, body), Union(legs, arms));
}

// A rope in an S from lower left to upper right, `thickness` wide.
std::vector<Vector2> RopePath(float size) {
    std::vector<Vector2> points;
    // Gives 25 points. Both ends lie at half the height, with the peak at 0.78 of the size a
    // quarter of the way along and the dip at 0.22 three quarters along.
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24;
        points.push_back(
            {size * (0.15f + 0.7f * t), size * (0.5f + 0.28f * std::sin(t * 2 * engine::Mathf::PI))});
    }
    return points;
}

// Twisted strands: light and dark bands across the rope.
Paint Strands(Color c, float period) {
    // The colour and period are captured by value because the paint outlives this call. With a
    // period of 16, a point where x + y = 100 gives 6.25, so f is 0.25 and the band is light.
    // Points on the canvas have positive coordinates, so f is never negative.
    return [c, period](Vector2 p) {
        const float f = std::fmod((p.x + p.y) / period, 1.0f);
        return f < 0.5f ? Lighten(c, 0.35f) : c;
    };
}

Sprite PersonTile(const std::string& name, Color c) {
    Canvas canvas(name, 128, 128);
    const Sdf figure = Figure(64, 8, 112);
    // The grown copy must be painted first: the figure then covers all but a 4 pixel rim. The head
    // ends near y = 118, so the rim still fits in 128.
    canvas.Fill(Grow(figure, 4), Shade(c, 0.45f));
    canvas.Fill(figure, Gradient(Shade(c, 0.8f), Lighten(c, 0.15f), 128));
    canvas.Fill(Circle({58, 104}, 4), Color(1, 1, 1, 0.6f));  // a shine on the head
    return canvas.Done();
}

Sprite RopeTile(const std::string& name, Color c) {
    Canvas canvas(name, 128, 128);
    // The rope is 20 wide and the rim adds 3 on each side. Both follow the same path, so the dark
    // edge is even all along.
    const Sdf rope = Polyline(RopePath(128), 20);
    canvas.Fill(Grow(rope, 3), Shade(c, 0.45f));
    canvas.Fill(rope, Strands(c, 16));
    return canvas.Done();
}

// White icons, tinted by whatever shows them.
Sprite TabSkin() {
    Canvas c("tab_skin", 128, 128);
    c.Fill(Figure(64, 10, 108), WHITE);
    return c.Done();
}

Sprite TabRope() {
    Canvas c("tab_rope", 128, 128);
    // The coil is two rings: this one covers radii 31 to 45 and the next 12 to 24, which leaves a
    // gap of 7 pixels between the turns. The loose end starts at (64, 26), on the centre line of
    // this outer ring.
    c.Fill(Ring({64, 64}, 38, 14), WHITE);
    c.Fill(Ring({64, 64}, 18, 12), WHITE);
    c.Fill(Polyline({{64, 26}, {100, 14}, {118, 22}}, 13), WHITE);
    return c.Done();
}

Sprite ShopIcon() {
    // A T-shirt.
    Canvas c("shop_icon", 128, 128);
    // With y running up, the point (64, 100) between two at 112 is the dip of the neckline.
    const Sdf shirt = Polygon({{34, 16},
                               {94, 16},
                               {94, 70},
                               {110, 62},
                               {122, 88},
                               {88, 112},
                               {76, 112},
                               {64, 100},
                               {52, 112},
                               {40, 112},
                               {6, 88},
                               {18, 62},
                               {34, 70}});
    c.Fill(shirt, WHITE);
    return c.Done();
}

Sprite AdIcon() {
    // A screen with a play mark: "watch a video".
    Canvas c("ad_icon", 128, 96);
    // Cutting out a rectangle 10 smaller on each side leaves a frame 10 pixels thick with a
    // transparent middle for the play mark.
    c.Fill(Subtract(RoundedRect({64, 48}, {58, 42}, 14), RoundedRect({64, 48}, {48, 32}, 6)), WHITE);
    c.Fill(Polygon({{52, 28}, {52, 68}, {84, 48}}), WHITE);
    return c.Done();
}

Sprite ArrowBack() {
    Canvas c("arrow_back", 128, 128);
    // These are the points of Arrow in sprites.cpp mirrored about x = 64 (70 becomes 58, 116
    // becomes 12), so a change to one shape needs the same change in the other to keep them a
    // pair.
    c.Fill(Polygon({{114, 50}, {58, 50}, {58, 24}, {12, 64}, {58, 104}, {58, 78}, {114, 78}}), WHITE);
    return c.Done();
}

Sdf Phone() {
    // The cut-out sits 2 pixels above the body's centre, which leaves 14 pixels below the screen
    // and 10 above it.
    return Subtract(RoundedRect({64, 64}, {22, 40}, 9), RoundedRect({64, 66}, {14, 28}, 3));
}

Sprite VibrationOn() {
    Canvas c("vibration_on", 128, 128);
    c.Fill(Phone(), WHITE);
    // The sign mirrors the zigzags about x = 64. The outer ones reach 48 + 6 + 3 = 57 pixels from
    // the centre, still inside the 64 there are.
    for (float side : {-1.0f, 1.0f}) {
        for (float d : {34.0f, 48.0f})
            c.Fill(Polyline({{64 + side * d, 84},
                             {64 + side * (d + 6), 72},
                             {64 + side * d, 60},
                             {64 + side * (d + 6), 48}},
                            6),
                   WHITE);
    }
    return c.Done();
}

Sprite VibrationOff() {
    Canvas c("vibration_off", 128, 128);
    // Half faded, so that the solid white stroke drawn over it stands out although both are white.
    c.Fill(Phone(), Color(1, 1, 1, 0.55f));
    c.Fill(Polyline({{26, 22}, {102, 106}}, 10), WHITE);
    return c.Done();
}

Sprite BoostLongerRope() {
    Canvas c("boost_longer_rope", 256, 192);
    const Color rope{1.0f, 0.78f, 0.22f, 1};
    std::vector<Vector2> sag;
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        // The rope hangs from y = 130 at its ends to y = 60 in the middle. Its ends, at x = 28 and
        // x = 228, lie within the two posts, so they need no separate fastening.
        sag.push_back({28 + 200 * t, 130 - 70 * std::sin(t * engine::Mathf::PI)});
    }
    c.Fill(RoundedRect({24, 96}, {8, 76}, 4), Color(0.55f, 0.36f, 0.22f, 1));
    c.Fill(RoundedRect({232, 96}, {8, 76}, 4), Color(0.55f, 0.36f, 0.22f, 1));
    const Sdf line = Polyline(sag, 14);
    c.Fill(Grow(line, 3), Shade(rope, 0.5f));
    c.Fill(line, Strands(rope, 18));
    // A double arrow above: longer.
    const Sdf arrow = Union(
        Polyline({{70, 168}, {186, 168}}, 10),
        Union(Polygon({{52, 168}, {76, 184}, {76, 152}}), Polygon({{204, 168}, {180, 184}, {180, 152}})));
    // Bar and heads were joined before growing, so the outline runs round the whole arrow and does
    // not cut across it where the parts meet.
    c.Fill(Grow(arrow, 3), OUTLINE);
    c.Fill(arrow, WHITE);
    return c.Done();
}

Sprite BoostMorePeople() {
    Canvas c("boost_more_people", 256, 192);
    const Color blue{0.2f, 0.48f, 1.0f, 1};
    // The two side figures come first so that the taller one in the middle overlaps them, rim
    // included.
    for (float x : {70.0f, 186.0f}) {
        const Sdf f = Figure(x, 10, 120);
        c.Fill(Grow(f, 4), Shade(blue, 0.45f));
        // The gradient spans the image's 192 rows, not the figure's 120, so the figure ends well
        // before the lightest tone is reached.
        c.Fill(f, Gradient(Shade(blue, 0.8f), Lighten(blue, 0.2f), 192));
    }
    const Sdf front = Figure(128, 6, 150);
    c.Fill(Grow(front, 4), Shade(blue, 0.45f));
    c.Fill(front, Gradient(Shade(blue, 0.85f), Lighten(blue, 0.25f), 192));
    const Sdf plus = Union(RoundedRect({220, 160}, {26, 8}, 4), RoundedRect({220, 160}, {8, 26}, 4));
    c.Fill(Grow(plus, 4), Color(0.05f, 0.35f, 0.1f, 1));
    c.Fill(plus, Color(0.3f, 0.9f, 0.35f, 1));
    return c.Done();
}

// A next-unlock picture in colour and the same shape as a flat silhouette.
struct Picture {
    // Points at a string literal, so it stays valid after the list is returned.
    const char* name;
    Sdf shape;
    Sdf detail;  // drawn lighter over the shape
    Color color;
};

// Each fills its picture from bottom to top, so that every share of a fill shows.
std::vector<Picture> Pictures() {
    const std::vector<Vector2> crown = {{14, 8},   {114, 8}, {122, 116}, {90, 72},
                                        {64, 122}, {38, 72}, {6, 116}};
    const Sdf cup = Union(RoundedRect({64, 88}, {36, 30}, 16), RoundedRect({64, 112}, {40, 9}, 4));
    const Sdf trophy =
        Union(Union(cup, RoundedRect({64, 40}, {9, 20}, 3)), RoundedRect({64, 14}, {32, 9}, 4));
    // Each ring is centred close to the cup's side, so its inner half vanishes into the cup in the
    // union and only the outer half shows as a handle.
    const Sdf handles = Union(Ring({26, 90}, 15, 8), Ring({102, 90}, 15, 8));
    const Sdf box = RoundedRect({64, 46}, {46, 40}, 6);
    const Sdf lid = RoundedRect({64, 96}, {54, 11}, 4);
    // The highest point of the three pictures: 114 + 11 and the 3 pixel rim make exactly 128, so
    // nothing here can move up without being cut off.
    const Sdf bow = Union(Circle({48, 114}, 11), Circle({80, 114}, 11));
    // Details are painted without being clipped to their shape, so each must lie inside it. The
    // gift's ribbon has the same half heights, 40 and 11, as the box and the lid it crosses.
    return {
        {"unlock_crown", Polygon(crown), Union(RoundedRect({64, 20}, {46, 7}, 3), Circle({64, 60}, 9)),
         Color(1.0f, 0.78f, 0.15f, 1)},
        {"unlock_trophy", Union(trophy, handles), RoundedRect({50, 90}, {8, 20}, 6),
         Color(0.98f, 0.66f, 0.18f, 1)},
        {"unlock_gift", Union(Union(box, lid), bow),
         Union(RoundedRect({64, 46}, {9, 40}, 0), RoundedRect({64, 96}, {9, 11}, 0)),
         Color(0.9f, 0.25f, 0.4f, 1)},
    };
}

std::optional<Color> ReadColor(const nlohmann::json& v) {
    // The upper limit also guards the four-element array below. Three numbers leave alpha at 1:
    // [1, 0.5, 0] becomes {1, 0.5, 0, 1}. Values are not range checked here; Canvas::Done clamps
    // the final pixels.
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return std::nullopt;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return std::nullopt;
        c[i] = v[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::optional<nlohmann::json> ReadJson(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path);
    // With exceptions turned off, bad syntax gives a discarded value instead of a throw. A file
    // that cannot be opened has no text to parse and ends in the same error.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded()) {
        errors.push_back(path + ": cannot be read as JSON");
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::vector<Sprite> MakeShopSprites() {
    std::vector<Sprite> out = {TabSkin(),      TabRope(),         ShopIcon(),
                               AdIcon(),       ArrowBack(),       VibrationOn(),
                               VibrationOff(), BoostLongerRope(), BoostMorePeople()};
    // Each picture gives two sprites. The silhouette fills the same grown shape as the rim, so the
    // two outlines match pixel for pixel when one is laid over the other.
    for (const Picture& p : Pictures()) {
        Canvas picture(p.name, 128, 128);
        picture.Fill(Grow(p.shape, 3), Shade(p.color, 0.5f));
        picture.Fill(p.shape, Gradient(Shade(p.color, 0.85f), Lighten(p.color, 0.2f), 128));
        picture.Fill(p.detail, Color(1, 1, 1, 0.45f));
        out.push_back(picture.Done());
        Canvas silhouette(std::string(p.name) + "_silhouette", 128, 128);
        silhouette.Fill(Grow(p.shape, 3), Color(0.42f, 0.45f, 0.56f, 1));
        out.push_back(silhouette.Done());
    }
    // The rope skins' texture: strands twisting round the rope (u goes round, v along).
    Canvas stripes("rope_stripes", 64, 64);
    stripes.Pattern([](Vector2 p) {
        // The phase rises by exactly 1 across the width and across the height, and the cosine is
        // continuous from 1 back to 0, so the texture repeats without a seam. Brightness runs from
        // 1 at f = 0 down to 0.62 at f = 0.5.
        const float f = std::fmod(p.x / 64 + p.y / 64, 1.0f);
        const float s = 0.5f + 0.5f * std::cos(f * 2 * engine::Mathf::PI);
        const float k = 0.62f + 0.38f * s;
        return Color(k, k, k, 1);
    });
    out.push_back(stripes.Done());
    return out;
}

std::vector<Sprite> MakeItemSprites(const std::string& assetsDir, std::vector<std::string>& errors) {
    std::vector<Sprite> out;
    const std::string itemsDir = assetsDir + "/items/";
    auto index = ReadJson(itemsDir + "items.json", errors);
    // ReadJson has already added the message, so nothing more is reported.
    if (!index) return out;
    // contains is false for a value that is not an object, so the indexing after it only happens
    // when the key exists.
    if (!index->contains("itemTypes") || !(*index)["itemTypes"].is_array()) {
        errors.push_back(itemsDir + "items.json: itemTypes: must list the item type files");
        return out;
    }
    for (const auto& entry : (*index)["itemTypes"]) {
        if (!entry.is_string()) continue;
        const std::string file = itemsDir + entry.get<std::string>();
        auto type = ReadJson(file, errors);
        if (!type || !type->is_object()) continue;
        // value works on objects only, hence the test before it. A type without tileArt gets
        // "person"; other words are reported and the whole type is skipped.
        const std::string art = type->value("tileArt", "person");
        if (art != "person" && art != "rope") {
            errors.push_back(file + ": tileArt: must be \"person\" or \"rope\"");
            continue;
        }
        // The default item goes first, so its tile comes before those of the listed items in the
        // result.
        std::vector<nlohmann::json> items;
        if (type->contains("defaultItem")) items.push_back((*type)["defaultItem"]);
        if (type->contains("items") && (*type)["items"].is_array())
            for (const auto& item : (*type)["items"])
                items.push_back(item);
        for (const nlohmann::json& item : items) {
            // An entry without a sprite name has no picture to make and is passed over without an
            // error.
            if (!item.is_object() || !item.contains("sprite") || !item["sprite"].is_string()) continue;
            const std::string sprite = item["sprite"].get<std::string>();
            std::optional<Color> color;
            // If tileColor is present it decides alone: when it is malformed the item is reported,
            // and the material's colour is not tried.
            if (item.contains("tileColor")) {
                color = ReadColor(item["tileColor"]);
            } else if (item.contains("material") && item["material"].is_object() &&
                       item["material"].contains("color")) {
                color = ReadColor(item["material"]["color"]);
            }
            if (!color) {
                errors.push_back(file + ": " + sprite + ": needs a tileColor or a material colour");
                continue;
            }
            out.push_back(art == "person" ? PersonTile(sprite, *color) : RopeTile(sprite, *color));
        }
    }
    return out;
}

}  // namespace assetgen
