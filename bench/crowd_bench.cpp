// Cost of one physics step with the whole crowd on the rope: every group moves
// its markers and members along a 100-point path while the people pass two gates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/templates/crowd_templates.h"
#include "content/templates/person_template.h"
#include "crowd/effector_mesh.h"
#include "crowd/group_manager.h"
#include "crowd/object_manager.h"
#include "crowd/path_follower.h"
#include "crowd/path_manager.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "frame/game_config.h"

namespace {

constexpr int PATH_POINTS = 100;
constexpr int GROUPS = 10;
constexpr double STEP = 0.02;

class CrowdOnRope {
public:
    explicit CrowdOnRope(bool bigPool) {
        engine::Log::SetConsoleEnabled(false);
        GameConfig::ResetDefaults();
        GameConfig::TIKTOKVERSION = bigPool;
        world.AddSystem<engine::TweenSystem>();
        world.AddSystem<engine::PhysicsWorld>();
        for (int i = 0; i < PATH_POINTS; ++i)
            path.push_back({0, -0.05f * i, 1.0f * i});
        PathManager::SetPath(path);
        engine::CreateGameObject("Counter").AddComponent<PersonCounter>();
        pool = &engine::CreateGameObject("Pool").AddComponent<ObjectManager>();
        pool->personPrefab = templates::Person();
        pool->Init([] {});
        world.StepFrame(STEP);

        for (int at : {30, 60}) {
            auto& gate = engine::Instantiate(
                templates::Gate(templates::GateKind::Adder, 5, effector_shapes::Sphere), nullptr);
            gate.transform().SetPosition(path[at]);
        }
        // Every pooled person on the rope, split into groups spread over the first part of the path.
        const int perGroup = pool->PoolSize() / GROUPS;
        for (int gi = 0; gi < GROUPS; ++gi) {
            auto& g = *engine::Instantiate(templates::Group(), nullptr).GetComponent<GroupManager>();
            g.Init([] {});
            groups.push_back(&g);
            for (int k = 0; k < perGroup; ++k) {
                Person* p = pool->ActivateNextPerson();
                g.AddPersonOnTop(p);
                seeds.push_back({p->pPFollower, gi * 4 + (k % 20)});
            }
        }
        Reseed();
        world.StepFrame(STEP);
    }
    ~CrowdOnRope() {
        PathManager::Clear();
        GameConfig::ResetDefaults();
    }

    // Puts everyone back to their starting points, before anyone reaches the end.
    void Reseed() {
        for (auto& s : seeds)
            s.follower->Reset(s.index);
        for (GroupManager* g : groups)
            g->ResetDetector();
    }
    bool NearTheEnd() const {
        for (GroupManager* g : groups)
            if (!g->peopleInGroup.empty() &&
                g->peopleInGroup.front()->pPFollower->nextIndex > PATH_POINTS - 12)
                return true;
        return false;
    }

    struct Seed {
        PersonPathFollower* follower;
        int index;
    };
    engine::World world;
    std::vector<engine::Vector3> path;
    ObjectManager* pool = nullptr;
    std::vector<GroupManager*> groups;
    std::vector<Seed> seeds;
};

// A whole frame holding exactly one physics step: group moves, contacts, gates, tweens.
void BM_CrowdFixedStep(benchmark::State& state) {
    auto crowd = std::make_unique<CrowdOnRope>(state.range(0) > 200);
    for (auto _ : state) {
        crowd->world.StepFrame(STEP);
        if (crowd->NearTheEnd()) {
            state.PauseTiming();
            crowd->Reseed();
            state.ResumeTiming();
        }
    }
    state.counters["people"] = static_cast<double>(crowd->pool->PoolSize());
}
BENCHMARK(BM_CrowdFixedStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same step with the people's own colliders off: what the 2000 packed person
// triggers cost the physics broad phase, apart from the crowd and the gates.
void BM_CrowdFixedStepWithoutPersonColliders(benchmark::State& state) {
    auto crowd = std::make_unique<CrowdOnRope>(state.range(0) > 200);
    for (auto& s : crowd->seeds)
        s.follower->collider->SetEnabled(false);
    for (auto _ : state) {
        crowd->world.StepFrame(STEP);
        if (crowd->NearTheEnd()) {
            state.PauseTiming();
            crowd->Reseed();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CrowdFixedStepWithoutPersonColliders)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The crowd's own share of the step: markers and members moved along the path.
void BM_CrowdMoveOnly(benchmark::State& state) {
    auto crowd = std::make_unique<CrowdOnRope>(state.range(0) > 200);
    for (auto _ : state) {
        for (GroupManager* g : crowd->groups)
            g->FixedUpdate();
        if (crowd->NearTheEnd()) {
            state.PauseTiming();
            crowd->Reseed();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CrowdMoveOnly)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
