/*
 * Saves the scene's marked objects to JSON level files and places them again from such files. The
 * panel buttons trim the typed name and pass it to SaveLevel or LoadFromFile, and both run
 * CheckName before building a path. Loading checks the size, the JSON, the records and the
 * templates in turn, and only then does InstantiateLevel touch the scene. Init must have filled
 * prefabTypeDic first, because loading and Place both take their templates from it. Results reach
 * the designer through Report.
 */
#include "frame/level_creator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/resources/json_text.h"
#include "engine/storage/file_replace.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace fs = std::filesystem;

engine::Ref<LevelCreator> LevelCreator::Instance;

namespace {

// Strips blanks at both ends and keeps inner ones: "  lvl1 " has its first character at 2 and its
// last at 5, so 4 characters are taken. A name of blanks only becomes "", which CheckName then
// refuses.
std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// With no dots or separators allowed, a name such as "../x" is refused, so the path built from an
// accepted name stays inside the levels folder. The explicit ranges also keep the result
// independent of the locale.
bool LevelCreator::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

std::string LevelCreator::LevelFilePath(const std::string& fileName) {
    const std::string& data = engine::Application::PersistentDataPath();
    if (data.empty()) return {};
    return (fs::path(data) / SAVEPATH / (fileName + ".json")).string();
}

void LevelCreator::Awake() {
    if (!Instance) Instance = this;
}

void LevelCreator::Init() {
    BaseMapManager::Init();
    // Emptied first so that a repeated Init rebuilds the table instead of reporting each kind as a
    // duplicate.
    prefabTypeDic.clear();
    for (const PrefabTypePrefab& entry : prefabTypes) {
        const char* kind = PrefabTypeName(entry.prefabType);
        // Entries without a template stay out of the table, so finding a kind there later means
        // there is something to instantiate.
        if (!entry.prefab) {
            engine::Log::Error(std::string("Level creator: the ") + kind +
                               " entry has no template; it is left out");
            continue;
        }
        if (!prefabTypeDic.emplace(entry.prefabType, entry).second)
            engine::Log::Error(std::string("Level creator: two prefabTypes entries for ") + kind +
                               "; the first one is kept");
    }
    if (createLevel && LevelCreatePanel) LevelCreatePanel->SetActive(true);
}

void LevelCreator::Update() {
    // While a text field has the keyboard, a "p" typed into the level name must not toggle the
    // pause.
    if (!createLevel || engine::InputField::KeyboardTaken()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) SetPause(!pause);
}

void LevelCreator::OnDestroy() {
    // A paused editor must not leave the next scene frozen.
    if (pause) SetPause(false);
}

void LevelCreator::SetPause(bool paused) {
    pause = paused;
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void LevelCreator::Report(const std::string& message, bool error) {
    if (error) {
        engine::Log::Error(message);
    } else {
        engine::Log::Info(message);
    }
    // The status text is optional; the log receives the message either way.
    if (engine::Text* status = statusText.Get()) {
        status->text = message;
        status->color = error ? engine::Color{1, 0.45f, 0.4f, 1} : engine::Color{0.85f, 1, 0.85f, 1};
    }
}

// The action is a participle that completes the message, as in "Not saved: type a level name
// first". Passing the last check also means that LevelFilePath will not return "".
bool LevelCreator::CheckName(const std::string& fileName, const char* action) {
    if (fileName.empty()) {
        Report(std::string("Not ") + action + ": type a level name first", true);
        return false;
    }
    if (!IsPlainFileName(fileName)) {
        Report(std::string("Not ") + action + " \"" + fileName +
                   "\": use only letters, digits, - and _ (at most 64)",
               true);
        return false;
    }
    if (engine::Application::PersistentDataPath().empty()) {
        Report(std::string("Not ") + action + " \"" + fileName + "\": no data folder is set", true);
        return false;
    }
    return true;
}

bool LevelCreator::SaveLevel(const std::string& fileName) {
    if (!CheckName(fileName, "saved")) return false;
    LevelEditor level;
    for (EditorObject* object : engine::FindObjectsOfType<EditorObject>()) {
        // The pose is taken from the transform at save time, because an object may have been moved
        // since its marker was filled. The kind is saved as the marker holds it.
        object->data.position = object->transform().GetPosition();
        object->data.rotation = object->transform().GetRotation();
        level.editorObjects.push_back(object->data);
    }
    return SaveToFile(level, LevelFilePath(fileName));
}

bool LevelCreator::SaveToFile(const LevelEditor& level, const std::string& filePath) {
    const std::string text = level.ToJson().dump(2);
    engine::Log::Info("Level file: " + std::to_string(level.editorObjects.size()) + " records");
    std::error_code ec;
    // A failure here is not reported on its own; without the folder the write below fails and
    // reports it.
    fs::create_directories(fs::path(filePath).parent_path(), ec);
    std::string error;
    if (!engine::WriteFileReplacing(filePath, text, &error)) {
        Report("Level not saved (" + error + "); the file keeps what it held", true);
        return false;
    }
    engine::Log::Info("File Written " + filePath);
    Report("Saved " + fs::path(filePath).stem().string() + " (" + std::to_string(level.editorObjects.size()) +
               (level.editorObjects.size() == 1 ? " object)" : " objects)"),
           false);
    return true;
}

bool LevelCreator::LoadLevel(int n) {
    return LoadFromFile(std::to_string(n));
}

bool LevelCreator::LoadFromFile(const std::string& fileName) {
    if (!CheckName(fileName, "loaded")) return false;
    const std::string path = LevelFilePath(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        engine::Log::Info("This File Does Not Exist");
        Report("No level file " + fileName, true);
        return false;
    }
    const auto size = fs::file_size(path, ec);
    // The error is tested along with the size, as a failed file_size gives no usable number. The
    // limit is 8 x 1048576 = 8388608 bytes, and a file of exactly that size is still read.
    if (ec || size > MAX_FILE_BYTES) {
        Report("Level " + fileName + " not loaded: " + (ec ? ec.message() : "the file is larger than 8 MiB"),
               true);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Copying through rdbuf leaves the flags of `in` alone, so this catches a file that could not
    // be opened. An empty file passes and is refused by the JSON step instead.
    if (!in && !in.eof()) {
        Report("Level " + fileName + " not loaded: the file cannot be read", true);
        return false;
    }
    std::string error;
    const std::optional<nlohmann::json> file = engine::ParseJsonText(buffer.str(), &error);
    std::optional<LevelEditor> level;
    if (!file) {
        error = "it is not valid JSON (" + error + ")";
    } else {
        level = LevelEditor::FromJson(*file, error);
    }
    // Every kind the file names needs a template before anything is placed.
    for (size_t i = 0; level && i < level->editorObjects.size(); ++i) {
        const PrefabType kind = level->editorObjects[i].prefabType;
        if (!prefabTypeDic.contains(kind)) {
            error = "editorObjects[" + std::to_string(i) + "] is a " + PrefabTypeName(kind) +
                    ", which this level creator has no template for";
            // Emptying the optional also ends the loop, so the message names the first record
            // without a template, and the refusal below handles it like a malformed file.
            level.reset();
        }
    }
    if (!level) {
        Report("Level " + fileName + " not loaded: " + error, true);
        return false;
    }
    // Loading adds to what the scene already holds; DestroyAll is the step that clears it.
    InstantiateLevel(*level);
    Report("Loaded " + fileName + " (" + std::to_string(level->editorObjects.size()) +
               (level->editorObjects.size() == 1 ? " object)" : " objects)"),
           false);
    return true;
}

void LevelCreator::InstantiateLevel(const LevelEditor& level) {
    bool anyStatic = false;
    for (const EditorObject::Data& record : level.editorObjects) {
        engine::Log::Info(PrefabTypeName(record.prefabType));
        auto it = prefabTypeDic.find(record.prefabType);
        if (it == prefabTypeDic.end()) continue;  // LoadFromFile checked every kind first
        const PrefabTypePrefab& entry = it->second;
        // Static kinds go under the statics object if one is set; everything else is placed
        // without a parent.
        engine::Transform* parent = entry.isStatic && statics ? &statics->transform() : nullptr;
        engine::GameObject& placed =
            engine::Instantiate(entry.prefab, record.position, record.rotation, parent);
        EditorObject* marker = placed.GetComponent<EditorObject>();
        if (!marker) marker = &placed.AddComponent<EditorObject>();  // so the next save keeps it
        // Overwrites any data the template's own marker carried, so the marker agrees with the
        // file.
        marker->data = record;
        if (entry.isStatic) {
            staticList.emplace_back(&placed);
            anyStatic = true;
        }
    }
    // Runs once, after the whole layout is placed, and is skipped if this load brought no static
    // object.
    if (anyStatic) StartStaticBatching();
}

engine::GameObject* LevelCreator::Place(PrefabType type, const engine::Vector3& position,
                                        const engine::Quaternion& rotation) {
    auto it = prefabTypeDic.find(type);
    if (it == prefabTypeDic.end()) {
        Report(std::string("No template for a ") + PrefabTypeName(type), true);
        return nullptr;
    }
    engine::GameObject& placed = engine::Instantiate(it->second.prefab, position, rotation);
    // Place reuses the template's marker or adds one, since SaveLevel and DestroyAll find objects
    // only through it.
    EditorObject* marker = placed.GetComponent<EditorObject>();
    if (!marker) marker = &placed.AddComponent<EditorObject>();
    marker->data.prefabType = type;
    marker->data.position = position;
    marker->data.rotation = rotation;
    return &placed;
}

void LevelCreator::LevelCreateSave() {
    if (!fileNameInput) return;
    const std::string& typed = fileNameInput->GetText();
    // An empty field is ignored without a message, while one holding only blanks goes on and gets
    // CheckName's report.
    if (typed.empty()) return;
    SaveLevel(Trim(typed));
}

void LevelCreator::LevelCreateLoad() {
    if (!fileNameInput) return;
    const std::string& typed = fileNameInput->GetText();
    if (typed.empty()) return;
    LoadFromFile(Trim(typed));
}

void LevelCreator::DestroyAll() {
    int count = 0;
    for (EditorObject* object : engine::FindObjectsOfType<EditorObject>()) {
        engine::Destroy(object->gameObject());
        ++count;
    }
    // The list refers to objects that were just destroyed, so it must not outlive them.
    staticList.clear();
    Report("Removed " + std::to_string(count) + (count == 1 ? " object" : " objects"), false);
}
