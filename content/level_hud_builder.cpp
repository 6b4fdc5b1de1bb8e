/*
 * Builds the level's screen and its boost banner in code, and connects the objects to the
 * components that run them. The counter, shop button and boost prompt share one canvas, while the
 * banner stands in the world. The builders fill the components' public fields with pointers to the
 * objects made here, and the parts shown on demand start inactive, so showing them is left to
 * those components. Children on the canvas are added in drawing order, and the banner needs the
 * camera to be in the scene already.
 */
#include "content/level_hud_builder.h"

#include "content/templates/shop_templates.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "frame/interval_timer.h"
#include "meta/boost_celebration.h"
#include "meta/boost_manager.h"
#include "meta/diamond_saver.h"
#include "meta/open_shop_panel_manager.h"

using engine::Color;
using namespace ui_builder;

namespace {

// Colours are red, green, blue and alpha from 0 to 1; the alpha of 0.7 here leaves the level
// faintly visible behind the boost prompt.
constexpr Color DIM{0.03f, 0.04f, 0.1f, 0.7f};
constexpr Color SHOP_ORANGE{0.98f, 0.55f, 0.16f, 1};
constexpr Color GOLD{1.0f, 0.84f, 0.25f, 1};
constexpr Color LONGER_ROPE_COLOR{0.95f, 0.5f, 0.12f, 1};
constexpr Color MORE_PEOPLE_COLOR{0.2f, 0.52f, 1.0f, 1};

// Returns the first root object tagged as the main camera. A camera parented under another object
// is not found, and the caller must cope with null.
engine::GameObject* FindCamera(engine::Scene& scene) {
    for (engine::GameObject* go : scene.GetRootGameObjects()) {
        if (go->tag == "MainCamera") return go;
    }
    return nullptr;
}

// Top right: the balance, counting up as the level pays.
void BuildDiamondCounter(engine::Scene& scene, engine::Transform& screen) {
    engine::Text& text = AddDiamondCounter(screen, {-30, -40});
    // An existing wallet is reused, so a second one is not created beside it; a new object is made
    // only when the search finds none.
    DiamondSaver* wallet = engine::FindObjectOfType<DiamondSaver>(true);
    if (!wallet) wallet = &scene.CreateObject("DiamondSaver").AddComponent<DiamondSaver>();
    // Set for a found wallet as well as a new one, so that it writes to the counter just built.
    wallet->diamondCountTex = &text;
    wallet->countUpTime = 0.6f;
}

// Creates the shop manager and two alternative buttons that share one callback. Both start
// inactive and are handed over as whole objects, so the manager can choose which of them to show.
void BuildShopButton(engine::Scene& scene, engine::Transform& screen) {
    engine::GameObject& managerObject = scene.CreateObject("OpenShopPanelManager");
    auto& shop = managerObject.AddComponent<OpenShopPanelManager>();
    // The callback outlives this function, so it captures a Ref by value and tests it on each
    // press instead of holding the local reference.
    engine::Ref<OpenShopPanelManager> manager = &shop;
    auto open = [manager]() {
        if (manager) manager->OpenShopScene();
    };

    // Small: a round button at the left, out of the way of the level.
    auto& small = Element(screen, "SmallShopButton", {0, 1}, {36, -470}, {170, 170});
    AddCanvasGroup(small, 0);
    AddButton(small, "", SHOP_ORANGE, open, "circle");
    auto& smallIcon = Element(small.transform(), "Icon", {0.5f, 0.5f}, {0, 6}, {104, 104});
    // The icon lies on top of the button; with raycasts off it does not take the press meant for
    // the button below.
    AddImage(smallIcon, Color::White(), "shop_icon").raycastTarget = false;
    auto& smallLabel = Element(small.transform(), "Label", {0.5f, 0}, {0, -52}, {220, 56});
    auto& smallText = AddText(smallLabel, "Skins", 42);
    smallText.bestFit = true;  // longer in some languages
    smallText.minFontSize = 28;
    small.gameObject().SetActive(false);
    shop.smallShopButtonParent = &small.gameObject();

    // Big: a wide button low on the screen.
    auto& big = Element(screen, "BigShopButton", {0.5f, 0}, {0, 110}, {460, 140});
    AddCanvasGroup(big, 0);
    AddButton(big, "", SHOP_ORANGE, open);
    auto& bigIcon = Element(big.transform(), "Icon", {0, 0.5f}, {40, 4}, {100, 100});
    AddImage(bigIcon, Color::White(), "shop_icon").raycastTarget = false;
    auto& bigLabel = Element(big.transform(), "Label", {1, 0.5f}, {-50, 4}, {260, 100});
    auto& bigText = AddText(bigLabel, "Skins", 64);
    // The text may shrink from 64 down to 40 to fit its 260 by 100 box, which leaves room for
    // longer translations.
    bigText.bestFit = true;
    bigText.minFontSize = 40;
    big.gameObject().SetActive(false);
    shop.bigShopButtonParent = &big.gameObject();
}

// The manager sits on a root that stays active, and the visible prompt is a child that starts
// inactive. The manager can therefore run before its screen is shown.
void BuildBoostPrompt(engine::Transform& screen) {
    // The prompt's screen lies under the manager's object, which the level's
    // manager switches off once the choice is made.
    auto& root = Stretched(screen, "BoostManager");
    engine::GameObject& promptObject = root.gameObject();
    auto& prompt = promptObject.AddComponent<BoostManager>();
    promptObject.AddComponent<IntervalTimer>();
    prompt.boostOptionPrefab = templates::BoostCard();
    prompt.boostOptions = {
        {BoostManager::LONGER_ROPE, LONGER_ROPE_COLOR, Sprite("boost_longer_rope"), {}, 50},
        {BoostManager::MORE_PEOPLE, MORE_PEOPLE_COLOR, Sprite("boost_more_people"), {}, 50},
    };

    auto& full = Stretched(root.transform(), "BoostPanel");
    AddImage(full, DIM);  // over everything behind: the level waits for the choice
    prompt.fullPanel = &full.gameObject();
    auto& title = Element(full.transform(), "Title", {0.5f, 1}, {0, -400}, {1000, 120});
    AddText(title, "Choose a boost", 84, GOLD);

    // A centred frame with a content object of the same 960 by 780 size inside it. The manager is
    // given the content, not the frame, as its panel.
    auto& row = Element(full.transform(), "Cards", {0.5f, 0.5f}, {0, -120}, {960, 780});
    auto& cards = Element(row.transform(), "Content", {0, 1}, {0, 0}, {960, 780});
    AddStrip(row, cards, false, 60, 10);
    prompt.panel = &cards.transform();

    auto& failed = Element(full.transform(), "FailedToConnect", {0.5f, 0.5f}, {0, -580}, {1000, 80});
    AddText(failed, "No video right now, try again later", 44, Color(1, 0.55f, 0.5f, 1));
    failed.gameObject().SetActive(false);
    prompt.failedToConnect = &failed.gameObject();

    auto& noThanks = Element(full.transform(), "NoThanks", {0.5f, 0}, {0, 200}, {420, 110});
    // The manager gets two handles on this button: the canvas group for its fading and, below, the
    // object itself for switching it on and off.
    prompt.btnCanvasGroup = &AddCanvasGroup(noThanks, 0);
    engine::Ref<BoostManager> manager = &prompt;
    // The button's own graphic is fully transparent, so the player sees only the label stretched
    // across it, while the whole 420 by 110 area is there to press.
    AddButton(
        noThanks, "", Color::Clear(),
        [manager]() {
            if (manager) manager->ContinueGame();
        },
        "");
    auto& noThanksLabel = Stretched(noThanks.transform(), "Label");
    AddText(noThanksLabel, "No thanks", 54, Color(1, 1, 1, 0.85f));
    noThanks.gameObject().SetActive(false);
    prompt.noThanksButton = &noThanks.gameObject();
    // The failure line and the no-thanks button are also inactive in their own right. Activating
    // this panel alone therefore brings up the title and cards, and those two need switching on
    // separately.
    full.gameObject().SetActive(false);
}

// The banner in the world, in front of the level's camera: the boost's name and a burst of confetti.
void BuildBoostBanner(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("BoostCelebration");
    auto& celebration = root.AddComponent<BoostCelebration>();
    celebration.intervalTimer = &root.AddComponent<IntervalTimer>();
    // The camera is looked up once, here, so one created later is not picked up. Without a camera
    // the anchor is null, and the text is left without a parent.
    engine::GameObject* camera = FindCamera(scene);
    engine::Transform* anchor = camera ? &camera->transform() : nullptr;

    engine::GameObject& text = scene.CreateObject("BoostText", anchor);
    // Relative to the camera when there is one: 6 units up and 30 ahead, so the banner follows the
    // view.
    text.transform().SetLocalPosition({0, 6, 30});
    auto& label = text.AddComponent<engine::TextMesh>();
    label.characterSize = 2.6f;
    label.fontSize = 64;
    label.color = GOLD;
    text.SetActive(false);
    celebration.textGameObject = &text;

    celebration.confettiParent = anchor;
    // The prefab is a name with a function that fills in an object. Its root parameter is the
    // confetti object and hides the outer root, which is the BoostCelebration object.
    celebration.confettiPrefab = {"BoostConfetti", [](engine::GameObject& root) {
                                      root.transform().SetLocalPosition({0, -4, 30});
                                      auto& burst = root.AddComponent<engine::ParticleSystem>();
                                      // Nothing bursts when the object appears; the system has to
                                      // be told to play.
                                      burst.playOnAwake = false;
                                      burst.looping = false;
                                      burst.duration = 0.25f;
                                      // At 320 particles a second for 0.25 seconds a burst gives
                                      // about 80, just under the cap of 90. Raising the rate or
                                      // the duration alone would soon run into that cap.
                                      burst.rateOverTime = 320;
                                      burst.maxParticles = 90;
                                      burst.startLifetime = 1.8f;
                                      burst.startSpeed = 14;
                                      burst.startSpeedMax = 22;
                                      burst.startSize = 0.45f;
                                      burst.coneAngle = 40;
                                      burst.gravityModifier = 1.6f;
                                      burst.startColor = engine::MinMaxGradient(Color(1, 0.3f, 0.4f, 1),
                                                                                Color(0.3f, 0.8f, 1, 1));
                                  }};
}

}  // namespace

// Later children of the canvas draw over earlier ones, so moving the prompt after the counter and
// shop button would put its dimming layer over them.
void BuildLevelHud(engine::Scene& scene) {
    engine::Canvas& canvas = CreateCanvas(scene, "LevelCanvas", 1);
    engine::Transform& screen = canvas.transform();
    BuildBoostPrompt(screen);
    // Over the prompt: the balance a boost is paid from, and the shop, open to
    // a player who has not chosen yet.
    BuildDiamondCounter(scene, screen);
    BuildShopButton(scene, screen);
    BuildBoostBanner(scene);
}
