#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Rope;
}  // namespace engine

// Turns the attached rope into the people's path: samples the particles from the start pole to
// the far end once, hands the list to PathManager and rewrites the same points every frame.
class RopePoints : public engine::Behaviour {
public:
    void Init(std::function<void()> ropeDoneCallBack);
    void StartSettingPoints();
    void StopSettingPoints() { settingPath = false; }

    const std::vector<engine::Vector3>& Path() const { return path; }
    int StartIndex() const { return startIndex; }
    bool IsSettingPath() const { return settingPath; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RewritePoints();

    engine::Rope* actor = nullptr;
    engine::GameObject* startPole = nullptr;
    std::vector<engine::Vector3> path;
    int startIndex = 0;
    bool settingPath = false;
    std::function<void()> callback;
    int interval = 1;
};
