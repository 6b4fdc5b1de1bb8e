/*
 * Builds the enemy roster, lays it out in rows, drives it each frame and settles win or loss. Init
 * comes first: it fills the lists, gives each controller callbacks that lead back to EnemyDeath,
 * CheckIfGameDone and UpdateEnemyBubble, and subscribes StartFighting to whenDone. StartFighting
 * sets isAwake, which lets Update move the enemies. Both outcomes set gameEnd, which stops Update
 * and blocks a second verdict. EnemyDeath prunes enemies and instancedEnemies but not
 * enemyControllers, so loops over the controllers must skip empty references.
 */
#include "battle/enemy_management.h"

#include <algorithm>
#include <string>

#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/landed_people.h"
#include "battle/pose_groups.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/text_mesh.h"
#include "engine/tween/transform_tweens.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "render/enemy_instancing_manager.h"

void EnemyManagement::Init(BattleManager* manager) {
    transform().SetParent(nullptr, true);
    zDistanceOffset = GameConfig::INFINITEPEOPLEWITHOUTFOG ? 2 : 1;
    useRiggedMesh = GameConfig::USERIGGEDMESH;
    instancingManager = EnemyInstancingManager::Instance;
    if (instancingManager) instancingManager->Init();

    // Init may run again; the flag keeps StartFighting from being added twice, and OnDisable
    // clears it when it unsubscribes.
    if (!subscribed) {
        GameManager::whenDone.Add(this, &EnemyManagement::StartFighting);
        subscribed = true;
    }
    if (enemyBubble) enemyText = enemyBubble->GetComponentInChildren<engine::TextMesh>(true);
    if (engine::GameObject* land = engine::GameObject::FindWithTag("LandPosition"))
        startPosition = land->transform().GetPosition();

    // An enemy both authored and tagged is one enemy.
    for (engine::GameObject* tagged : engine::GameObject::FindGameObjectsWithTag(ENEMY_TAG)) {
        const bool known =
            std::any_of(enemies.begin(), enemies.end(),
                        [tagged](const engine::Ref<engine::GameObject>& e) { return e.Get() == tagged; });
        if (!known) enemies.emplace_back(tagged);
    }
    // Empty references must go before the loop below, which dereferences every entry unchecked.
    std::erase_if(enemies, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    // Removes repeats and keeps the first occurrence: {A, B, A} becomes {A, B}. The inner loop
    // runs from the back so that an erase never shifts an entry it has yet to visit.
    for (size_t i = 0; i < enemies.size(); ++i) {
        for (size_t j = enemies.size() - 1; j > i; --j) {
            if (enemies[j] == enemies[i]) enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }

    enemyControllers.clear();
    instancedEnemies.clear();
    cpiTesting = GameConfig::CPITESTING;
    fullEnemyHealth = 0;
    // The iterator advances only when an enemy is kept; erase already returns the next one.
    for (auto it = enemies.begin(); it != enemies.end();) {
        engine::GameObject& e = **it;
        EnemyController* c = e.GetComponent<EnemyController>();
        if (!c) {
            engine::Log::Warning("Enemy " + e.name + " has no EnemyController; left out of the battle");
            it = enemies.erase(it);
            continue;
        }
        c->Init([this](Person* p) { EnemyDeath(p); }, [this] { Recheck(); }, [this] { UpdateEnemyBubble(); });
        enemyControllers.emplace_back(c);
        // The record lives inside the controller, and instancedEnemies stores its raw address. It
        // must leave that list no later than the controller goes away, which EnemyDeath sees to.
        c->pseudoPerson = Person{};
        c->pseudoPerson.gameObject = &e;
        c->pseudoPerson.transform = &e.transform();
        c->pseudoPerson.meshTransform = &e.transform();
        c->pseudoPerson.colorScaling = &c->colorScaling;
        // Bosses stay out of the instanced list; they keep their own model and are animated one by
        // one.
        if (!c->isBoss) instancedEnemies.push_back(&c->pseudoPerson);
        fullEnemyHealth += static_cast<float>(c->health);
        ++it;
    }

    // Without an idle group to draw them, the minions keep their own models switched on.
    const bool instanced = !useRiggedMesh && instancingManager && instancingManager->idleMinions;
    for (auto& c : enemyControllers) {
        if (useRiggedMesh) {
            c->EnableModelAnimations();
            c->SetAnimations(PersonAnimation::Idle);
        } else if (instanced && !c->isBoss && c->skin) {
            // Drawn by the pose group from now on; its own model would draw it twice.
            c->skin->SetEnabled(false);
        }
    }
    if (instanced) MovePoseGroup(instancedEnemies, nullptr, instancingManager->idleMinions);

    if (enemyText) enemyText->text = std::to_string(static_cast<int>(fullEnemyHealth));
    battleManager = manager;
    // The layout below starts from these two values, so they must be set first. The first column
    // mirrors the landing x: a landing point at x = 4 starts the rows at x = -4.
    Zdistance = startPosition.z;
    initialX = -startPosition.x;
    ArrangeAllMinions();
}

void EnemyManagement::OnDestroy() {
    // The groups may still refer to instancedEnemies, which dies with this component.
    if (EnemyInstancingManager* im = instancingManager.Get())
        DropPoseGroup(instancedEnemies, {im->idleMinions, im->runMinions, im->danceMinions});
}

void EnemyManagement::OnDisable() {
    GameManager::whenDone.Remove(this, &EnemyManagement::StartFighting);
    subscribed = false;
}

// Fills rows one unit apart and steps back in z when a row is full. With initialX 0 and
// MaxXdistance 10, a row takes x = 0 to 10, eleven minions; the twelfth would get 11, so it wraps
// to 0 in the next row. In the sides layout x falls instead, and a limit of -8 gives nine per row.
// Zdistance keeps its last value, so a caller must reset it before arranging again, as Init does.
void EnemyManagement::ArrangeAllMinions() {
    const bool sides = GameConfig::SETPLAYERPOSITIONSIDESORIGIN;
    float x = initialX;
    for (auto& c : enemyControllers) {
        // Bosses stay where the level put them and use up no slot.
        if (!c || c->isBoss) continue;
        if (sides ? x < MinXDistance : x > MaxXdistance) {
            x = initialX;
            Zdistance += static_cast<float>(zDistanceOffset);
        }
        engine::Tweens::Move(c->transform(), {x, startPosition.y, Zdistance}, landTime);
        x += sides ? -1.0f : 1.0f;
    }
}

void EnemyManagement::StartFighting() {
    isAwake = true;
    for (auto& c : enemyControllers) {
        if (!c) continue;
        c->fighting = true;
        // Instanced minions change pose as a group below; only enemies with a visible model of
        // their own are animated here.
        if (useRiggedMesh || c->isBoss) c->SetAnimations(PersonAnimation::Run);
    }
    if (!useRiggedMesh && instancingManager)
        MovePoseGroup(instancedEnemies, instancingManager->idleMinions, instancingManager->runMinions);
    // Settles a fight that is over before it begins: an empty roster wins at once, and an army
    // with nobody living loses at once.
    CheckIfGameDone();
}

void EnemyManagement::Update() {
    if (!isAwake || gameEnd) return;
    for (size_t i = 0; i < enemyControllers.size(); ++i) {
        // The controller of a destroyed enemy stays in the list as an empty reference and is
        // passed over here.
        if (EnemyController* c = enemyControllers[i].Get()) c->MoveToPlayer();
    }
}

// Counts by isDead and not by list size, since an enemy can be dead before EnemyDeath has taken it
// off the roster.
int EnemyManagement::StandingCount() const {
    int n = 0;
    for (const auto& e : enemies) {
        if (!e) continue;
        EnemyController* c = e->GetComponent<EnemyController>();
        n += (c && !c->isDead) ? 1 : 0;
    }
    return n;
}

engine::Transform* EnemyManagement::NearestEnemy(const engine::Vector3& from) const {
    engine::Transform* nearest = nullptr;
    float best = 0;
    for (const auto& e : enemies) {
        if (!e) continue;
        engine::Transform& t = e->transform();
        const engine::Vector3 d = t.GetPosition() - from;
        // Squared distances give the same order as true ones and save the root: offsets (3, 0, 4)
        // and (0, 0, 6) compare as 25 and 36.
        const float distance = glm::dot(d, d);
        if (!nearest || distance < best) {
            nearest = &t;
            best = distance;
        }
    }
    return nearest;
}

// Takes the enemy off both lists before destroying its object, because a minion's record is part
// of that object's controller. The bubble comes last so that its total leaves the fallen enemy
// out; that call may also declare the win.
void EnemyManagement::EnemyDeath(Person* p) {
    if (!p) return;
    engine::GameObject* object = p->gameObject;
    std::erase_if(enemies,
                  [object](const engine::Ref<engine::GameObject>& e) { return !e || e.Get() == object; });
    std::erase(instancedEnemies, p);
    if (object) engine::Destroy(object);
    UpdateEnemyBubble();
}

// Sums the health afresh instead of subtracting damage, so repeated calls cannot make the total
// drift. The isAwake test below keeps an empty roster from winning before the fight has started.
void EnemyManagement::UpdateEnemyBubble() {
    fullEnemyHealth = 0;
    for (const auto& e : enemies) {
        if (!e) continue;
        if (EnemyController* c = e->GetComponent<EnemyController>(); c && !c->isDead)
            fullEnemyHealth += static_cast<float>(c->health);
    }
    if (enemyText) enemyText->text = std::to_string(static_cast<int>(fullEnemyHealth));
    if (StandingCount() == 0 && !gameEnd && isAwake) {
        // The last enemy fell: the battle is decided here, and the check that follows finds it so.
        if (enemyBubble) enemyBubble->SetActive(false);
        // Set before the win call, so that a check triggered from inside it returns early.
        gameEnd = true;
        won = true;
        if (battleManager) battleManager->GameWinCall();
    }
}

// Looks at the enemies first: if both sides are wiped out together, the player wins.
void EnemyManagement::CheckIfGameDone() {
    if (gameEnd) return;
    if (StandingCount() > 0) {
        LandedPeople* landed = LandedPeople::Instance.Get();
        // The head count can stay above the living army (a divider leaves it so),
        // and at the start of the fight it may not be taken over from the rope yet:
        // the army has lost when nobody in it is left standing, whatever the count says.
        const bool armyGone = !landed || landed->LivingCount() == 0;
        if (armyGone) EnemiesWon();
        return;
    }
    gameEnd = true;
    won = true;
    if (enemyBubble) enemyBubble->SetActive(false);
    if (battleManager) battleManager->GameWinCall();
}

void EnemyManagement::EnemiesWon() {
    if (gameEnd) return;
    for (auto& c : enemyControllers) {
        // Instanced minions get their dance from the group move below, so only visible models are
        // set here.
        if (c && !c->isDead && (useRiggedMesh || c->isBoss)) c->SetAnimations(PersonAnimation::Win);
    }
    if (!useRiggedMesh && instancingManager)
        MovePoseGroup(instancedEnemies, instancingManager->runMinions, instancingManager->danceMinions);
    gameEnd = true;
    // The loss is reported as a negative number of surviving enemies: three left standing gives
    // -3.
    if (battleManager) battleManager->GameLostCall(-static_cast<float>(StandingCount()));
}

int EnemyManagement::PlayerTarget() const {
    if (enemies.empty()) return 0;
    // The upper bound is exclusive: with four enemies, Range(1, 5) yields 1 to 4. The result is a
    // one-based number, not an index.
    return engine::Random::Range(1, static_cast<int>(enemies.size()) + 1);
}

// Starts a turn only when the direction changes, so calling it every frame does not restart the
// tween. An unchanged x counts as left, and since turnedRight starts false, a first move to the
// left turns nothing.
void EnemyManagement::RotateMesh(const engine::Vector3& current, const engine::Vector3& nextPos) {
    if (nextPos.x > current.x && !turnedRight) {
        turnedRight = true;
        engine::Tweens::LocalRotateEuler(transform(), {0, 90, 0}, rotTime);
    } else if (nextPos.x <= current.x && turnedRight) {
        turnedRight = false;
        engine::Tweens::LocalRotateEuler(transform(), {0, -90, 0}, rotTime);
    }
}

void EnemyManagement::EnemyWonArrangement() {
    if (!winPlacement) return;
    const engine::Vector3 centre = winPlacement->transform().GetPosition();
    engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
    for (const auto& e : enemies) {
        if (!e) continue;
        engine::Vector3 u;
        // Draws points in a cube until one lies in the unit sphere. (0.6, 0.9, -0.4) has squared
        // length 1.33 and is drawn again; (0.6, 0.2, -0.4) has 0.56 and puts the enemy 3 units
        // along x and -2 along z from the centre. The height is left alone, so enemies stay on
        // their ground.
        do {
            u = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                 engine::Random::Range(-1.0f, 1.0f)};
        } while (glm::dot(u, u) > 1);
        engine::Transform& t = e->transform();
        t.SetPosition({centre.x + 5 * u.x, t.GetPosition().y, centre.z + 5 * u.z});
        if (cam) t.LookAt(cam->transform().GetPosition());
    }
}
