// Level files of the level editor: what a save writes, what a load places, and
// the names, writes and files that must change nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/templates/editor_templates.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/static_batching.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "frame/editor_object.h"
#include "frame/level_creator.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A file that cannot be opened gives an empty text and no error, so a caller that needs the file
// has to check its content or its existence.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelFiles : public ::testing::Test {
protected:
    LevelFiles() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep tests that run side by side in separate folders.
        // The folder is cleared before use, since an earlier run that was cut short may have left
        // files under the same id.
        root = fs::temp_directory_path() / ("rs_level_files_" + std::to_string(::getpid()) + "_" + test);
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // Level files go to a levels folder below this path. That folder is not created here, so
        // the first save of a test has to make it.
        engine::Application::SetPersistentDataPath((root / "data").string());
        h.world.AddSystem<engine::Graphics>();  // the null backend: batches refresh as they are drawn
        statics = &h.world.CreateGameObject("Statics");
        // The last field marks a kind as static: props and towers are placed under statics and
        // batched, while runpoints stand free.
        creator = &MakeCreator({{PrefabType::prop, templates::EditorProp(), true},
                                {PrefabType::tower, templates::EditorTower(), true},
                                {PrefabType::runpoint, templates::EditorRunpoint(), false}});
    }
    ~LevelFiles() override {
        engine::Application::SetPersistentDataPath("");
        fs::remove_all(root);
    }

    LevelCreator& MakeCreator(std::vector<PrefabTypePrefab> kinds) {
        auto& c = h.world.CreateGameObject("LevelCreator").AddComponent<LevelCreator>();
        c.prefabTypes = std::move(kinds);
        c.statics = statics;
        // Init() comes after the fields are filled because it goes through prefabTypes and reports
        // entries it cannot use.
        c.Init();
        return c;
    }

    fs::path Levels() const { return root / "data" / "levels"; }
    void WriteLevel(const std::string& name, const std::string& text) {
        fs::create_directories(Levels());
        // Writes the text as it is, without the creator, so a test can supply content that a save
        // would not produce. The stream is a temporary and closes at the end of the statement, so
        // the file is complete before it is loaded.
        std::ofstream(Levels() / (name + ".json")) << text;
    }
    // The save and load test compares this list with its layout index by index, so it depends on
    // the objects coming back in the order in which they were placed.
    static std::vector<EditorObject*> Placed() { return engine::FindObjectsOfType<EditorObject>(); }
    std::vector<engine::StaticBatch*> Batches() const {
        return statics->GetComponentsInChildren<engine::StaticBatch>();
    }
    // Every file under the test's folder, to show that nothing was written anywhere else.
    std::vector<std::string> AllFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
        return out;
    }

    testing_support::Harness h;
    fs::path root;
    engine::GameObject* statics = nullptr;
    LevelCreator* creator = nullptr;
};

TEST_F(LevelFiles, SaveAndLoadKeepEveryPlaceAndBatchTheStaticKindsOnce) {
    struct Placement {
        PrefabType type;
        Vector3 position;
        Quaternion rotation;
    };
    const std::vector<Placement> layout = {
        {PrefabType::prop, {-3, 0, 2}, engine::EulerDegrees({0, 30, 0})},
        {PrefabType::tower, {4, 0.5f, 6}, engine::EulerDegrees({0, -75, 10})},
        {PrefabType::runpoint, {0, 0, -5}, Quaternion(1, 0, 0, 0)},
        {PrefabType::prop, {1.25f, 0, 8.5f}, engine::EulerDegrees({5, 180, 0})},
    };
    for (const Placement& p : layout)
        ASSERT_NE(creator->Place(p.type, p.position, p.rotation), nullptr);
    // The designer moved the first prop after placing it: the save takes where it is now.
    Placed()[0]->transform().SetPosition({-2, 0, 3});
    const Vector3 moved{-2, 0, 3};

    ASSERT_TRUE(creator->SaveLevel("7"));
    const nlohmann::json file = nlohmann::json::parse(ReadFile(Levels() / "7.json"));
    ASSERT_EQ(file["editorObjects"].size(), layout.size());
    // The kind is stored as a number, and the second object placed is the tower, so 1 stands for
    // tower in the file. Renumbering PrefabType would change what existing level files mean.
    EXPECT_EQ(file["editorObjects"][1]["prefabType"], 1);
    EXPECT_FLOAT_EQ(file["editorObjects"][0]["position"]["x"].get<float>(), -2);
    EXPECT_EQ(Placed()[0]->transform().GetPosition(), moved) << "saving moves nothing";

    creator->DestroyAll();
    // Destroyed objects are gone only after a frame. Without it the old objects could still be
    // found next to the loaded ones.
    h.Frames(1);
    ASSERT_TRUE(Placed().empty());
    // Clears the lines logged so far, so that the counts below cover the load alone: two props and
    // one tower.
    h.log.Clear();
    ASSERT_TRUE(creator->LoadLevel(7));  // the file named after the level number
    EXPECT_EQ(h.log.Count("prop"), 2);
    EXPECT_EQ(h.log.Count("tower"), 1);

    const std::vector<EditorObject*> back = Placed();
    ASSERT_EQ(back.size(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 want = i == 0 ? moved : layout[i].position;
        EXPECT_LT(glm::length(back[i]->transform().GetPosition() - want), 1e-5f);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped; a size near 1 means that the rotations agree.
        EXPECT_GT(std::abs(glm::dot(back[i]->transform().GetRotation(), layout[i].rotation)), 0.99999f);
        EXPECT_EQ(back[i]->data.prefabType, layout[i].type);
        // Props and towers are static and stand under statics; the runpoint stands free.
        const bool underStatics = back[i]->transform().GetParent() == &statics->transform();
        EXPECT_EQ(underStatics, layout[i].type != PrefabType::runpoint);
    }

    // One frame later the static ones are combined, one batch per material, each once.
    EXPECT_TRUE(Batches().empty());
    h.Frames(2);
    const std::vector<engine::StaticBatch*> batches = Batches();
    ASSERT_EQ(batches.size(), 3u) << "crate, stone and roof";
    int members = 0;
    for (engine::StaticBatch* b : batches)
        members += b->MemberCount();
    // The two crates share one material and form one batch of 2; the tower's body and roof are
    // batches of 1 each, which makes 4. An object combined twice would raise the sum.
    EXPECT_EQ(members, 2 + 2 * 1) << "two crates, and the tower's body and roof";

    // A second save of the loaded layout writes the same file.
    ASSERT_TRUE(creator->SaveLevel("again"));
    // The parsed values are compared, so spacing and key order do not matter, but the numbers must
    // match exactly. A position or rotation that drifted on its way through load and save would
    // fail here.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(Levels() / "again.json")), file);
}

TEST_F(LevelFiles, AnEmptySceneSavesAnEmptyListAndASecondSaveReplacesTheFile) {
    ASSERT_TRUE(creator->SaveLevel("empty"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(Levels() / "empty.json")),
              nlohmann::json::parse(R"({"editorObjects": []})"));
    creator->Place(PrefabType::tower, {1, 0, 1});
    ASSERT_TRUE(creator->SaveLevel("empty"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(Levels() / "empty.json"))["editorObjects"].size(), 1u);
    // A save writes to this temporary name first, and it must not be left behind once the level is
    // stored.
    EXPECT_FALSE(fs::exists(Levels() / "empty.json.tmp"));
}

TEST_F(LevelFiles, TheSaveButtonTrimsTheNameAndRefusesAnyNameThatIsNotPlain) {
    auto& field = h.world.CreateGameObject("Field").AddComponent<engine::InputField>();
    creator->fileNameInput = &field;
    creator->Place(PrefabType::prop, {0, 0, 0});

    field.SetText("  spaced\t ");
    creator->LevelCreateSave();
    EXPECT_TRUE(fs::exists(Levels() / "spaced.json"));
    // Removed so that the folder holds no file when the refused names are tried; the check at the
    // end can then ask for no files at all.
    fs::remove(Levels() / "spaced.json");

    // Nothing typed, only blanks, or a name that could lead out of the folder: no file anywhere
    // (the absolute path points into the test's own folder, where a stray file would show).
    const std::string refused[] = {
        "",     "   ", "../x",    "../../escaped", (root / "abs").string(), "a/b",
        "a\\b", "..",  ".hidden", "x.json",        "name with space",       "caf\xc3\xa9"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        h.log.Clear();
        field.SetText(name);
        creator->LevelCreateSave();
        if (!name.empty()) EXPECT_TRUE(h.log.Contains("Not saved")) << "the designer is told why";
        // The name is also passed straight to the save and the load, since the check has to hold
        // there too and not just behind the button.
        EXPECT_FALSE(creator->SaveLevel(name));
        EXPECT_FALSE(creator->LoadFromFile(name));
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(AllFiles().empty()) << AllFiles().front();
}

TEST_F(LevelFiles, AFailedWriteLeavesTheOldFileAsItWas) {
    creator->Place(PrefabType::prop, {1, 0, 2});
    ASSERT_TRUE(creator->SaveLevel("keep"));
    const std::string before = ReadFile(Levels() / "keep.json");

    creator->Place(PrefabType::tower, {5, 0, 5});
    // A directory that already has the temporary name cannot be opened as a file, so the save
    // fails before it reaches keep.json. This works only as long as the save uses exactly this
    // name.
    fs::create_directory(Levels() / "keep.json.tmp");  // the temporary file cannot be made
    h.log.Clear();
    EXPECT_FALSE(creator->SaveLevel("keep"));
    EXPECT_TRUE(h.log.Contains("Level not saved"));
    EXPECT_FALSE(h.log.Contains("File Written"));
    EXPECT_EQ(ReadFile(Levels() / "keep.json"), before);
}

TEST_F(LevelFiles, AFileThatFailsAnywherePlacesNothing) {
    const std::string good =
        R"({"position": {"x": 1, "y": 0, "z": 2}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                                  "prefabType": 0})";
    // Puts a good record in front of the bad one, which is why the messages speak of
    // editorObjects[1]. A loader that placed objects while still reading would leave the first
    // prop behind and fail the check for an empty scene.
    auto records = [&](const std::string& last) {
        return R"({"editorObjects": [)" + good + "," + last + "]}";
    };
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"truncated", R"({"editorObjects": [)" + good, "not valid JSON (line 2, column"},
        {"nested too deep",
         R"({"editorObjects": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
        {"number beyond a double", records(R"({"position": {"x": 1e999, "y": 0, "z": 0},
                                              "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "prefabType": 1})"),
         "number overflow parsing '1e999'"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no list", R"({"objects": []})", "editorObjects is missing"},
        {"unknown kind", records(R"({"position": {"x": 0, "y": 0, "z": 0},
                                     "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "prefabType": 7})"),
         "prefabType 7"},
        {"kind as text", records(R"({"position": {"x": 0, "y": 0, "z": 0},
                                     "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "prefabType": "tower"})"),
         "prefabType needs a whole number"},
        {"position as text", records(R"({"position": {"x": "1", "y": 0, "z": 0},
                                         "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "prefabType": 1})"),
         "editorObjects[1].position"},
        {"beyond a float", records(R"({"position": {"x": 1e300, "y": 0, "z": 0},
                                       "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "prefabType": 1})"),
         "editorObjects[1].position"},
        {"no rotation", records(R"({"position": {"x": 0, "y": 0, "z": 0},
                                    "rotation": {"x": 0, "y": 0, "z": 0, "w": 0}, "prefabType": 1})"),
         "rotation is not a rotation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevel("bad", c.text);
        h.log.Clear();
        EXPECT_FALSE(creator->LoadFromFile("bad"));
        EXPECT_TRUE(h.log.Contains(c.message));
        EXPECT_TRUE(Placed().empty());
    }

    h.log.Clear();
    EXPECT_FALSE(creator->LoadFromFile("missing"));
    EXPECT_TRUE(h.log.Contains("This File Does Not Exist"));

    // A kind this creator has no template for stops the whole file before anything is placed.
    LevelCreator& propsOnly = MakeCreator({{PrefabType::prop, templates::EditorProp(), false}});
    // The first record is a prop, which this creator can place, and the second is kind 2, the
    // runpoint, which it cannot. The templates must therefore be checked for the whole list before
    // the first object is placed.
    WriteLevel("mixed", records(R"({"position": {"x": 0, "y": 0, "z": 0},
                                    "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "prefabType": 2})"));
    EXPECT_FALSE(propsOnly.LoadFromFile("mixed"));
    EXPECT_TRUE(h.log.Contains("runpoint, which this level creator has no template for"));
    EXPECT_TRUE(Placed().empty());
}

TEST_F(LevelFiles, InitReportsTwoEntriesOfOneKindAndKeepsTheFirst) {
    // A tower template is entered under the prop kind, so the name of the placed object tells
    // which entry was kept: "Prop" comes from the first.
    engine::Template second = templates::EditorTower();
    h.log.Clear();
    LevelCreator& c = MakeCreator({{PrefabType::prop, templates::EditorProp(), false},
                                   {PrefabType::prop, second, false},
                                   {PrefabType::tower, {}, false}});
    EXPECT_TRUE(h.log.Contains("two prefabTypes entries for prop"));
    EXPECT_TRUE(h.log.Contains("the tower entry has no template"));
    engine::GameObject* placed = c.Place(PrefabType::prop, {0, 0, 0});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name, "Prop");
    // An entry without a template counts as no entry, so placing that kind returns null.
    EXPECT_EQ(c.Place(PrefabType::tower, {0, 0, 0}), nullptr);
}

TEST_F(LevelFiles, PKeyPausesOnlyInEditingModeAndNotWhileANameIsTyped) {
    auto& input = h.world.AddSystem<engine::InputSystem>();
    h.world.AddSystem<engine::EventSystem>();
    // The press and the release each get a frame of their own, so that the next call is seen as a
    // new press and not as a key still held.
    auto pressP = [&] {
        input.PushKey({engine::KeyCode::P, true});
        h.Frames(1);
        input.PushKey({engine::KeyCode::P, false});
        h.Frames(1);
    };
    pressP();
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "not in editing mode";
    creator->createLevel = true;
    pressP();
    EXPECT_TRUE(creator->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0);

    auto& field = h.world.CreateGameObject("Field").AddComponent<engine::InputField>();
    h.Frames(1);
    field.ActivateInputField();
    // The editor is already paused here, so a P that reached the shortcut would resume time;
    // staying paused shows that the active field kept it.
    pressP();
    EXPECT_TRUE(creator->IsPaused()) << "the P went into the name";
    field.DeactivateInputField();
    pressP();
    EXPECT_FALSE(creator->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // An editor closed while paused leaves time running for what comes next.
    pressP();
    // The press before this paused time again, so the scale is 0 when the editor is destroyed. The
    // creator pointer must not be used after the next frame, and the fixture's teardown does not
    // touch it.
    engine::Destroy(creator->gameObject());
    h.Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
