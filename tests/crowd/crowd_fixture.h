/*
 * Sets up a crowd on a path without simulating a rope, so tests can place groups and step physics
 * exactly. CrowdWorld fills the global GameConfig and PathManager first, then builds the managers
 * and the pool that rely on them, and its destructor clears both globals again. Tests get people
 * through GroupOf, which takes them from the pool, reports them to the counter and hands them to a
 * group, and then advance time with Steps. Because of those globals, only one CrowdWorld should
 * exist at a time.
 */
#pragma once

#include <functional>
#include <vector>

#include "battle/landing_manager.h"
#include "content/templates/crowd_templates.h"
#include "content/templates/person_template.h"
#include "crowd/effector_mesh.h"
#include "crowd/group_manager.h"
#include "crowd/object_manager.h"
#include "crowd/path_follower.h"
#include "crowd/path_manager.h"
#include "crowd/people_on_platform_manager.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "frame/game_state_manager.h"
#include "tests/support/harness.h"

namespace crowd_test {

// A straight path along +z, `spacing` apart, starting at the origin.
inline std::vector<engine::Vector3> StraightPath(int points, float spacing = 0.5f) {
    // The last point lies at spacing times (points - 1): 100 points at 0.5 end at z 49.5.
    std::vector<engine::Vector3> path;
    for (int i = 0; i < points; ++i)
        path.push_back({0, 0, spacing * static_cast<float>(i)});
    return path;
}

// A rope hanging between two poles: the shape a rope takes under its own weight.
inline std::vector<engine::Vector3> SaggingPath(int points, float length, float sag) {
    std::vector<engine::Vector3> path;
    for (int i = 0; i < points; ++i) {
        // Runs from 0 to 1 and needs at least two points, as a single one would divide zero by
        // zero.
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        // The sag term is 0 at both ends and largest in the middle, so y goes from 6 down to -2
        // and passes 2 - sag halfway.
        path.push_back({0, 6 - 8 * t - sag * 4 * t * (1 - t), length * t});
    }
    return path;
}

// The crowd's world without the rope: a pool, a counter, a landing area, the
// game manager and a path the test chooses.
class CrowdWorld {
public:
    explicit CrowdWorld(std::vector<engine::Vector3> pathPoints = StraightPath(100), bool tiktok = false)
        : path(std::move(pathPoints)) {
        // Defaults come first, so the tiktok switch set next is not wiped and is in place before
        // the pool is filled.
        GameConfig::ResetDefaults();
        GameConfig::TIKTOKVERSION = tiktok;
        h.world.AddSystem<engine::PhysicsWorld>();
        engine::GameObject& land = engine::CreateGameObject("LandPosition");
        land.tag = "LandPosition";
        // Three below and two beyond the path's end: the default path gives (0, -3, 51.5). An
        // empty path has no end, so the origin is used.
        land.transform().SetPosition(path.empty() ? engine::Vector3{0, 0, 0}
                                                  : path.back() + engine::Vector3{0, -3, 2});
        PathManager::SetPath(path);
        PathManager::Init();

        engine::GameObject& managers = engine::CreateGameObject("Managers");
        gameManager = &managers.AddComponent<GameManager>();
        state = &managers.AddComponent<GameStateManager>();
        counter = &managers.AddComponent<PersonCounter>();
        landing = &managers.AddComponent<LandingManager>();

        engine::GameObject& poolObject = engine::CreateGameObject("Pool");
        pool = &poolObject.AddComponent<ObjectManager>();
        pool->personPrefab = templates::Person();
        pool->Init([this] { ++spawnedCallbacks; });
        h.Frames(2);
        landing->Init();
    }
    ~CrowdWorld() {
        // Runs while the world still exists, since members are destroyed after this body.
        PathManager::Clear();
        GameConfig::ResetDefaults();
    }

    GroupManager& NewGroup(std::function<void()> done = {}) {
        GroupManager& g = *engine::Instantiate(templates::Group(), nullptr).GetComponent<GroupManager>();
        // An empty function would throw when called, so a group without a callback gets one that
        // does nothing.
        g.Init(done ? std::move(done) : [] {});
        return g;
    }
    // A group started by one person from the ledge, then `extra` people added at its spawn marker.
    GroupManager& GroupOf(int people, std::function<void()> done = {}) {
        // The counter is told of each person by hand, as the groups are filled directly here. At
        // least one person is always added, and the number must fit the pool, which returns null
        // once it is used up.
        GroupManager& g = NewGroup(std::move(done));
        Person* first = pool->ActivateNextPerson();
        counter->AddPeopleOnRope(1);
        g.AddPersonOnTop(first);
        std::vector<Person*> more;
        for (int i = 1; i < people; ++i) {
            more.push_back(pool->ActivateNextPerson());
            counter->AddPeopleOnRope(1);
        }
        g.AddNewPeople(more);
        return g;
    }
    engine::Collider& Detector(GroupManager& g) { return *g.detector->GetComponent<engine::Collider>(); }

    // Searches the whole pool and not a group, so it covers people of every group, including those
    // who have already left theirs.
    int Landed() const {
        int n = 0;
        for (int i = 0; i < pool->PoolSize(); ++i)
            if (pool->GetPerson(i)->pPFollower->hasLanded) ++n;
        return n;
    }
    // Physics steps run at 0.02 s; a 0.02 s frame is exactly one of them.
    void Steps(int n) { h.Frames(n, 0.02); }

    testing_support::Harness h;
    std::vector<engine::Vector3> path;
    ObjectManager* pool = nullptr;
    PersonCounter* counter = nullptr;
    LandingManager* landing = nullptr;
    GameManager* gameManager = nullptr;
    GameStateManager* state = nullptr;
    int spawnedCallbacks = 0;
};

}  // namespace crowd_test
