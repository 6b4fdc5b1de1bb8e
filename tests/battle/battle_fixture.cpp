/*
 * Sets up a battle level by hand and drives it through the battle's own singletons. The
 * constructor clears stored values and config, then makes the landing spot, the managers, the army
 * and the enemy roster. A test adds its enemies and tower next, calls Start to let the level
 * initialise and land people, and calls Fight to end the rope phase. RecordingGameManager counts
 * the outcome before passing it on. Config and stored values a test needs must be set after the
 * fixture is built, or the constructor wipes them.
 */
#include "tests/battle/battle_fixture.h"

#include "battle/battle_manager.h"
#include "battle/boss_controller.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_management.h"
#include "battle/excess_manager.h"
#include "battle/landed_people.h"
#include "battle/landing_manager.h"
#include "battle/tower.h"
#include "battle/tower_part.h"
#include "battle/tressure_chest.h"
#include "content/templates/battle_templates.h"
#include "crowd/path_manager.h"
#include "crowd/person_controller.h"
#include "crowd/person_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/spline/spline.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "frame/scene_information.h"
#include "meta/diamond_saver.h"

void RecordingGameManager::GameWin(float s) {
    // A result that comes after the level is over is dropped before it is counted, so wins and
    // losses tell how many results were accepted, not how many were reported.
    if (IsGameOver()) return;
    ++wins;
    score = s;
    BaseGameManager::GameWin(s);
}

void RecordingGameManager::GameLost(float s) {
    if (IsGameOver()) return;
    ++losses;
    score = s;
    BaseGameManager::GameLost(s);
}

BattleFixture::BattleFixture() {
    // The store is detached before the delete; the other way round the delete would go to whatever
    // store had been set earlier.
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    GameConfig::ResetDefaults();
    h.world.AddSystem<engine::PhysicsWorld>();

    engine::GameObject& land = engine::CreateGameObject("LandPosition");
    land.tag = "LandPosition";
    land.transform().SetPosition(LAND);
    PathManager::Init();

    engine::GameObject& gm = engine::CreateGameObject("GameManager");
    gm.AddComponent<GameManager>();
    manager = &gm.AddComponent<RecordingGameManager>();
    counter = &gm.AddComponent<PersonCounter>();

    engine::GameObject& counterText = engine::CreateGameObject("DiamondCounter");
    engine::GameObject& walletObject = engine::CreateGameObject("DiamondSaver");
    wallet = &walletObject.AddComponent<DiamondSaver>();
    wallet->diamondCountTex = &counterText.AddComponent<engine::Text>();

    engine::GameObject& army = engine::CreateGameObject("LandedArmy");
    auto& landed = army.AddComponent<LandedPeople>();
    engine::GameObject& playerBubble = engine::Instantiate(templates::CountBubble(true));
    playerBubble.SetActive(false);
    landed.playerBubble = &playerBubble;
    army.AddComponent<ExcessManager>();
    army.AddComponent<LandingManager>();

    engine::GameObject& director = engine::CreateGameObject("BattleManager");
    battle = &director.AddComponent<BattleManager>();
    engine::GameObject& rosterObject = engine::CreateGameObject("EnemyManager", &director.transform());
    rosterObject.tag = "EnemyManager";
    roster = &rosterObject.AddComponent<EnemyManagement>();
    engine::GameObject& bubble = engine::Instantiate(templates::CountBubble(false));
    roster->enemyBubble = &bubble;
}

BattleFixture::~BattleFixture() {
    // PathManager is used through static calls, so Init in the constructor needs this counterpart.
    // It runs while the world still exists, because members are destroyed after the destructor's
    // body.
    PathManager::Clear();
}

LandedPeople& BattleFixture::Landed() const {
    return *LandedPeople::Instance;
}

EnemyController& BattleFixture::AddMinion(int health) {
    engine::GameObject& e = engine::Instantiate(templates::Enemy(health));
    e.transform().SetPosition({5, 0, 0});
    enemies.push_back(&e);
    // Listed by the level and tagged as well: the roster must count it once.
    roster->enemies.emplace_back(&e);
    return *e.GetComponent<EnemyController>();
}

// The boss is not entered in roster->enemies as a minion is, so the roster has to find it by
// itself.
BossController& BattleFixture::AddBoss(int health, engine::Vector3 at) {
    engine::GameObject& e = engine::Instantiate(templates::Boss(health));
    e.transform().SetPosition(at);
    enemies.push_back(&e);
    return *e.GetComponent<BossController>();
}

Tower& BattleFixture::AddTower(int floors, int floorHealth) {
    engine::GameObject& root = engine::CreateGameObject("Tower");
    root.tag = "Tower";
    root.transform().SetPosition({0, 0, 30});
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {6, 4, 6};
    engine::GameObject& pathObject = engine::CreateGameObject("TowerPath", &root.transform());
    auto& spline = pathObject.AddComponent<engine::Spline>();
    // The path is two units high per part, so a door's share of it falls on its own floor: with 10
    // floors the height is 22, and part 3, at 3/11 of the path, is at y 6, its local height.
    const float height = 2.0f * static_cast<float>(floors + 1);
    spline.SetPoints({{0, 0, 0}, {0, height / 2, 0}, {0, height, 0}});
    tower = &root.AddComponent<Tower>();
    tower->totalLevels = floors;
    tower->splineComputer = &spline;
    // There is one part more than floors: with 10 floors, parts 0 to 9 get an entry in healthList
    // and part 10, the top, gets none.
    for (int i = 0; i <= floors; ++i) {
        engine::GameObject& f = engine::Instantiate(templates::TowerFloor(), &root.transform());
        f.transform().SetLocalPosition({0, 2.0f * static_cast<float>(i), 0});
        auto* part = f.GetComponent<TowerPart>();
        part->doorPercentage = static_cast<float>(i) / static_cast<float>(floors + 1);
        tower->towerParts.emplace_back(part);
        if (i < floors) tower->healthList.push_back(floorHealth);
    }
    engine::GameObject& chest = engine::CreateGameObject("Chest", &tower->towerParts.back()->transform());
    tower->tressureChest = &chest.AddComponent<TressureChest>();
    return *tower;
}

Person& BattleFixture::MakePerson() {
    engine::GameObject& go = engine::CreateGameObject("Person");
    go.tag = GameConfig::PERSONTAG;
    go.AddComponent<engine::SphereCollider>().radius = 0.4f;
    auto& controller = go.AddComponent<PersonController>();
    // Each record has its own allocation, so the raw Person pointers that the army holds stay
    // valid when the people vector grows.
    auto p = std::make_unique<Person>();
    p->gameObject = &go;
    p->transform = &go.transform();
    p->meshTransform = &go.transform();
    p->controller = &controller;
    people.push_back(std::move(p));
    return *people.back();
}

void BattleFixture::Start(int count, int headCount) {
    // Without a game controller the level's manager initialises and starts the level by itself.
    h.Frames(1);
    // The grid is set up before the first landing, from the config as it stands now, so a test
    // changes the config before Start.
    LandingManager::Instance->Init();
    if (tower) tower->Init();
    for (int i = 0; i < count; ++i) {
        Person& p = MakePerson();
        p.controller->Init();
        Land(p);
    }
    counter->currentPeopleCount = count;
    // Bodies and head count may differ: Start(200, 350) leaves a gap of 150, which the fight fills
    // by reviving the dead.
    counter->targetPeopleCount = headCount > 0 ? headCount : count;
    h.Frames(2);
}

void BattleFixture::Land(Person& p) {
    p.transform->SetPosition(LandingManager::Instance->PersonLand(&p));
    LandingManager::Instance->UpdateBubbleWhenUnderMaxNumberOfPeople();
}

void BattleFixture::Fight() {
    GameManager::Instance->IsDone(true);
}
