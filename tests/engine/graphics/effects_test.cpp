/*
 * Covers particles, trails, font layout and world text. The fixture cases set up a component,
 * advance the harness clock and compare the component's own state with the draws the null backend
 * recorded, so an effect that has run out must also stop drawing. The FontAtlas cases need no
 * world, but they share static state: the atlases handed out by Get and the font path.
 */
#include "engine/graphics/font_atlas.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/graphics/texture_registry.h"

#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

TEST_F(GraphicsTest, ParticleBurstFallsAndDies) {
    auto& go = h.world.CreateGameObject("Sparks");
    go.transform().SetPosition({0, 1, 10});
    auto& ps = go.AddComponent<ParticleSystem>();
    // With no steady emission the burst below is the only source, so the counts can be exact.
    ps.rateOverTime = 0;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 2;
    ps.gravityModifier = 1;
    ps.coneAngle = 0;  // straight up
    ps.startColor = MinMaxGradient(Color::Red(), Color::Blue());
    ps.Emit(20);
    EXPECT_EQ(ps.ParticleCount(), 20);
    for (const auto& p : ps.Particles()) {
        EXPECT_NEAR(p.color.g, 0, 1e-6f);
        // A mix t of red and blue has red 1 - t and blue t: t = 0.3 gives 0.7 and 0.3, which add
        // up to 1.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f);  // between the two colours
    }
    h.Frames(1);  // the first frame starts the clock
    // Twelve frames at 60 per second are 0.2 s, well inside the lifetime of 0.5 s, so no particle
    // may be missing yet.
    h.Frames(12);
    ASSERT_EQ(ps.ParticleCount(), 20);
    // Thrown up at 2 m/s under gravity: slower after 0.2 s.
    EXPECT_NEAR(ps.Particles()[0].velocity.y, 2 - 9.81f * 0.2f, 0.05f);
    ASSERT_EQ(Null().Draws().size(), 1u);
    // The whole system goes out as one draw with two triangles per particle: 20 * 2 = 40.
    EXPECT_EQ(Null().Draws()[0].triangles, 40);
    // The total is now about 0.6 s, past the lifetime. An empty system submits no draw at all, not
    // one with zero triangles.
    h.Seconds(0.4);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(Null().Draws().empty());
}

TEST_F(GraphicsTest, ParticleColourFromAGradient) {
    Gradient g(Color::Black(), Color::White());
    EXPECT_NEAR(g.Evaluate(0.25f).r, 0.25f, 1e-6f);
    // Times outside 0..1 are clamped to the end colours; they neither wrap nor extrapolate.
    EXPECT_EQ(g.Evaluate(-1), Color::Black());
    EXPECT_EQ(g.Evaluate(2), Color::White());
    // Over the cycle: the colour depends on when in the cycle a particle is born.
    MinMaxGradient cycle = MinMaxGradient::OverCycle(g);
    // The first argument is the place in the cycle, the second a random number. OverCycle follows
    // the first (0.75) and RandomOf the second (0.1), so using the wrong one would show.
    EXPECT_NEAR(cycle.Evaluate(0.75f, 0.1f).g, 0.75f, 1e-6f);
    MinMaxGradient random = MinMaxGradient::RandomOf(g);
    EXPECT_NEAR(random.Evaluate(0.75f, 0.1f).g, 0.1f, 1e-6f);
    EXPECT_NE(g.ToString().find("1.000"), std::string::npos);
}

TEST_F(GraphicsTest, LoopingSystemEmitsAtItsRateUntilStopped) {
    auto& go = h.world.CreateGameObject("Smoke");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 30;
    // Longer than the whole test, so nothing dies and the count equals what was emitted: 30 per
    // second for one second, with a little room for the first frame and rounding.
    ps.startLifetime = 10;
    h.Seconds(1.0);
    EXPECT_NEAR(ps.ParticleCount(), 30, 2);
    ps.Stop();
    h.Seconds(0.5);
    EXPECT_NEAR(ps.ParticleCount(), 30, 2);
    // Plain Stop() ends emission and lets live particles go on; passing true also removes them at
    // once, without waiting for a frame.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(GraphicsTest, TrailFollowsForItsTimeAndClears) {
    auto& bullet = h.world.CreateGameObject("Bullet");
    auto& trail = bullet.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    // Thirty frames are 0.5 s, twice the trail's time, so the older half of the points must have
    // expired by the end.
    for (int f = 0; f < 30; ++f) {
        bullet.transform().SetPosition({f * 0.2f, 0, 10});
        h.Frames(1);
    }
    // About a quarter second of points (15 frames) remain.
    EXPECT_NEAR(trail.PointCount(), 15, 2);
    EXPECT_EQ(Null().Draws().size(), 1u);
    trail.Clear();
    // Clearing alone would not be enough for the check below, since a trail that still emits can
    // add a point in the next frame.
    trail.emitting = false;
    h.Frames(1);
    EXPECT_EQ(trail.PointCount(), 0);
    EXPECT_TRUE(Null().Draws().empty());
}

TEST(FontAtlas, MeasuresAndLaysOutGlyphs) {
    FontAtlas& atlas = FontAtlas::Get(32);
    ASSERT_TRUE(atlas.Valid());
    // An atlas is shared per size: asking again returns the same object, so its texture id stays
    // the same too.
    EXPECT_EQ(&FontAtlas::Get(32), &atlas);
    const TextureImage* tex = TextureRegistry::Get(atlas.TextureId());
    ASSERT_NE(tex, nullptr);
    // Four bytes per texel. The cast makes the product size_t from the first factor on.
    EXPECT_EQ(tex->rgba.size(), static_cast<size_t>(tex->width) * tex->height * 4);

    EXPECT_FLOAT_EQ(atlas.Measure("AB").x, atlas.Advance('A') + atlas.Advance('B'));
    // The width of several lines is that of the widest one, while the height counts every line.
    EXPECT_FLOAT_EQ(atlas.Measure("AB\nA").x, atlas.Measure("AB").x);
    EXPECT_FLOAT_EQ(atlas.Measure("AB\nA").y, 2 * atlas.LineHeight());

    std::vector<FontAtlas::GlyphQuad> quads;
    atlas.AppendQuads("+1 0", {10, 100}, quads);
    ASSERT_EQ(quads.size(), 3u);  // the space has no quad
    // The extra unit allows for neighbouring quads that overlap slightly.
    EXPECT_LT(quads[0].max.x, quads[1].min.x + 1);
    // Digits sit on the baseline: above it, below the ascent.
    EXPECT_NEAR(quads[1].min.y, 100, 2);
    EXPECT_LT(quads[1].max.y, 100 + atlas.Ascent() + 1);
    // The glyph's texels are covered in the atlas image.
    const auto& q = quads[1];
    // Takes the column halfway across the glyph, then walks down it one texel row at a time.
    int x = static_cast<int>((q.uvMin.x + q.uvMax.x) * 0.5f * tex->width);
    int coveredRows = 0;
    for (float v = q.uvMin.y; v < q.uvMax.y; v += 1.0f / tex->height) {
        int y = static_cast<int>(v * tex->height);
        // Coverage is in the alpha byte, the fourth of each texel, hence the + 3.
        coveredRows += tex->rgba[(static_cast<size_t>(y) * tex->width + x) * 4 + 3] > 128 ? 1 : 0;
    }
    EXPECT_GT(coveredRows, 5);  // the stem of the "1"

    FontAtlas::GlyphQuad box;
    ASSERT_TRUE(atlas.GlyphBox('1', box));
    // GlyphBox is relative to the pen, so adding the start x of 10 and the advance of the '+'
    // before it gives the place where AppendQuads put the '1'.
    EXPECT_FLOAT_EQ(box.min.x + 10 + atlas.Advance('+'), quads[1].min.x);
    EXPECT_FALSE(atlas.GlyphBox(' ', box));

    // UTF-8: an accented letter is one glyph; a broken byte reads as '?'.
    quads.clear();
    // C3 A9 is one valid two-byte sequence and FF never occurs in UTF-8, so three bytes give two
    // quads.
    atlas.AppendQuads("\xC3\xA9\xFF", {0, 0}, quads);
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(atlas.Measure("\xFF").x, atlas.Advance('?'));
}

TEST(FontAtlas, MissingFontMeasuresButDrawsNothing) {
    engine::LogCapture log;
    const std::string path = FontAtlas::FontPath();
    FontAtlas::SetFontPath("/nonexistent/font.ttf");
    // Built directly and not through Get, so the failed atlas is not the one later callers of that
    // size receive. The path is put back right after, before any check runs, because it is static.
    FontAtlas broken(20);
    FontAtlas::SetFontPath(path);
    EXPECT_FALSE(broken.Valid());
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    // Text still has a width without a font, so a layout built on Measure does not collapse.
    EXPECT_GT(broken.Measure("abc").x, 0);
    std::vector<FontAtlas::GlyphQuad> quads;
    broken.AppendQuads("abc", {0, 0}, quads);
    EXPECT_TRUE(quads.empty());
}

TEST_F(GraphicsTest, WorldTextIsCentredAndRebuiltOnlyWhenChanged) {
    auto& label = h.world.CreateGameObject("Label");
    label.transform().SetPosition({0, 2, 10});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "+10";
    text.characterSize = 0.5f;
    const Mesh& m = text.GetMesh();
    // Four vertices per glyph: "+10" has 12, and "+100" further down has 16.
    EXPECT_EQ(m.VertexCount(), 12);
    // The bounds are in the mesh's own space, so the label's position plays no part in the
    // centring.
    EXPECT_NEAR(m.GetBounds().center.x, 0, 0.05f);
    EXPECT_LE(m.GetBounds().Size().y, 0.5f);
    const uint32_t version = m.Version();
    h.Frames(2);
    // The version would have risen if either frame had rebuilt the mesh from unchanged text.
    EXPECT_EQ(text.GetMesh().Version(), version);
    ASSERT_EQ(Null().Draws().size(), 1u);
    EXPECT_EQ(Null().Draws()[0].shader, ShaderKind::Transparent);
    EXPECT_EQ(Null().Draws()[0].material->GetTexture("_MainTex"), FontAtlas::Get(48).TextureId());
    text.text = "+100";
    // GetMesh itself notices the new text; no frame has run since the change.
    EXPECT_EQ(text.GetMesh().VertexCount(), 16);
    text.text = "";
    h.Frames(1);
    EXPECT_TRUE(Null().Draws().empty());
}
