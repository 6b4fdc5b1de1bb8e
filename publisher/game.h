#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "publisher/qv_behaviour.h"

class AMenu;
class Map;

// The template's state machine (home, playing, lose, win): switches the
// template menus and reports game starts and ends to the SDK hub.
class Game : public QVBehaviour {
public:
    enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

    // Authored: the four template menus. map is the current map's root.
    engine::Ref<AMenu> menuHome, menuGame, menuLose, menuWin;
    engine::Ref<Map> map;

    engine::Event<States> onStateChange;

    States state() const { return _state; }
    void SetState(States value);
    void Win();
    void Lose();
    void Reset();

    void Awake() override;
    void Start() override;

private:
    void HideAllMenus();
    static void Display(const engine::Ref<AMenu>& menu);

    States _state = States::None;
};
