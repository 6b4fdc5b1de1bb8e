#pragma once

#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "publisher/qv_behaviour.h"

namespace engine {
class Button;
}

// A screen of the template game, switched by the template's state machine.
class AMenu : public QVBehaviour {
public:
    virtual void Display();
    virtual void Hide();

protected:
    // Runs then after an interstitial (no overlay, not forced), or at once
    // when there is no ads manager or no interstitial may show.
    static void AfterInterstitial(std::function<void()> then);
    // then on every click of button.
    void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> then);
};

// Play, or open the settings; while it is up it runs the no-internet check at
// the end of each frame that no full-screen ad covers.
class MenuHome : public AMenu {
public:
    engine::Ref<engine::Button> bPlay, bSetting;
    void Awake() override;
    void OnEnable() override;

private:
    engine::Coroutine CheckInternetEachFrame();
};

class MenuGame : public AMenu {
public:
    engine::Ref<engine::Button> bBack;
    void Awake() override;
};

class MenuLose : public AMenu {
public:
    engine::Ref<engine::Button> bRetry;
    void Awake() override;
};

class MenuWin : public AMenu {
public:
    engine::Ref<engine::Button> bNext;
    void Awake() override;
};
