#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class RopeSolver;
struct RopeContact;
}  // namespace engine
class Collectable;
class IReactToRope;
class PeopleNumberDisplayWhenDrawing;

// Answers the rope simulation's contact report after every step: lights the gates the rope lies
// on, collects the diamonds it touches and, in the variant that previews the crowd, feeds the
// gates along the rope to the preview bubble in rope order.
class ReactToRopeController : public engine::Behaviour {
public:
    // Contacts closer than this count as touching.
    static constexpr float TOUCH_DISTANCE = 0.025f;

    std::string collectableString = "Collectable";
    std::string reactorString = "GoodEffector";
    std::string badEffectorString = "BadEffector";
    std::string pegString = "Peg";

    const std::vector<Collectable*>& Collectables() const { return collectables; }
    int ReactorCount() const { return static_cast<int>(reactors.size()); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Reactor {
        engine::Ref<engine::GameObject> object;
        IReactToRope* react = nullptr;
        bool lit = false;
        bool touched = false;
    };
    struct Touch {
        int particle;
        int order;  // place in the report, so equal particles keep report order
        int collider;
        engine::GameObject* object;
    };
    struct Run {
        int collider;
        int lastParticle;
    };

    void OnContacts(const std::vector<engine::RopeContact>& contacts);
    void PlainHandler(const std::vector<engine::RopeContact>& contacts);
    void CountingHandler(const std::vector<engine::RopeContact>& contacts);
    void BeginReport();
    void TouchReactor(engine::GameObject& object);
    // Switches only the reactors whose touched state changed since the last report.
    void EndReport();
    void WhenCollideWithCollectable(engine::GameObject& object);
    // True when this contact opens a new run of the rope through that gate.
    bool StartsRun(int collider, int particle);

    engine::RopeSolver* solver = nullptr;
    engine::EventHandle subscription = 0;
    std::vector<Collectable*> collectables;
    std::vector<Reactor> reactors;
    PeopleNumberDisplayWhenDrawing* peopleNumberDisplayWhenDrawing = nullptr;
    std::vector<Touch> touches;  // reused every report
    std::vector<Run> runs;       // reused every report
};
