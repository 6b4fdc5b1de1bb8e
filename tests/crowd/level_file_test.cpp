/*
 * Feeds JSON level descriptions to ParseLevel and checks both outcomes. A bad gate must be refused
 * with one error naming the file and the field, while a good level is built into a scene whose
 * objects are then looked up by type and tag. The good level has to be parsed, registered as a
 * scene, loaded and stepped, in that order, before the lookups can find anything. A final test
 * takes the shape names back to their enum values.
 */
#include <gtest/gtest.h>

#include "content/crowd_level_builder.h"
#include "content/level_file.h"
#include "crowd/adder.h"
#include "crowd/divider.h"
#include "crowd/effector_mover.h"
#include "crowd/single_person_adder.h"
#include "crowd/subtractor.h"
#include "engine/core/scene.h"
#include "engine/graphics/text_mesh.h"
#include "tests/crowd/crowd_fixture.h"

namespace {

// Wraps one gate in an otherwise acceptable level, so a rejection can be put down to the gate. The
// explicit json::array keeps "gates" a list even with a single entry, which lets a caller push a
// second gate onto it.
nlohmann::json LevelWithGate(const nlohmann::json& gate) {
    return {{"name", "Level1"},
            {"ledge", {{"count", 4}, {"position", {0, 2, -3}}}},
            {"landPosition", {0, -10, 40}},
            {"gates", nlohmann::json::array({gate})}};
}

struct BadGate {
    // Becomes the suffix of the generated test name, so it may hold only letters and digits.
    const char* name;
    nlohmann::json gate;
    // Path of the offending entry, expected right after the file name and colon, as in
    // "levels/Level1.json: gates[0].value".
    const char* field;
};

class RejectedGate : public ::testing::TestWithParam<BadGate> {};

TEST_P(RejectedGate, IsRejectedWithTheFileAndFieldNamed) {
    testing_support::Harness h;
    std::vector<std::string> errors;
    auto level = ParseLevel("levels/Level1.json", LevelWithGate(GetParam().gate), &errors);
    EXPECT_FALSE(level.has_value());
    // Stops the test here on a mismatch, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("levels/Level1.json: ") + GetParam().field), std::string::npos)
        << errors[0];
    EXPECT_TRUE(h.log.Contains("Level file rejected: levels/Level1.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedGate,
    ::testing::Values(
        BadGate{"DividerBelowOne",
                {{"kind", "divider"}, {"value", 0}, {"position", {0, 0, 5}}},
                "gates[0].value"},
        BadGate{"UnknownShape",
                {{"kind", "adder"}, {"value", 5}, {"shape", "star"}, {"position", {0, 0, 5}}},
                "gates[0].shape"},
        BadGate{
            "UnknownKind", {{"kind", "teleporter"}, {"value", 5}, {"position", {0, 0, 5}}}, "gates[0].kind"},
        BadGate{"MissingPosition", {{"kind", "adder"}, {"value", 5}}, "gates[0].position"},
        BadGate{"MoverWithoutEnd",
                {{"kind", "adder"}, {"value", 5}, {"position", {0, 0, 5}}, {"mover", {{"from", {0, 0, 5}}}}},
                "gates[0].mover.to"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdLevel, AcceptedFileBuildsLedgeGatesPickupsAndLandPosition) {
    crowd_test::CrowdWorld w;
    nlohmann::json json =
        LevelWithGate({{"kind", "divider"}, {"value", 2}, {"shape", "scroll"}, {"position", {1, 2, 3}}});
    // This gate names no shape, so the RoundedCube checked further down is the default it is
    // given.
    json["gates"].push_back({{"kind", "subtractor"},
                             {"value", 3},
                             {"position", {0, 0, 9}},
                             {"mover", {{"from", {-4, 0, 9}}, {"to", {4, 0, 9}}, {"time", 2}}}});
    json["pickups"] = nlohmann::json::array({{0, 0, 12}});
    auto level = ParseLevel("levels/Level1.json", json);
    ASSERT_TRUE(level.has_value());

    const LevelData data = *level;
    // The lambda holds its own copy of the level data, because it runs when the scene is loaded
    // and not when it is registered.
    w.h.world.RegisterScene("Level1", -1,
                            [data](engine::Scene& scene) { BuildCrowdLevelObjects(scene, data); });
    w.h.world.LoadScene("Level1", engine::LoadSceneMode::Additive);
    w.Steps(2);

    auto ledges = engine::FindObjectsOfType<PeopleOnPlatformManager>();
    ASSERT_EQ(ledges.size(), 1u);
    EXPECT_EQ(ledges[0]->peopleLeft, 4);
    auto* divider = engine::FindObjectOfType<Divider>();
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->currentMesh->shape, effector_shapes::Scroll);
    EXPECT_EQ(divider->valueText->text, "/2");
    EXPECT_EQ(divider->gameObject().tag, "BadEffector");
    EXPECT_EQ(divider->transform().GetPosition(), engine::Vector3(1, 2, 3));
    auto* subtractor = engine::FindObjectOfType<Subtractor>();
    ASSERT_NE(subtractor, nullptr);
    EXPECT_EQ(subtractor->currentMesh->shape, effector_shapes::RoundedCube);
    ASSERT_NE(subtractor->GetComponent<EffectorMover>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<SinglePersonAdder>().size(), 1u);
    bool found = false;
    // Other objects may carry the same tag, so one match at the level's coordinates is enough.
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("LandPosition"))
        found = found || go->transform().GetPosition() == engine::Vector3(0, -10, 40);
    EXPECT_TRUE(found);

    // The mover runs the gate back and forth between its two points.
    w.h.Seconds(1.0);
    // The mover crosses from x = -4 to 4 in 2 s, so it is near 0 after one second and near 4 after
    // two. The 0.2 tolerance absorbs the steps already run since loading.
    EXPECT_NEAR(subtractor->transform().GetPosition().x, 0.0f, 0.2f);
    w.h.Seconds(1.0);
    EXPECT_NEAR(subtractor->transform().GetPosition().x, 4.0f, 0.2f);
}

TEST(CrowdLevel, EveryShapeNameRoundTrips) {
    for (int i = 0; i < effector_shapes::COUNT; ++i) {
        EffectorShape s{};
        // The return value matters most for shape 0: s already starts at that value, so the
        // comparison below could not tell an unknown name from a match.
        ASSERT_TRUE(effector_shapes::FromName(effector_shapes::Name(static_cast<EffectorShape>(i)), s));
        EXPECT_EQ(static_cast<int>(s), i);
    }
}

}  // namespace
