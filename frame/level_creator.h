#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "frame/base_map_manager.h"
#include "frame/level_editor.h"
#include "frame/prefab_type_prefab.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

// The development level editor: saves the layout of the scene's marked
// objects (EditorObject) as a level file and rebuilds a layout from one by
// placing the kinds' templates. Files live in the levels folder of the data
// folder, named by the designer with letters, digits, '-' and '_' only.
class LevelCreator : public BaseMapManager {
public:
    static engine::Ref<LevelCreator> Instance;

    // Folder, inside the data folder, that level files are written to and read from.
    static constexpr const char* SAVEPATH = "levels";
    static constexpr const char* LOADPATH = "levels";
    // A level file larger than this is refused unread.
    static constexpr size_t MAX_FILE_BYTES = 8u << 20;

    bool createLevel = false;  // editing mode: the panel shows and the P key pauses
    std::vector<PrefabTypePrefab> prefabTypes;
    engine::Ref<engine::GameObject> LevelCreatePanel;
    engine::Ref<engine::InputField> fileNameInput;
    // Where the designer reads what the last save or load did (optional).
    engine::Ref<engine::Text> statusText;

    void Init() override;

    bool SaveLevel(const std::string& fileName);
    // Writes the file through a temporary one, so a failed write keeps the old file.
    bool SaveToFile(const LevelEditor& level, const std::string& filePath);
    // The file named after the level number.
    bool LoadLevel(int n) override;
    // Places the named file's objects; a file that is missing, unreadable, malformed
    // or names a kind without a template places nothing and returns false.
    bool LoadFromFile(const std::string& fileName);
    void InstantiateLevel(const LevelEditor& level);

    // Panel buttons.
    void LevelCreateSave();
    void LevelCreateLoad();
    void DestroyAll();

    // Places a new object of a kind, free of the static batch so it can be moved.
    engine::GameObject* Place(PrefabType type, const engine::Vector3& position,
                              const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0));

    bool IsPaused() const { return pause; }
    // Letters, digits, '-' and '_', 1 to 64 of them.
    static bool IsPlainFileName(std::string_view name);
    // The full path of a named level file ("" when the data folder is not set).
    static std::string LevelFilePath(const std::string& fileName);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetPause(bool paused);
    void Report(const std::string& message, bool error);
    bool CheckName(const std::string& fileName, const char* action);

    bool pause = false;
    std::map<PrefabType, PrefabTypePrefab> prefabTypeDic;
};
