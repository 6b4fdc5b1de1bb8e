/*
 * Builds the screens and managers that stay alive while levels come and go, and registers the
 * game's scenes. Almost everything hangs under one GameController root that is kept across scene
 * changes. Buttons call the scene manager or the controller, and most panels are built hidden and
 * listed in a table from which UIAnimation shows them. The order of creation matters twice: it
 * sets the order in which components wake, and which screen elements lie on top.
 */
#include "content/main_scene.h"

#include "content/item_type_file.h"
#include "content/level_scene.h"
#include "content/publisher/sdk_hub_builder.h"
#include "content/shop_scene.h"
#include "content/templates/person_template.h"
#include "content/ui_builder.h"
#include "crowd/object_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/game_controller.h"
#include "frame/interval_timer.h"
#include "frame/level_progress_bar.h"
#include "frame/my_scene_manager.h"
#include "frame/pop_in_animation.h"
#include "frame/ui_animation.h"
#include "meta/next_level_prediction_manager.h"
#include "meta/vibrations_change_ui.h"
#include "publisher/background_music.h"
#include "publisher/i18n_element.h"
#include "publisher/setting_manager.h"

using engine::Color;
using engine::Vector2;
using namespace ui_builder;
using namespace ui_builder::palette;

namespace {

// The level's title and the strip's numbers stand over the sky, where white
// clouds drift behind them: a dark, dense shadow keeps white text legible there.
engine::Text& OverSky(engine::Text& text) {
    text.shadowColor = engine::Color{0.02f, 0.04f, 0.14f, 0.85f};
    text.shadowOffset = {3, -4};
    return text;
}

// A hidden panel that grows in when shown.
engine::RectTransform& HiddenPanel(engine::Transform& parent, const char* name, Vector2 size) {
    auto& rect = Element(parent, name, {0.5f, 0.5f}, {0, 60}, size);
    // Sliced drawing keeps the sprite's borders undistorted, so one picture serves panels from 700
    // by 200 to 900 by 700.
    AddImage(rect, PANEL, "panel").type = engine::Image::Type::Sliced;
    // Hidden in two ways: the zero scale is where the grow-in starts, and being inactive keeps the
    // panel out of drawing and input.
    rect.transform().SetLocalScale({0, 0, 0});
    rect.gameObject().SetActive(false);
    return rect;
}

// Stacks a filled image over a frame of the same size, adds the labels below them and gives all
// the parts to the LevelProgressBar on the strip.
LevelProgressBar& BuildProgressBar(engine::Transform& parent) {
    auto& strip = Element(parent, "LevelProgressBar", {0.5f, 1}, {0, -260}, {820, 70});
    auto& bar = strip.gameObject().AddComponent<LevelProgressBar>();
    auto& back = Stretched(strip.transform(), "Unfilled");
    bar.unfilled = &AddImage(back, Color(1, 1, 1, 0.25f), "progress_frame");
    auto& fill = Stretched(strip.transform(), "Progress");
    auto& fillImage = AddImage(fill, GREEN, "progress_fill");
    // A filled image uncovers its sprite by a fraction from 0 to 1 instead of being stretched; the
    // bar starts empty.
    fillImage.type = engine::Image::Type::Filled;
    fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage.SetFillAmount(0);
    bar.progress = &fillImage;
    // The old and new sprites are the same pictures, so switching between the sets changes nothing
    // on screen.
    bar.oldProgressSprite = Sprite("progress_fill");
    bar.newProgressSprite = Sprite("progress_fill");
    bar.oldUnfilledSprite = Sprite("progress_frame");
    bar.newUnfilledSprite = Sprite("progress_frame");
    // Labels at the ten places of the block, but for places 5 and 10.
    static constexpr int PLACES[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (int place : PLACES) {
        // The strip is 820 wide, which gives ten places of 82 each, measured from its centre.
        // Place 1 is centred at -410 + 82 - 41 = -369 and place 10 at 369.
        float x = -410 + 82.0f * place - 41;
        auto& label =
            Element(strip.transform(), "Level" + std::to_string(place), {0.5f, 0.5f}, {x, -70}, {80, 50});
        // The list has no entries for places 5 and 10, so an index is not simply the place minus
        // one: index 3 is place 4, but index 4 is place 6.
        bar.levelNumbers.emplace_back(&OverSky(AddPlainText(label, std::to_string(place), 34)));
    }
    // Places 5 and 10 are the block's diamond level and its boss level: they show what waits there.
    const struct {
        int place;
        const char* sprite;
    } ICONS[] = {{5, "diamond"}, {10, "boss"}};
    for (const auto& icon : ICONS) {
        // The same spacing as the numbers, so the icons fall into the gaps: place 5 at -41 and
        // place 10 at 369.
        const float x = -410 + 82.0f * icon.place - 41;
        auto& rect = Element(strip.transform(), std::string("Level") + std::to_string(icon.place) + "Icon",
                             {0.5f, 0.5f}, {x, -70}, {58, 58});
        AddImage(rect, Color::White(), icon.sprite).raycastTarget = false;
    }
    auto& level3 = Element(strip.transform(), "Level3Text", {0.5f, 0.5f}, {0, -125}, {400, 50});
    AddText(level3, "Progress", 34, GOLD);
    bar.level3Text = &level3.gameObject();
    return bar;
}

// Top left: the game's own haptics switch.
void BuildVibrationToggle(engine::Transform& screen) {
    auto& rect = Element(screen, "VibrationButton", {0, 1}, {30, -40}, {120, 120});
    auto& toggle = rect.gameObject().AddComponent<VibrationsChangeUI>();
    // The button holds a Ref and checks it on each press, so a press after the component is gone
    // does nothing.
    engine::Ref<VibrationsChangeUI> handle = &toggle;
    AddButton(
        rect, "", Color(0.06f, 0.08f, 0.18f, 0.45f),
        [handle]() {
            if (handle) handle->Toggle();
        },
        "circle");
    auto& icon = Element(rect.transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {88, 88});
    // The image starts with the off picture; the component receives the image and both sprites so
    // that it can swap them.
    toggle.image = &AddImage(icon, Color::White(), "vibration_off");
    toggle.image->raycastTarget = false;
    toggle.onSprite = Sprite("vibration_on");
    toggle.offSprite = Sprite("vibration_off");
}

// The win panel's next-unlock picture: how much of it the levels have filled.
NextLevelPredictionManager& BuildPrediction(engine::GameObject& root, engine::RectTransform& panel,
                                            MySceneManager& levels) {
    // The manager's object hangs under the persistent root and not under the panel, so it stays
    // active while the panel is hidden.
    engine::GameObject& object = engine::CreateGameObject("NextLevelPredictionManager", &root.transform());
    auto& prediction = object.AddComponent<NextLevelPredictionManager>();
    const PredicitonObject crown{Sprite("unlock_crown"), Sprite("unlock_crown_silhouette"), 5};
    const PredicitonObject trophy{Sprite("unlock_trophy"), Sprite("unlock_trophy_silhouette"), 10};
    const PredicitonObject gift{Sprite("unlock_gift"), Sprite("unlock_gift_silhouette"), 15};
    // Takes its argument by value, so the shared crown, trophy and gift keep their own intervals
    // of 5, 10 and 15.
    auto with = [](PredicitonObject p, int interval) {
        p.interval = interval;
        return p;
    };
    // One picture per run of levels, over the numbered levels of each order.
    prediction.predictionObjects = {crown, trophy, gift};
    prediction.newLevelOrderpredictionObjects = {crown, with(trophy, 5), with(gift, 10)};
    prediction.otherLevelOrderpredictionObjects = {with(crown, 10), trophy, with(gift, 10)};

    // The title is found by name, so the panel must already have a child called "Title". If it is
    // missing or renamed, levelComplete is simply left unset.
    if (engine::Transform* title = panel.transform().Find("Title"))
        prediction.levelComplete = title->gameObject().GetComponent<engine::RectTransform>();
    auto& silhouette = Element(panel.transform(), "Silhouette", {0.5f, 0.5f}, {0, 30}, {250, 250});
    prediction.silhouetteImage = &AddImage(silhouette, Color::White());
    // Same place and size as the silhouette but added after it, so the coloured picture covers the
    // dark one as its fill amount grows.
    auto& fill = Element(panel.transform(), "Fill", {0.5f, 0.5f}, {0, 30}, {250, 250});
    engine::Image& fillImage = AddImage(fill, Color::White());
    fillImage.type = engine::Image::Type::Filled;
    fillImage.fillMethod = engine::Image::FillMethod::Vertical;
    fillImage.fillOrigin = 0;
    prediction.fillImage = &fillImage;
    auto& percentage = Element(panel.transform(), "Percentage", {0.5f, 0.5f}, {0, -150}, {400, 70});
    prediction.percentageText = &AddPlainText(percentage, "0 %", 64, GOLD);

    auto& next = Element(panel.transform(), "NextButton", {0.5f, 0}, {0, 30}, {440, 120});
    // Capturing by reference works because the scene manager and this button both live under the
    // persistent root.
    AddButton(next, "Next", GREEN, [&levels]() { levels.NextScene(); });
    // Starts at zero size for the pop-in to grow from. Unlike the plain win panel's next button,
    // this one stays active.
    next.transform().SetLocalScale({0, 0, 0});
    prediction.nextButtonAnimator = &next.gameObject().AddComponent<PopInAnimation>();
    return prediction;
}

// Top left, beside the game's haptics switch: the SDK's settings panel.
void BuildSettingsButton(engine::Transform& screen) {
    // The haptics button starts at 30 and is 120 wide, so an offset of 170 leaves a gap of 20
    // between the two.
    auto& rect = Element(screen, "SettingsButton", {0, 1}, {170, -40}, {120, 120});
    auto& opener = rect.gameObject().AddComponent<GDPRSettingsQVT>();
    engine::Ref<GDPRSettingsQVT> handle = &opener;
    AddButton(
        rect, "", Color(0.06f, 0.08f, 0.18f, 0.45f),
        [handle]() {
            if (handle) handle->OpenSettings();
        },
        "circle");
    auto& icon = Element(rect.transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {92, 92});
    AddImage(icon, Color::White(), "icon_settings").raycastTarget = false;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    // Components wake in the order they are added: the hub and the singletons
    // the controller calls at start-up come first, the controller last.
    BuildSdkHub(scene);

    // The persistent root: level order, timers, pool, screens, then the controller.
    engine::GameObject& root = scene.CreateObject("GameController");
    auto& levels = root.AddComponent<MySceneManager>();
    levels.oldMaxNumberLevels = 40;
    levels.tutorialLevels = {1, 2, 3, 4};
    levels.LoadFromMap = false;

    // This timer sits on its own child object and is handed over by pointer, which keeps it apart
    // from the IntervalTimer added to the root below.
    engine::GameObject& levelTimerObject = scene.CreateObject("LevelOrderTimer", &root.transform());
    levels.intervalTimer = &levelTimerObject.AddComponent<IntervalTimer>();

    engine::GameObject& poolObject = scene.CreateObject("ObjectManager", &root.transform());
    auto& pool = poolObject.AddComponent<ObjectManager>();
    pool.personPrefab = templates::Person();

    // Screens.
    auto& canvas = CreateCanvas(scene, "Canvas");
    // Under the root, the canvas and every screen on it are kept when the scene changes.
    canvas.gameObject().transform().SetParent(&root.transform(), false);
    engine::Transform& screen = canvas.transform();
    auto& ui = root.AddComponent<UIAnimation>();
    root.AddComponent<IntervalTimer>();
    auto& music = root.AddComponent<BackgroundMusic>();
    music.song = "music_main";
    music.volume = 0.6f;
    auto& controller = root.AddComponent<GameController>();
    controller.haveTransitions = false;
    // The controller's fields are filled after it is added, some of them only as the screens below
    // are built, so it must not rely on them while it is being added.
    controller.objectManager = &pool;
    controller.itemsPerTypeScriptableObjects = GameItemTypes();

    auto& levelText = Element(screen, "LevelText", {0.5f, 1}, {0, -140}, {700, 110});
    controller.levelText = &OverSky(AddText(levelText, "", 84));
    // The number is a placeholder: the text reads "Level 1" until it is set again.
    I18nElement::SetText(*controller.levelText, "Level {0}", {"1"});

    LevelProgressBar& bar = BuildProgressBar(screen);
    levels.progressBarOnMainPanel = &bar;

    // One object serves both the show and the hide entry in the table below; its canvas group is
    // what the fades act on.
    auto& hint = Element(screen, "FingerParent", {0.5f, 0}, {0, 420}, {900, 420});
    AddCanvasGroup(hint, 0);
    auto& hand = Element(hint.transform(), "Hand", {0.5f, 0.5f}, {0, -40}, {180, 180});
    AddImage(hand, Color::White(), "hint_hand").raycastTarget = false;
    auto& hintText = Element(hint.transform(), "HintText", {0.5f, 1}, {0, 0}, {900, 90});
    AddText(hintText, "Drag the rope to the pole", 52);
    hint.gameObject().SetActive(false);

    // An invisible button over the whole screen. The panels and the haptics and settings buttons
    // are added after it, so they lie on top and can still be pressed while it waits for a tap.
    auto& press = Stretched(screen, "PlayButtonPressDetector");
    auto& pressButton = AddButton(
        press, "", Color::Clear(), [&controller]() { controller.CallBeginGameAfterInterstitial(); }, "");
    (void)pressButton;
    auto& tapText = Element(press.transform(), "TapToPlay", {0.5f, 0}, {0, 260}, {800, 100});
    AddText(tapText, "Tap to play", 64, GOLD);
    // LevelRunner finds this object by its name to start a level, so renaming it would leave
    // headless runs waiting until they give up.
    press.gameObject().SetActive(false);
    controller.playButtonPressDetector = &press.gameObject();

    auto& win = HiddenPanel(screen, "WinPanel", {900, 700});
    auto& winTitle = Element(win.transform(), "Title", {0.5f, 1}, {0, -60}, {800, 120});
    AddText(winTitle, "You Win!", 96, GOLD);

    // The completion text and the next button are hidden separately from the panel and have their
    // own entries in the table, so they can appear after it.
    auto& complete = Element(win.transform(), "LevelComplete", {0.5f, 0.5f}, {0, 40}, {800, 200});
    AddCanvasGroup(complete, 0);
    levels.levelEndText = &AddText(complete, "", 64);
    I18nElement::SetText(*levels.levelEndText, "Level {0} Complete", {"1"});
    complete.gameObject().SetActive(false);

    auto& next = Element(win.transform(), "NextButton", {0.5f, 0}, {0, 70}, {520, 150});
    AddButton(next, "Next", GREEN, [&levels]() { levels.NextScene(); });
    next.transform().SetLocalScale({0, 0, 0});
    next.gameObject().SetActive(false);
    levels.nextBtn = &next.transform();

    auto& prediction = HiddenPanel(screen, "PredictionWinPanel", {900, 700});
    // The title has to be in place before BuildPrediction runs, because that looks it up.
    auto& predictionTitle = Element(prediction.transform(), "Title", {0.5f, 1}, {0, -60}, {800, 120});
    AddText(predictionTitle, "You Win!", 96, GOLD);

    controller.nextLevelPredictionManager = &BuildPrediction(root, prediction, levels);

    auto& lose = HiddenPanel(screen, "LosePanel", {900, 600});
    auto& loseTitle = Element(lose.transform(), "Title", {0.5f, 1}, {0, -60}, {800, 120});
    AddText(loseTitle, "Level Failed", 90, ORANGE);
    auto& retry = Element(lose.transform(), "RetryButton", {0.5f, 0}, {0, 70}, {520, 150});
    AddButton(retry, "Retry", ORANGE, [&levels]() { levels.RestartGame(); });

    auto& skip = HiddenPanel(screen, "SkipLevelPanel", {700, 200});
    // HiddenPanel centres its panels; this moves the panel to the bottom edge, 160 up. The panel
    // itself then becomes the button.
    skip.SetAnchorPoint({0.5f, 0}, {0, 160}, {700, 200});
    AddButton(skip, "Skip Level (ad)", GREEN, [&levels]() { levels.SkipLevel(); });

    BuildVibrationToggle(screen);
    BuildSettingsButton(screen);

    // Added last, so it covers the other elements of this canvas. Raycasts are off, so presses
    // pass through it to the buttons beneath.
    auto& transition = Stretched(screen, "Transition");
    AddImage(transition, Color(0.05f, 0.06f, 0.12f, 1)).raycastTarget = false;
    controller.transition = &AddCanvasGroup(transition, 1);

    // Each entry ties a UI type to an object and an animation, and the object must start in a
    // matching state. The scaled ones above start at zero scale, and the faded ones carry a canvas
    // group. A new entry needs the same preparation.
    ui.uiSets = {
        {UIType::Win, &win, AnimType::ScaleOut, {}},
        {UIType::Loose, &lose, AnimType::ScaleOut, {}},
        {UIType::FingerParent, &hint, AnimType::FadeIn, {}},
        {UIType::FingerParentHide, &hint, AnimType::FadeOut, {}},
        {UIType::ShowNextButton, &next, AnimType::ScaleOut, {}},
        {UIType::SkipLevelShow, &skip, AnimType::ScaleOut, {}},
        {UIType::ShowLevelComplete, &complete, AnimType::FadeIn, {}},
        {UIType::ShowPredictionWinPanel, &prediction, AnimType::ScaleOut, {}},
    };

    // Keeps the root with its children when a level scene loads, which also keeps valid the
    // references that the button callbacks captured.
    engine::DontDestroyOnLoad(root);
}

// Level scenes take their names from their files, so a level file called Main or Shop would clash
// with a name registered here.
void RegisterGameScenes(engine::World& world) {
    world.RegisterScene("Main", 0, BuildMainScene);
    world.RegisterScene("Shop", 1, BuildShopScene);
    RegisterLevelScenes(world);
}
