#pragma once

#include "engine/core/event.h"
#include "publisher/a_data_manager.h"

// The template's save data: level, player name and character choice.
class DataManager : public ADataManager {
public:
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* PSEUDO = "PSEUDO";
    static constexpr const char* NUMCHARACTER = "NUMCHARACTER";
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr int MAX_LEVEL = 1000000;  // a stored level is kept within 1 to this

    DataManager() : ADataManager("", 1) {}

    // Raised when the application pauses or quits, so listeners save in time.
    engine::Event<> onSave;

    int GetLevel() const;
    int NextLevel();
    int PrevLevel();
    std::string GetPseudo() const;
    void SetPseudo(const std::string& pseudo);
    int GetNumCharacter() const;
    void SetNumCharacter(int num);
    void UnlockNumCharacter(int num);
    // Character 0 is always unlocked.
    bool IsUnlockNumCharacter(int num);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static std::string CharacterKey(int num);
};
