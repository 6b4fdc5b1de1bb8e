// Translations: every text the game and the SDK screens show is in every
// table, the first language comes from the system, stepping goes through the
// loaded tables in a fixed order, and a language without a table falls back
// to the default one instead of showing keys.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "content/publisher/sdk_hub_builder.h"
#include "content/ui_ad_overlay.h"
#include "content/ui_builder.h"
#include "content/ui_rate_prompt.h"
#include "engine/core/scene.h"
#include "engine/device/system_info.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resource_cache.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/boost_manager.h"
#include "publisher/i18n_element.h"
#include "publisher/i18n_manager.h"
#include "tests/publisher/sdk_screens_fixture.h"

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::string>;

// Never fails on bad content: a file that is not a JSON object gives an empty table, and an entry
// that is not a text becomes "". The tests then report the keys as lacking instead of stopping
// here.
Table ReadTable(const fs::path& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto json = engine::ParseJsonText(text);
    Table table;
    if (json && json->is_object())
        for (const auto& [k, v] : json->items())
            table[k] = v.is_string() ? v.get<std::string>() : "";
    return table;
}

// The tables of one folder of the game's assets, by language code.
std::map<std::string, Table> Tables(const char* folder) {
    // The code is the file name without its extension, so EN.json is stored under EN. A missing
    // folder makes the iterator throw, which fails the test instead of letting it pass with
    // nothing checked.
    std::map<std::string, Table> out;
    for (const auto& entry : fs::directory_iterator(fs::path(ROPESLIDE_ASSETS_DIR) / folder))
        out[entry.path().stem().string()] = ReadTable(entry.path());
    return out;
}

// Tells words from numbers and signs. Bytes from 0x80 up count as letters, so an accented letter
// in UTF-8 counts twice, while "x2" has one letter and is no word when two are asked for. The
// bytes are read as unsigned because isalpha is undefined for negative values.
bool HasLetters(const std::string& s, int atLeast) {
    int n = 0;
    for (unsigned char c : s)
        n += std::isalpha(c) || c >= 0x80;
    return n >= atLeast;
}

// Visits the parent first, then its children in depth.
void ForEachObject(engine::GameObject& go, const std::function<void(engine::GameObject&)>& visit) {
    visit(go);
    for (engine::Transform* child : go.transform().Children())
        ForEachObject(child->gameObject(), visit);
}

// The persistent scene is added by hand to the loaded ones, so that objects kept across scene
// loads are walked as well.
void ForEachLoadedObject(const std::function<void(engine::GameObject&)>& visit) {
    std::vector<engine::Scene*> scenes{&engine::World::Current()->PersistentScene()};
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
        scenes.push_back(engine::SceneManager::GetSceneAt(i));
    for (engine::Scene* scene : scenes)
        for (engine::GameObject* root : scene->GetRootGameObjects())
            ForEachObject(*root, visit);
}

// Builds the path from the object up to its root, putting each parent's name in front, as in
// Panel/Version/Text.
std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (engine::Transform* t = go.transform().GetParent(); t; t = t->GetParent())
        path = t->gameObject().name + "/" + path;
    return path;
}

class I18nTest : public SdkScreens {};

TEST_F(I18nTest, TheTablesHoldTheSameKeysInTextsTheFontCanDraw) {
    for (const char* folder : {"I18n", "I18nBase"}) {
        const auto tables = Tables(folder);
        ASSERT_GE(tables.size(), 3u) << folder;
        ASSERT_TRUE(tables.count("EN")) << folder;
        for (const auto& [code, table] : tables) {
            // This loop finds keys a table lacks or leaves empty, and the next one finds keys that
            // English does not have. Together they hold the tables to one set of keys.
            for (const auto& [key, text] : tables.at("EN"))
                EXPECT_TRUE(table.count(key) && !table.at(key).empty())
                    << folder << "/" << code << " lacks \"" << key << "\"";
            // In the byte test of this loop, é is C3 A9 and passes, as C3 is below C4 and A9 is a
            // continuation byte. The euro sign is E2 82 AC and fails at E2.
            for (const auto& [key, text] : table) {
                EXPECT_TRUE(tables.at("EN").count(key))
                    << folder << "/" << code << " has \"" << key << "\", English has not";
                // The UI font holds Latin-1 (up to U+00FF): two-byte UTF-8 starting 0xC2 or 0xC3 at most.
                for (unsigned char c : text)
                    EXPECT_TRUE(c < 0xC4 || (c >= 0x80 && c < 0xC0))
                        << folder << "/" << code << ": \"" << text << "\"";
                // A placeholder must be in both the key and the text or in neither. Losing {0}
                // from "Level {0}" would drop the number from the screen, and an extra one would
                // have no value to fill it.
                for (size_t i = 0; i < 4; ++i) {
                    const std::string place = "{" + std::to_string(i) + "}";
                    EXPECT_EQ(key.find(place) != std::string::npos, text.find(place) != std::string::npos)
                        << folder << "/" << code << ": \"" << text << "\" must keep " << place;
                }
            }
        }
    }
}

TEST_F(I18nTest, EveryWordOnTheGamesScreensHasATranslation) {
    auto run = Launch();
    ASSERT_TRUE(run->h.Until([] { return engine::SceneManager::GetSceneByName("1") != nullptr; }));
    // Loaded additively, so the shop's objects stand beside those of scene 1 and one walk meets
    // both.
    engine::SceneManager::LoadScene("Shop", engine::LoadSceneMode::Additive);
    run->h.Frames(2);
    // The window's ad and rating views, built as the window builds them.
    UIAdOverlay overlay;
    overlay.Show(services::AdFormat::Rewarded, 0, [](bool) {});
    UIRatePrompt prompt;
    prompt.Show([](bool) {});

    // The game's tables with the base tables added. insert leaves keys that are already there
    // untouched, so the game's own text wins, and tables[code] creates the language when the base
    // folder alone has it.
    std::map<std::string, Table> tables = Tables("I18n");
    for (auto& [code, base] : Tables("I18nBase"))
        tables[code].insert(base.begin(), base.end());
    auto check = [&](const std::string& key, const std::string& where) {
        for (const auto& [code, table] : tables)
            EXPECT_TRUE(table.count(key))
                << code << " has no translation of \"" << key << "\" (" << where << ")";
    };

    // Texts that show data, never words of ours.
    const std::set<std::string> data{"SettingManager/SettingsCanvas/Panel/Version/Text", "GameName",
                                     "PrivacyButton/Label"};
    // Counts the texts compared, so that a walk over empty screens cannot pass.
    int checked = 0;
    ForEachLoadedObject([&](engine::GameObject& go) {
        const engine::Text* text = go.GetComponent<engine::Text>();
        if (!text) return;
        const std::string path = PathOf(go);
        if (const I18nElement* element = go.GetComponent<I18nElement>()) {
            // An element without a key of its own uses the text it shows as the key.
            const std::string& key = element->_key.empty() ? text->GetText() : element->_key;
            if (!HasLetters(key, 2)) return;
            check(key, path);
            ++checked;
            return;
        }
        // Compares the end of the path, so an entry matches wherever its object hangs in the
        // hierarchy.
        for (const std::string& d : data)
            if (path.size() >= d.size() && path.compare(path.size() - d.size(), d.size(), d) == 0) return;
        // A text that gets this far has no I18nElement and would keep its wording in any language,
        // so it may hold no word.
        EXPECT_FALSE(HasLetters(text->GetText(), 2))
            << path << " shows \"" << text->GetText() << "\" untranslated";
    });
    EXPECT_GT(checked, 40);
    // Keys that code writes into texts at times a walk does not see.
    for (const char* key : {"Level {0}", "Level {0} Complete", "Advertisement", "Rewarded ad", "Close",
                            "Free", BoostManager::LONGER_ROPE, BoostManager::MORE_PEOPLE})
        check(key, "written by code");
}

TEST_F(I18nTest, TheFirstLanguageComesFromTheSystemAndStaysStored) {
    struct Case {
        const char* system;
        const char* stored;
    };
    // Catalan and Ukrainian get a related language, and an unknown name gets EN. RU is stored
    // although the game has no table for it: the stored code follows the system, and the fallback
    // happens when texts are read.
    for (const Case& c :
         {Case{"French", "FR"}, Case{"Catalan", "ES"}, Case{"Ukrainian", "RU"}, Case{"Klingon", "EN"}}) {
        SCOPED_TRACE(c.system);
        // Forgets the language stored by the case before, so this launch counts as a first one
        // again.
        testing_support::GameLaunch::ResetRun();
        engine::SystemInfo::Edit().systemLanguage = c.system;
        {
            auto run = Launch();
            EXPECT_EQ(Data().GetLanguage(), c.stored);
        }
        // A new system language for the second launch: if start-up asked the system again, French
        // would turn into ES here.
        engine::SystemInfo::Edit().systemLanguage = "Spanish";
        auto again = Launch();
        EXPECT_EQ(Data().GetLanguage(), c.stored) << "a later launch keeps the stored language";
    }
    // The system info is shared by the process, so it is put back for the tests that follow.
    engine::SystemInfo::Reset();
}

TEST_F(I18nTest, SteppingChangesTheLiveTextsAndLeavesTextsThatCodeRewrote) {
    auto run = Launch();
    engine::GameObject& canvas = *engine::GameObject::Find("Canvas");
    auto& hint = *engine::GameObject::Find("HintText")->GetComponent<engine::Text>();
    auto& countRect = ui_builder::Element(canvas.transform(), "Count", {0.5f, 0.5f}, {0, 0}, {100, 100});
    engine::Text& count = ui_builder::AddText(countRect, "0", 40);
    auto& titleRect = ui_builder::Element(canvas.transform(), "Title", {0.5f, 0.5f}, {0, 0}, {100, 100});
    engine::Text& title = ui_builder::AddText(titleRect, "Not a key of ours", 40);
    engine::Text& level = *engine::GameObject::Find("LevelText")->GetComponent<engine::Text>();
    // The key and its values are given apart, so a language change can fill the new pattern with
    // the same 7.
    I18nElement::SetText(level, "Level {0}", {"7"});
    // The frame runs with "0" still in the count; the rewrite has to come after it to stand for a
    // text that code changed later.
    run->h.Frames(1);
    count.SetText("42");  // a count the game keeps up to date

    I18nManager& i18n = *Hub().i18nManager;
    ASSERT_EQ(i18n.Languages(), (std::vector<std::string>{"EN", "ES", "FR"}));
    int changes = 0;
    i18n.onChange.Add([&] { ++changes; });
    // The steps go EN, ES, FR and back to EN, with one onChange for each.
    i18n.NextLanguages();
    EXPECT_EQ(Data().GetLanguage(), "ES");
    EXPECT_EQ(hint.GetText(), "Arrastra la cuerda hasta el poste");
    EXPECT_EQ(level.GetText(), "Nivel 7");
    // Stepping must neither bring back the "0" the count began with nor touch a text that no table
    // knows.
    EXPECT_EQ(count.GetText(), "42");
    EXPECT_EQ(title.GetText(), "Not a key of ours");
    i18n.NextLanguages();
    EXPECT_EQ(level.GetText(), "Niveau 7");
    i18n.NextLanguages();
    EXPECT_EQ(Data().GetLanguage(), "EN");
    EXPECT_EQ(level.GetText(), "Level 7");
    EXPECT_EQ(changes, 3);
}

// A small asset folder of tables only, whose English texts differ from their keys.
class I18nTables : public ::testing::Test {
protected:
    const fs::path root = fs::temp_directory_path() / ("rs_i18n_" + std::to_string(::getpid()));

    // The root is set after the run is reset, and the cache is cleared last, so that no table
    // loaded earlier from the real assets is served in place of the small ones.
    void SetUp() override {
        testing_support::GameLaunch::ResetRun();
        fs::remove_all(root);
        fs::create_directories(root / "I18n");
        fs::create_directories(root / "I18nBase");
        engine::Resources::SetRoot(root.string());
        engine::ResourceCache::Clear();
    }
    void TearDown() override {
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
        engine::ResourceCache::Clear();
        fs::remove_all(root);
    }
    // The temporary stream closes the file before the call returns. Tables are written before a
    // Hub is built, because the hub reads them as it starts.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

    // The hub alone, in a headless world.
    struct Hub {
        // A member, so the world exists before the constructor registers and loads the scene.
        testing_support::Harness h;
        Hub() {
            h.world.RegisterScene("main", 0, [](engine::Scene& scene) { BuildSdkHub(scene); });
            engine::SceneManager::LoadScene("main");
            h.Frames(1);
        }
        // Both accessors go through the static instance, so one Hub at a time may be alive.
        I18nManager& i18n() const { return *QVManager::instance->i18nManager; }
        QVDataManager& data() const { return *QVManager::instance->dataManager; }
    };
};

TEST_F(I18nTables, AnUntabledLanguageReadsAsTheDefaultOneAndSteppingGoesOnFromIt) {
    // Written out of order: the languages still come in sorted order.
    Write("I18n/FR.json", R"({"title": "Bonjour"})");
    Write("I18n/EN.json", R"({"title": "Hello"})");
    Write("I18n/DE.json", R"({"title": "Hallo"})");
    Hub hub;
    EXPECT_EQ(hub.i18n().Languages(), (std::vector<std::string>{"DE", "EN", "FR"}));
    // RU has no table, so reading goes on in EN. Stepping then starts from EN's place in the
    // sorted list: DE, EN, FR gives FR, and the next step wraps to DE.
    hub.i18n().SetLanguage("RU");
    EXPECT_EQ(hub.i18n().GetLanguage(), "EN");
    EXPECT_EQ(hub.i18n().GetString("title"), "Hello") << "not the key";
    EXPECT_EQ(hub.i18n().GetString("missing"), "missing");
    hub.i18n().NextLanguages();
    EXPECT_EQ(hub.data().GetLanguage(), "FR") << "the code after English";
    hub.i18n().NextLanguages();
    EXPECT_EQ(hub.data().GetLanguage(), "DE");
}

TEST_F(I18nTables, TheBaseTableFillsOnlyWhatTheGamesTableLacks) {
    // Three cases in one table: shared is in both files and the game's text wins, sdk comes from
    // the base alone, and empty is present but blank. A blank entry still counts as present, so
    // the base's "x" does not replace it and the key is shown.
    Write("I18n/EN.json", R"({"shared": "game's", "empty": ""})");
    Write("I18nBase/EN.json", R"({"shared": "base's", "sdk": "from the base", "empty": "x"})");
    Write("I18n/XX.json", R"({"shared": 5, )");  // broken: left out with a log line
    Hub hub;
    EXPECT_EQ(hub.i18n().Languages(), std::vector<std::string>{"EN"});
    EXPECT_TRUE(hub.h.log.Contains("[I18n] the table XX is not a JSON object"));
    EXPECT_EQ(hub.i18n().GetString("shared"), "game's");
    EXPECT_EQ(hub.i18n().GetString("sdk"), "from the base");
    EXPECT_EQ(hub.i18n().GetString("empty"), "empty") << "an empty translation shows the key";
}

TEST_F(I18nTables, WithoutTablesKeysShowAndSteppingDoesNothing) {
    Hub hub;
    EXPECT_TRUE(hub.i18n().Languages().empty());
    // With no languages to step through, this must return without a change; the texts stay
    // readable as their keys and the language stays EN.
    hub.i18n().NextLanguages();
    EXPECT_EQ(hub.i18n().GetString("Retry"), "Retry");
    EXPECT_EQ(hub.i18n().GetLanguage(), "EN");
}

// Hostile tables: the hub starts whatever they hold; a table that is not a JSON
// object of texts is left out, a bad entry is left out of its table, each with
// a line naming the table.
TEST_F(I18nTables, HostileTablesAreLeftOutNamingTheTable) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string xx;    // I18n/XX.json
        std::string base;  // I18nBase/XX.json ("" for none)
        std::vector<std::string> languages;
        const char* title;  // XX's text for "title" ("" when XX is left out)
        const char* message;
    };
    // The damage decides how much is lost. JSON that does not parse, or is not an object, costs
    // the whole file, so one 1e999 takes the good title with it. An entry of the wrong type costs
    // that entry alone. A broken base table leaves XX in the list, because the game's own XX table
    // is still good.
    const Case cases[] = {
        {"nested too deep",
         R"({"title": )" + deep + "}",
         "",
         {"EN"},
         "",
         "the table XX is not a JSON object (line 1"},
        {"a number beyond a double",
         R"({"title": "Titre", "n": 1e999})",
         "",
         {"EN"},
         "",
         "number overflow parsing '1e999'"},
        {"a list", R"(["title", "Titre"])", "", {"EN"}, "", "the table XX is not a JSON object"},
        {"an entry that is not a text",
         R"({"title": "Titre", "count": {"one": 1}})",
         "",
         {"EN", "XX"},
         "Titre",
         "XX: the entry \"count\" is not a text"},
        {"a base table nested too deep",
         R"({"title": "Titre"})",
         R"({"sdk": )" + deep + "}",
         {"EN", "XX"},
         "Titre",
         "the table XX is not a JSON object"},
        {"bytes that are not UTF-8",
         "{\"title\": \"Ti\xff\xfetre\"}",
         "",
         {"EN"},
         "",
         "the table XX is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts as a new installation: the stored language, the asset root and the
        // cached tables would otherwise carry over from the case before.
        testing_support::GameLaunch::ResetRun();
        engine::Resources::SetRoot(root.string());
        engine::ResourceCache::Clear();
        // Cases without a base table write none, so the file of an earlier case has to be removed
        // or it would spoil this one.
        fs::remove(root / "I18nBase" / "XX.json");
        Write("I18n/EN.json", R"({"title": "Hello"})");
        Write("I18n/XX.json", c.xx);
        if (!c.base.empty()) Write("I18nBase/XX.json", c.base);
        Hub hub;
        EXPECT_EQ(hub.i18n().Languages(), c.languages);
        hub.i18n().SetLanguage("XX");
        // When XX was left out, choosing it falls back to English, so "Hello" is expected and not
        // the key.
        EXPECT_EQ(hub.i18n().GetString("title"), *c.title ? c.title : "Hello");
        EXPECT_TRUE(hub.h.log.Contains(c.message)) << "no line says \"" << c.message << "\"";
    }
}

}  // namespace
