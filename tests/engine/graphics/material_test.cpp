/*
 * Checks how a material stores named properties and how a renderer picks between a shared
 * material, its own copy and a default. The plain cases use Material alone; the fixture cases
 * build boxes, run a frame and read colour, shader and material pointer from the recorded draws. A
 * change to a shared material reaches the renderers still using it, while material() gives a
 * renderer a copy that no longer follows.
 */
#include "engine/graphics/material.h"

#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

TEST(Material, PropertiesByNameWithSafeDefaults) {
    Material m(ShaderKind::LitFill, Color::Red());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    EXPECT_EQ(m.GetColor("_ColorMid"), Color::White());  // absent
    // Asked after the read above, so it also shows that reading an absent colour does not create
    // it.
    EXPECT_FALSE(m.HasProperty("_ColorMid"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Offset"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), 0u);
    // Scale is in x and y, offset in z and w; the default leaves texture coordinates unchanged.
    EXPECT_EQ(m.GetTextureScaleOffset("_MainTex"), Vector4(1, 1, 0, 0));

    const uint32_t v0 = m.Version();
    m.SetColor("_ColorMid", Color::Blue());
    m.SetFloat("_Offset", 0.25f);
    m.SetTextureScale("_MainTex", {4, 2});
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    // Only growth is checked, not a step per setter, so a user of the version should compare it
    // and not count changes.
    EXPECT_GT(m.Version(), v0);
    EXPECT_TRUE(m.HasProperty("_ColorMid"));
    EXPECT_EQ(m.GetColor("_ColorMid"), Color::Blue());
    EXPECT_FLOAT_EQ(m.GetFloat("_Offset"), 0.25f);
    // Scale and offset were set by separate calls, and neither overwrote the other's half.
    EXPECT_EQ(m.GetTextureScaleOffset("_MainTex"), Vector4(4, 2, 0.5f, 0));
    // A colour and a float of the same name are different properties.
    m.SetFloat("_ColorMid", 3);
    EXPECT_EQ(m.GetColor("_ColorMid"), Color::Blue());
}

TEST(Material, TweenDrivesAColourThroughGetterAndSetter) {
    // The tween library only sees a getter/setter pair.
    auto m = MakeMaterial(ShaderKind::Lit, Color::Black());
    // Both lambdas hold a copy of the shared pointer, so the material lives as long as the tween
    // can still call them.
    std::function<Color()> get = [m] { return m->GetColor("_FogColor"); };
    std::function<void(Color)> set = [m](Color c) { m->SetColor("_FogColor", c); };
    set(Lerp(get(), Color::White(), 0.5f));
    // Lerp(white, white, 0.5) is white; had the absent colour read as black, this would be mid
    // grey.
    EXPECT_EQ(m->GetColor("_FogColor"), Color::White());  // absent read as white, so stays white
    set(Color{0.2f, 0.4f, 0.6f, 1});
    set(Lerp(get(), Color::Black(), 0.5f));
    // Halfway from 0.4 to black is 0.2.
    EXPECT_NEAR(m->GetColor("_FogColor").g, 0.2f, 1e-6f);
}

TEST_F(GraphicsTest, RendererMaterialInstanceLeavesTheSharedOneAlone) {
    auto shared = MakeMaterial(ShaderKind::Lit, Color::Green(), "Person");
    auto& a = MakeBox("a", {0, 0, 5}, shared);
    auto& b = MakeBox("b", {1, 0, 5}, shared);
    auto* ra = a.GetComponent<MeshRenderer>();
    auto* rb = b.GetComponent<MeshRenderer>();

    ra->material().SetMainColor(Color::White());  // a's own copy from now on
    EXPECT_TRUE(ra->OwnsMaterialInstance());
    // Once the copy exists, sharedMaterial() returns that copy and not the material that was
    // assigned.
    EXPECT_NE(ra->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::Green());

    shared->SetMainColor(Color::Blue());  // still seen by b, no longer by a
    h.Frames(1);
    auto draws = Null().Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, Color::White());
    EXPECT_EQ(draws[1].color, Color::Blue());
    EXPECT_EQ(draws[1].material, shared.get());

    // Swapping the shared material back drops the instance.
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(MakeMaterial(ShaderKind::Unlit, Color::Red()));
    h.Frames(1);
    // The variable holds a copy of the previous frame's list, so it has to be fetched again.
    draws = Null().Draws();
    // Blue and not green, because the shared material was recoloured while the first box was using
    // its own copy.
    EXPECT_EQ(draws[0].color, Color::Blue());
    EXPECT_EQ(draws[1].shader, ShaderKind::Unlit);
    EXPECT_EQ(draws[1].color, Color::Red());
}

TEST_F(GraphicsTest, RendererFlashesThroughItsInstanceValue) {
    auto shared = MakeMaterial(ShaderKind::Lit, Color::Green());
    auto& go = MakeBox("person", {0, 0, 5}, shared);
    go.GetComponent<MeshRenderer>()->instanceValue = Vector4(2, 2, 2, 0);
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    // The brightness travels with the draw and not in the material, so other renderers sharing the
    // material are not affected.
    EXPECT_EQ(Null().Draws()[0].instanceValues[0], Vector4(2, 2, 2, 0));
    EXPECT_EQ(Null().Draws()[0].material, shared.get());  // no instance made for a flash
}

TEST_F(GraphicsTest, RendererWithoutMaterialDrawsAVisibleDefault) {
    auto& go = MakeBox("bare", {0, 0, 5}, nullptr);
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    // Magenta at full opacity stands in for the absent material.
    EXPECT_EQ(Null().Draws()[0].color, (Color{1, 0, 1, 1}));
    // material() on a renderer without one makes a fresh material rather than crashing.
    go.GetComponent<MeshRenderer>()->material().SetMainColor(Color::Black());
    h.Frames(1);
    EXPECT_EQ(Null().Draws()[0].color, Color::Black());
}
