#pragma once

#include "engine/core/ref.h"
#include "publisher/base_manager.h"

namespace engine {
class GameObject;
}

// Covers the screen with a blocking canvas while the publisher's service
// cannot be reached. With no service address configured the game counts as
// online. The service is asked in the background now and then (more often
// while it is away); the screen follows the last answer at the end of each
// frame that no full-screen ad covers, and the connection is not asked about
// while one does.
class NoInternetManager : public BaseManager {
public:
    // Authored: the blocking screen, and when the service is asked, in real
    // seconds: first after the start, then while it answers, then while it is away.
    engine::Ref<engine::GameObject> canvas;
    float firstCheckDelay = 3;
    float checkIntervalOnline = 30;
    float checkIntervalOffline = 2;

    // Shows the screen when the last answer said unreachable, hides it otherwise.
    void CheckInternet();
    bool IsInternetReachable() const;
    bool IsShown() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool FullscreenAdVisible() const;
    void Ask();

    bool reachable = true;  // until the first answer: no screen flashes up at start
    bool asking = false;
    double nextCheck = -1;  // real time of the next question; -1 until the first frame
};
