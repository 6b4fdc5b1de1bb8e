#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/shop_manager.h"
#include "tests/frame/frame_fixture.h"

// Level 1's course as the level file has it.
inline nlohmann::json LevelOneCourse() {
    return nlohmann::json::parse(std::ifstream(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/1.json"));
}

// The game launched on level 1's main screen, from which the shop is opened
// as a player opens it: through the level's shop button.
struct ShopLaunch {
    explicit ShopLaunch(services::AdMediationSettings ads = testing_support::GameLaunch::FastAds())
        : launch(
              [](engine::World& w) {
                  RegisterPlainLevels(w, {"1", "2", "3", "4", "5"});
              },
              ads, 1, Systems()) {}

    // Headless, with the sprites the build made (the tiles' and the buttons' pictures).
    static GameSystemsOptions Systems() {
        GameSystemsOptions o;
        o.generatedAssets = std::string(ROPESLIDE_BINARY_DIR) + "/generated_assets";
        return o;
    }

    testing_support::GameLaunch launch;

    static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
    static engine::Button& ButtonOf(const char* name) {
        engine::GameObject* go = Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<engine::Button>();
    }
    static bool Interactable(const char* name) { return ButtonOf(name).IsInteractable(); }
    static ShopManager* Shop() { return engine::FindObjectOfType<ShopManager>(); }

    // A finger's tap in the middle of the named element, as the event system
    // sees it (the front-most element there takes it).
    void Tap(const char* name) {
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vector2 at = go->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        engine::InputSystem::Get()->PushPointer({engine::PointerEvent::Kind::Down, at, 0});
        launch.h.Frames(1);
        engine::InputSystem::Get()->PushPointer({engine::PointerEvent::Kind::Up, at, 0});
        launch.h.Frames(1);
    }
    // A tap, then until `done` holds or the time is up.
    template <typename Done>
    bool Tap(const char* name, Done done, double seconds = 10) {
        Tap(name);
        return launch.h.Until(done, static_cast<int>(seconds * 60));
    }

    static bool ShopOpen() { return Shop() && !Shop()->showcasers.empty(); }
    // Until the level is on screen (its shop button faded in), then through that button into the shop.
    bool OpenShop() {
        if (!launch.h.Until([] { return Find("SmallShopButton") || Find("BigShopButton"); }, 600))
            return false;
        launch.h.Seconds(0.4);
        return Tap(Find("SmallShopButton") ? "SmallShopButton" : "BigShopButton", ShopOpen);
    }

    static int Diamonds() { return engine::PlayerPrefs::GetInt("diamonds"); }
    static std::string Bought() { return engine::PlayerPrefs::GetString("allSkin"); }
    static std::string PriceText() { return Shop()->buyWithDiamondsText->GetText(); }
};
