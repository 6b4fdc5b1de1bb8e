// The colour theme: which theme a stored level plays with, what the manager
// paints at creation, what later objects ask for, and the looks kept when the
// theme or its manager is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/templates/crowd_templates.h"
#include "content/theme_file.h"
#include "crowd/effector.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "publisher/device_info.h"
#include "publisher/qv_manager.h"
#include "render/ab_test_material_changer.h"
#include "render/background_manager.h"
#include "render/color_manager.h"
#include "render/colored_object.h"
#include "render/instancing_group.h"
#include "render/particle_start_color_change.h"
#include "tests/support/harness.h"
#include "tests/support/publisher_fixture.h"

namespace {

using engine::Color;
using engine::MaterialPtr;

// Each call makes a new material. The tests compare material pointers, so two materials of the
// same colour still count as different looks.
MaterialPtr Flat(Color c, const char* name) {
    return engine::MakeMaterial(engine::ShaderKind::Lit, c, name);
}

// A theme with materials for the given kinds, each of its own colour.
ColorConfigPtr Theme(const std::string& name, std::vector<ColoredObjectNames> kinds) {
    auto t = std::make_shared<ColorConfigScriptableObject>();
    t->name = name;
    t->fogColor = {0.7f, 0.8f, 0.9f, 1};
    t->cameraBackgroundColor = {0.1f, 0.2f, 0.3f, 1};
    t->lightingColor = {1, 0.5f, 0.25f, 1};
    t->particleGradient = engine::Gradient({1, 0, 0, 1}, {0, 0, 1, 1});
    // The materials all share one grey and differ by identity and by name, such as "t/Ground". A
    // test therefore has to compare pointers from Find, not colours.
    for (ColoredObjectNames k : kinds)
        t->coloredObjectMaterials.push_back(
            {k,
             Flat({0.5f, 0.5f, 0.5f, 1}, (name + "/" + std::string(colored_object_names::Name(k))).c_str())});
    return t;
}

// The harness member is built before the constructor body runs and destroyed after the destructor
// body. Preferences and render settings are static state, so they are cleared on both sides of
// each test to keep one test's level or fog out of the next.
class ColorTheme : public ::testing::Test {
protected:
    ColorTheme() {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::RenderSettings::Reset();
        GameConfig::ResetDefaults();
    }
    ~ColorTheme() override {
        engine::PlayerPrefs::DeleteAll();
        engine::RenderSettings::Reset();
    }

    // An object with a box renderer wearing `look`, optionally themed as `kind`.
    engine::GameObject& Painted(const char* name, MaterialPtr look, std::optional<ColoredObjectNames> kind) {
        auto& go = engine::CreateGameObject(name);
        go.AddComponent<engine::MeshFilter>().mesh =
            std::make_shared<engine::Mesh>(engine::Primitives::Box({1, 1, 1}));
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(look));
        // Setting the kind after AddComponent is in time, because ColoredObject asks for its
        // material at its start, on a later frame, or is painted by the manager when the build
        // ends.
        if (kind) go.AddComponent<ColoredObject>().objectName = *kind;
        return go;
    }
    // Needs an object that has a renderer, since the component is dereferenced without a check.
    static const MaterialPtr& Look(engine::GameObject& go) {
        return go.GetComponent<engine::Renderer>()->sharedMaterial();
    }

    // Made inside a build, as a level's is: it wakes with the rest of the scene (or at once when alone).
    ColorManager& Manager(std::vector<ColorConfigPtr> themes, ColorConfigPtr own = nullptr) {
        // The themes are assigned after AddComponent, so the scope has to hold back the manager's
        // waking until they are in place; otherwise it would choose from an empty list. Inside a
        // caller's own BuildScope it stays asleep until that one ends, which leaves the caller
        // time to set more fields.
        engine::BuildScope scene;
        auto& m = engine::CreateGameObject("ColorManager").AddComponent<ColorManager>();
        m.allConfigs = std::move(themes);
        m.colorConfig = std::move(own);
        return m;
    }

    testing_support::Harness h;
};

TEST_F(ColorTheme, TheStoredLevelPicksTheThemeFiveLevelsAtATime) {
    const std::vector<ColorConfigPtr> three = {Theme("a", {}), Theme("b", {}), Theme("c", {})};
    // stored level (none: key absent) -> theme
    const struct {
        std::optional<int> stored;
        // The theme is the level divided by 5, wrapped by the three themes: 4 / 5 = 0, 5 / 5 = 1,
        // 14 / 5 = 2, and 15 / 5 = 3 wraps to 0. For -7, plain integer arithmetic would give -1,
        // which is no valid index, so the first theme is expected, as it is when no level is
        // stored.
        int theme;
    } CASES[] = {{std::nullopt, 0}, {1, 0}, {4, 0}, {5, 1}, {14, 2}, {15, 0}, {16, 0}, {-7, 0}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt("level", *c.stored);
        ColorManager* m = nullptr;
        {
            engine::BuildScope scene;  // awake at the end of the scene's build, as a level's manager is
            m = &Manager(three);
        }
        EXPECT_EQ(m->colorConfig, three[static_cast<size_t>(c.theme)]);
        // The manager is reached through a static Instance, so the old one is destroyed and given
        // a frame to go before the next case makes its own.
        engine::Destroy(m->gameObject());
        h.Frames(1);
    }
}

TEST_F(ColorTheme, WithoutThemesOrTheChoiceByLevelTheAuthoredThemeStays) {
    const ColorConfigPtr own = Theme("own", {ColoredObjectNames::Ground});
    // Level 7 would pick the second theme (7 / 5 = 1) if the choice by level ran, so keeping the
    // authored theme in the second half cannot be a coincidence of level 0.
    engine::PlayerPrefs::SetInt("level", 7);
    ColorManager& none = Manager({}, own);  // no themes to cycle: no division by their count
    EXPECT_EQ(none.colorConfig, own);
    EXPECT_TRUE(h.log.Contains("no themes"));
    engine::Destroy(none.gameObject());
    h.Frames(1);

    ColorManager* off = nullptr;
    {
        // The two fields below are set after Manager returns. Without this outer scope the manager
        // would already have woken and chosen a theme by then.
        engine::BuildScope scene;
        off = &Manager({Theme("a", {}), Theme("b", {})}, own);
        off->changeColorBasedOnLevel = false;
        // A step of 0 would divide by zero if the level were still used, so this also shows that
        // the switch is tested before the division.
        off->changePerLevels = 0;
    }
    EXPECT_EQ(off->colorConfig, own);
}

TEST_F(ColorTheme, CreationPaintsTheSceneOnceAndKeepsTheLookOfKindsTheThemeLacks) {
    const ColorConfigPtr theme = Theme("t", {ColoredObjectNames::Ground, ColoredObjectNames::Person});
    const MaterialPtr authored = Flat(Color::Red(), "authored");
    engine::GameObject* ground = nullptr;
    engine::GameObject* towers[2] = {};
    engine::GameObject* plain = nullptr;
    {
        // Nothing wakes until the block ends, so the manager finds all four objects even though it
        // is created before them.
        engine::BuildScope scene;
        Manager({theme});
        ground = &Painted("Ground", authored, ColoredObjectNames::Ground);
        towers[0] = &Painted("Tower A", authored, ColoredObjectNames::Tower);
        towers[1] = &Painted("Tower B", authored, ColoredObjectNames::Tower);
        plain = &Painted("Unthemed", authored, std::nullopt);
    }
    EXPECT_EQ(Look(*ground), theme->Find(ColoredObjectNames::Ground));
    for (auto* t : towers)
        EXPECT_EQ(Look(*t), authored) << "a kind the theme lacks keeps the authored material";
    EXPECT_EQ(Look(*plain), authored);
    // Painted at creation, so the objects' own start asks nothing again: one line per object, no more.
    ColorManager::Instance->objectMaterialDic[colored_object_names::Slot(ColoredObjectNames::Ground)] =
        Flat(Color::Green(), "later");
    // The dictionary now holds a different material for Ground. If the object's own start looked
    // it up again during these frames, its look would change to "later" and the next check would
    // fail.
    h.Frames(2);
    EXPECT_EQ(Look(*ground), theme->Find(ColoredObjectNames::Ground));
    EXPECT_EQ(h.log.Count("Material not set for Object Type Tower"), 2);
    EXPECT_FALSE(h.log.Contains("Object Type Peg")) << "a kind with no object is not looked up";
    // An object made later asks at its start.
    engine::GameObject& late = Painted("Late", authored, ColoredObjectNames::Person);
    h.Frames(1);
    EXPECT_EQ(Look(late), theme->Find(ColoredObjectNames::Person));
}

TEST_F(ColorTheme, CreationSetsFogCameraLightAndSparkColours) {
    const ColorConfigPtr theme = Theme("t", {});
    auto& camera = engine::CreateGameObject("Main Camera");
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<engine::Camera>();
    // Starting from Depth makes the SolidColor check below mean something: the manager has to
    // change the mode as well as the colour, because a background colour shows only when the
    // camera clears to it.
    cam.clearFlags = engine::Camera::ClearFlags::Depth;
    auto& light = engine::CreateGameObject("Light").AddComponent<engine::Light>();
    auto& spark = engine::CreateGameObject("Spark");
    // The manager is given no reference to this object or to its particle system; the tag is what
    // marks it as a spark.
    spark.tag = "spark";
    auto& sparkSystem = spark.AddComponent<engine::ParticleSystem>();
    auto& m = engine::CreateGameObject("ColorManager");
    {
        // Both override flags have to be set before the manager wakes, because the colours are
        // applied at that moment and the checks follow without a single frame in between.
        engine::BuildScope scope;
        auto& manager = m.AddComponent<ColorManager>();
        manager.allConfigs = {theme};
        manager.overrideCameraColors = manager.overrideLightingColors = true;
    }
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance, 80);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 300);
    EXPECT_EQ(engine::RenderSettings::fogColor, theme->fogColor);
    EXPECT_EQ(cam.backgroundColor, theme->cameraBackgroundColor);
    EXPECT_EQ(cam.clearFlags, engine::Camera::ClearFlags::SolidColor);
    EXPECT_EQ(light.color, theme->lightingColor);
    // Sparks get the theme's gradient in RandomColor mode, while ParticleStartColorChange, tested
    // next, uses the same gradient in Gradient mode. The gradients are compared through their text
    // form.
    EXPECT_EQ(sparkSystem.startColor.mode, engine::MinMaxGradient::Mode::RandomColor);
    EXPECT_EQ(sparkSystem.startColor.gradient.ToString(), theme->particleGradient.ToString());
}

TEST_F(ColorTheme, ParticleColoursFollowTheThemeOnlyWhenThereIsOne) {
    auto& without = engine::CreateGameObject("Burst");
    auto& ps = without.AddComponent<engine::ParticleSystem>();
    ps.startColor = engine::MinMaxGradient(Color::Green());
    without.AddComponent<ParticleStartColorChange>();
    h.Frames(1);
    EXPECT_EQ(ps.startColor.mode, engine::MinMaxGradient::Mode::Color)
        << "no manager: the authored colour stays";

    const ColorConfigPtr theme = Theme("t", {});
    // Created outside any other build, this manager wakes before the call returns, so it is ready
    // when the next burst starts.
    Manager({theme});
    // A second object is needed because the first burst has already had its start without a
    // manager and kept its green.
    auto& with = engine::CreateGameObject("Burst");
    auto& themed = with.AddComponent<engine::ParticleSystem>();
    with.AddComponent<ParticleStartColorChange>();
    h.Frames(1);
    EXPECT_EQ(themed.startColor.mode, engine::MinMaxGradient::Mode::Gradient);
    EXPECT_EQ(themed.startColor.gradient.ToString(), theme->particleGradient.ToString());
}

TEST_F(ColorTheme, WithoutAManagerEveryThemedPartKeepsItsAuthoredLook) {
    const MaterialPtr authored = Flat(Color::Red(), "authored");
    engine::GameObject& ground = Painted("Ground", authored, ColoredObjectNames::Ground);
    // A gate themes its shape at its own set-up; the rope does the same through its ColoredObject.
    engine::GameObject& gate =
        engine::Instantiate(templates::Gate(templates::GateKind::Adder, 5, effector_shapes::Sphere));
    auto* mesh = gate.GetComponent<Effector>();
    ASSERT_NE(mesh, nullptr);
    // The frames let the ground object and the gate run their set-up, where each looks for a
    // manager and finds none.
    h.Frames(2);
    EXPECT_EQ(Look(ground), authored);
    EXPECT_TRUE(h.log.Contains("Ground : Color Manager Not Found Using Default Colors"));
    // The checks are asserts because the lines after them dereference these pointers; a gate whose
    // set-up did not finish stops the test here instead of crashing it.
    ASSERT_NE(mesh->currentMesh, nullptr);
    ASSERT_NE(mesh->currentMesh->mesh, nullptr);
    ASSERT_NE(mesh->normalColor, nullptr);
    // There is no theme material to compare with, so the adder's authored material is recognised
    // by its name.
    EXPECT_EQ(mesh->normalColor->name, "GoodGate");
    // SetColor(true) must put on normalColor even when that is the authored material, so a gate
    // works the same with or without a theme.
    mesh->SetColor(true);
    EXPECT_EQ(mesh->currentMesh->mesh->sharedMaterial(), mesh->normalColor);
}

TEST_F(ColorTheme, GatesWearTheirKindAndTheInactiveLookOfTheTheme) {
    const ColorConfigPtr theme = Theme("t", {ColoredObjectNames::Addition, ColoredObjectNames::Subtraction,
                                             ColoredObjectNames::DeactiveEffector});
    // The manager comes before the gates because they read their theme materials during their own
    // set-up.
    Manager({theme});
    auto& adder =
        *engine::Instantiate(templates::Gate(templates::GateKind::Adder, 5, effector_shapes::Sphere))
             .GetComponent<Effector>();
    auto& subtractor =
        *engine::Instantiate(templates::Gate(templates::GateKind::Subtractor, 3, effector_shapes::Sphere))
             .GetComponent<Effector>();
    h.Frames(1);
    EXPECT_EQ(adder.normalColor, theme->Find(ColoredObjectNames::Addition));
    EXPECT_EQ(subtractor.currentMesh->mesh->sharedMaterial(), theme->Find(ColoredObjectNames::Subtraction));
    // Switching off changes only what the mesh wears. normalColor keeps the Addition material, and
    // that is how SetColor(true) can bring it back below.
    adder.SetColor(false);
    EXPECT_EQ(adder.currentMesh->mesh->sharedMaterial(), theme->Find(ColoredObjectNames::DeactiveEffector));
    adder.SetColor(true);
    EXPECT_EQ(adder.currentMesh->mesh->sharedMaterial(), theme->Find(ColoredObjectNames::Addition));
}

TEST_F(ColorTheme, CrowdGroupsDrawWithTheThemesPersonAndOutline) {
    const ColorConfigPtr theme = Theme(
        "t", {ColoredObjectNames::Person, ColoredObjectNames::PersonOutline, ColoredObjectNames::Enemy});
    Manager({theme});
    const MaterialPtr authored = Flat(Color::Red(), "authored");
    auto& people = engine::CreateGameObject("People").AddComponent<InstancingGroup>();
    // This group leaves its two kinds at their defaults, which the checks below expect to be
    // Person and PersonOutline. Both groups start with one authored material in both slots, so a
    // slot the theme does not fill is easy to recognise.
    people.objMat = people.outlineMaterial = authored;
    auto& minions = engine::CreateGameObject("Minions").AddComponent<InstancingGroup>();
    minions.objName = ColoredObjectNames::Enemy;
    minions.outlineObjName = ColoredObjectNames::Tower;  // not in the theme: the authored outline stays
    minions.objMat = minions.outlineMaterial = authored;
    // Init is called directly and looks the materials up at once, so no frame has to pass; the
    // manager is already awake. Body and outline are looked up separately, and the minions can
    // therefore take the theme's Enemy material and still keep their authored outline.
    people.Init();
    minions.Init();
    EXPECT_EQ(people.objMat, theme->Find(ColoredObjectNames::Person));
    EXPECT_EQ(people.outlineMaterial, theme->Find(ColoredObjectNames::PersonOutline));
    EXPECT_EQ(minions.objMat, theme->Find(ColoredObjectNames::Enemy));
    EXPECT_EQ(minions.outlineMaterial, authored);
}

TEST_F(ColorTheme, TheFogBackdropTakesTheBackdropsHorizonColourAtTheEndOfTheFrame) {
    for (bool hasMid : {true, false}) {
        SCOPED_TRACE(hasMid ? "with _ColorMid" : "without");
        auto plane = engine::MakeMaterial(engine::ShaderKind::Gradient);
        if (hasMid) plane->SetColor(BackgroundManager::COLOR_MID, {0.9f, 0.6f, 0.3f, 1});
        auto fog = engine::MakeMaterial(engine::ShaderKind::FogGradient);
        fog->SetColor(BackgroundManager::FOG_COLOR, {0.1f, 0.1f, 0.1f, 1});
        auto& planeRoot = engine::CreateGameObject("Backdrop");
        auto& planeChild = Painted("Plane", plane, std::nullopt);
        // The roots carry no renderer of their own, so the background manager has to find the
        // plane and the haze among their children.
        planeChild.transform().SetParent(&planeRoot.transform());
        auto& fogRoot = engine::CreateGameObject("Fog");
        auto& fogChild = Painted("Haze", fog, std::nullopt);
        fogChild.transform().SetParent(&fogRoot.transform());
        auto& bg = engine::CreateGameObject("Background").AddComponent<BackgroundManager>();
        bg.planeBackground = &planeRoot;
        bg.fogBackground = &fogRoot;
        h.Frames(1);
        // With a middle colour on the backdrop, the haze takes 0.9, 0.6, 0.3. Without one there is
        // nothing to copy and it keeps its own 0.1 grey. The look is read again after the frame
        // because the renderer may by then wear a material of its own instead of the shared one.
        const Color got = Look(fogChild)->GetColor(BackgroundManager::FOG_COLOR);
        EXPECT_EQ(got, hasMid ? Color(0.9f, 0.6f, 0.3f, 1) : Color(0.1f, 0.1f, 0.1f, 1));
        EXPECT_EQ(fog->GetColor(BackgroundManager::FOG_COLOR), Color(0.1f, 0.1f, 0.1f, 1))
            << "the shared material is left alone";
    }
}

TEST(ColorThemeSample, OnlyPlayersInThePegSampleKeepTheScenesMaterial) {
    const MaterialPtr scene = engine::MakeMaterial(engine::ShaderKind::Lit, Color::Green(), "scene");
    const MaterialPtr old = engine::MakeMaterial(engine::ShaderKind::Lit, Color::Red(), "old");
    // forced sample in a test build -> the renderer keeps the scene's material
    const struct {
        // Three cases: a hub with the peg sample forced, a hub with a forced name that is not in
        // ABSamples, and no hub at all. Only the first keeps the scene's material; the other two
        // end with the old one.
        bool hub;
        const char* sample;
        bool keeps;
    } CASES[] = {{true, "PegColorBar", true}, {true, "control", false}, {false, "", false}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(std::string(c.hub ? "hub, " : "no hub, ") + c.sample);
        testing_support::ResetPublisherWorld();
        DeviceInfo::Current().testBuild = true;
        auto config = testing_support::PublisherConfig();
        config->ABVersion = 1;
        config->ABSamples = {"PegColorBar"};
        config->ABForcedSample = c.sample;
        // Exactly one of the two is filled in each case. Both are destroyed at the end of the
        // pass, so a hub from one case is gone before the case without a hub begins.
        std::optional<testing_support::PublisherLaunch> run;
        std::optional<testing_support::Harness> bare;
        if (c.hub) {
            run.emplace(config);
        } else {
            bare.emplace();
        }
        auto& go = engine::CreateGameObject("Peg");
        go.AddComponent<engine::MeshFilter>().mesh =
            std::make_shared<engine::Mesh>(engine::Primitives::Box({1, 1, 1}));
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(scene);
        {
            // oldMaterial has to be assigned before the component wakes. The swap happens as the
            // scope closes, since the check follows with no frame in between.
            engine::BuildScope scope;
            go.AddComponent<ABTestMaterialChanger>().oldMaterial = old;
        }
        EXPECT_EQ(r.sharedMaterial(), c.keeps ? scene : old);
    }
}

TEST(ThemeFiles, TheAuthoredThemesLoadWholeAndABadRowIsLeftOut) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    const ThemeList list = LoadThemes();
    // An assert, because with an empty list the loop below would pass without having checked a
    // theme.
    ASSERT_GE(list.themes.size(), 3u);
    EXPECT_EQ(list.changePerLevels, 5);
    for (const ColorConfigPtr& t : list.themes) {
        SCOPED_TRACE(t->name);
        for (auto kind :
             {ColoredObjectNames::Person, ColoredObjectNames::PersonOutline, ColoredObjectNames::Ground,
              ColoredObjectNames::Background, ColoredObjectNames::Peg, ColoredObjectNames::SawBlade,
              ColoredObjectNames::Harmful, ColoredObjectNames::Tower, ColoredObjectNames::Rope})
            EXPECT_NE(t->Find(kind), nullptr) << colored_object_names::Name(kind);
        // BackgroundManager copies this property into the fog, so a theme whose backdrop lacked it
        // would leave the haze at its authored colour.
        EXPECT_TRUE(t->Find(ColoredObjectNames::Background)->HasProperty(BackgroundManager::COLOR_MID));
    }

    std::vector<std::string> errors;
    // One good row among four bad fields: a colour part of 2, an unknown kind, an unknown shader
    // and a text where a number belongs. Ground still loads, the bad rows are left out, and the
    // fog colour falls back to the default of a new theme.
    const auto bad = ParseTheme("themes/x.json", nlohmann::json::parse(R"({
        "fogColor": [2, 0, 0],
        "materials": {
            "Ground": {"shader": "Lit", "color": [0.1, 0.2, 0.3]},
            "Grass": {"color": [0, 1, 0]},
            "Peg": {"shader": "Glow"},
            "Rope": {"color": [0.5, "red", 0]}
        }})"),
                                errors);
    ASSERT_TRUE(bad);
    EXPECT_NE((*bad)->Find(ColoredObjectNames::Ground), nullptr);
    EXPECT_EQ((*bad)->Find(ColoredObjectNames::Peg), nullptr);
    EXPECT_EQ((*bad)->Find(ColoredObjectNames::Rope), nullptr);
    EXPECT_EQ((*bad)->fogColor, ColorConfigScriptableObject().fogColor);
    EXPECT_EQ(errors.size(), 4u);
    for (const char* field :
         {"fogColor", "materials.Grass", "materials.Peg.shader", "materials.Rope.color"}) {
        // A match at position 0 means the message begins with the file and the field path, so a
        // line that mentions the field somewhere later does not count.
        bool named = false;
        for (const std::string& e : errors)
            named = named || e.find(std::string("themes/x.json: ") + field) == 0;
        EXPECT_TRUE(named) << field;
    }
    // A top level that is not an object gives no theme at all, unlike a bad field, which costs
    // only itself.
    EXPECT_FALSE(ParseTheme("themes/y.json", nlohmann::json::array(), errors));
}

// A hostile themes folder: whatever the files hold, the themes load without a
// crash, a bad file is left out and a bad list leaves the levels their own colours,
// each with a line naming the file.
TEST(ThemeFiles, HostileFilesAreLeftOutNamingTheFile) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("rs_hostile_themes_" + std::to_string(::getpid()));
    // A real theme from the assets serves as the good file, so the cases that break only the list
    // or its count can still load one theme.
    const std::string snow = [] {
        std::ifstream in(fs::path(ROPESLIDE_ASSETS_DIR) / "themes" / "snow.json");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    // The text holds 100000 nested arrays, far past the limit of 64 named in the messages. A
    // parser that recursed once per bracket could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string list;   // themes.json ("" for one nested too deep)
        std::string theme;  // themes/t.json, which the list may name
        size_t themes;      // themes loaded
        int changePerLevels;
        const char* message;
    };
    // A bad changePerLevels costs only the count, which stays 5 while the theme loads; a bad list
    // loads nothing. 4294967297 is 2^32 + 1 and would become a valid-looking 1 if cut to 32 bits.
    // In the deeply nested theme the text before the first bracket is 14 characters long and the
    // object itself is level 1, so the 64th bracket opens level 65, at column 14 + 64 = 78.
    const Case cases[] = {
        {"a good theme", R"({"themes": ["t.json"]})", snow, 1, 5, ""},
        {"list truncated", R"({"themes": ["t.js)", snow, 0, 5, "themes/themes.json at line 1, column"},
        {"list nested too deep", "", snow, 0, 5, "nested deeper than 64 levels"},
        {"list of the wrong type", R"({"themes": "t.json"})", snow, 0, 5, "must list the theme files"},
        {"count beyond an int", R"({"themes": ["t.json"], "changePerLevels": 4294967297})", snow, 1, 5,
         "changePerLevels: must be a whole number from 1"},
        {"count as text", R"({"themes": ["t.json"], "changePerLevels": "5"})", snow, 1, 5,
         "changePerLevels: must be a whole number"},
        {"entry outside the folder", R"({"themes": ["../levels/1.json", 7]})", snow, 0, 5,
         "themes: each entry must be a file name under themes/"},
        {"unknown file", R"({"themes": ["missing.json", "t.json"]})", snow, 1, 5,
         "themes/missing.json: cannot be read"},
        {"theme truncated", R"({"themes": ["t.json"]})", snow.substr(0, snow.size() / 2), 0, 5,
         "themes/t.json: cannot be read"},
        {"theme nested too deep", R"({"themes": ["t.json"]})", R"({"materials": )" + deep + "}", 0, 5,
         "themes/t.json at line 1, column 78: nested deeper"},
        {"theme with a number beyond a double", R"({"themes": ["t.json"]})", R"({"fogColor": [1e999, 0, 0]})",
         0, 5, "number overflow parsing '1e999'"},
        {"too many themes",
         R"({"themes": [)" +
             [] {
                 std::string list;
                 // 65 entries is one more than allowed. The same good file is named each time, so
                 // the length of the list is the only thing wrong, and the whole list is refused
                 // instead of being cut to 64.
                 for (int i = 0; i < 65; ++i)
                     list += std::string(i ? ", " : "") + "\"t.json\"";
                 return list;
             }() +
             "]}",
         snow, 0, 5, "themes/themes.json: themes: has 65 entries; at most 64"},
        {"theme of the wrong type", R"({"themes": ["t.json"]})", "[1, 2, 3]", 0, 5,
         "themes/t.json: (file): must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so no file written for an earlier case can be
        // loaded by this one.
        fs::remove_all(root);
        fs::create_directories(root / "themes");
        std::ofstream(root / "themes" / "themes.json")
            << (!c.list.empty() ? c.list : R"({"themes": )" + deep + "}");
        std::ofstream(root / "themes" / "t.json") << c.theme;
        engine::Resources::SetRoot(root.string());
        // A new harness for every case brings its own log, so a message from an earlier case
        // cannot satisfy the check below.
        testing_support::Harness h;
        const ThemeList list = LoadThemes();
        EXPECT_EQ(list.themes.size(), c.themes);
        EXPECT_EQ(list.changePerLevels, c.changePerLevels);
        // The good theme has an empty message, and for it only the theme count and the step are
        // checked.
        if (*c.message) {
            EXPECT_TRUE(h.log.Contains(c.message)) << "no line says \"" << c.message << "\"";
        }
    }
    // The resource root is static, so it is pointed back at the real assets before the temporary
    // folder is deleted; later tests would otherwise read from a folder that is gone.
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    fs::remove_all(root);
}

}  // namespace
