#include "crowd/adder.h"

#include <algorithm>
#include <string>

#include "crowd/group_manager.h"
#include "crowd/object_manager.h"
#include "crowd/person_counter.h"
#include "engine/haptics/haptics.h"
#include "frame/game_config.h"

namespace {
// Reused by every gate so that a pass through a gate does not allocate.
std::vector<Person*>& Scratch() {
    static std::vector<Person*> people;
    return people;
}

void RaiseCount() {
    if (PersonCounter::Instance) PersonCounter::Instance->AddPeopleOnRope(1);
}
}  // namespace

void Adder::AddPeople(int increase, std::vector<Person*>& out) {
    out.clear();
    ObjectManager* pool = ObjectManager::Instance.Get();
    for (int i = 0; i < increase; ++i) {
        if (GameConfig::INFINITEPEOPLEWITHOUTFOG) RaiseCount();
        Person* p = pool ? pool->ActivateNextPerson() : nullptr;
        if (!p) continue;
        out.push_back(p);
        if (!GameConfig::INFINITEPEOPLEWITHOUTFOG) RaiseCount();
    }
}

std::vector<Person*> Adder::AddPeople(int increase) {
    std::vector<Person*> out;
    AddPeople(increase, out);
    return out;
}

void Adder::Init() {
    // Room for the whole pool now, so that a pass through the gate allocates nothing.
    if (ObjectManager* pool = ObjectManager::Instance.Get())
        Scratch().reserve(static_cast<size_t>(std::max(pool->PoolSize(), pool->pooledNumberOfObjects)));
    Effector::Init();
    SetValueText("+" + std::to_string(effectValue));
    SetColor(false);
}

void Adder::GroupInit(engine::Collider& col) {
    Effector::GroupInit(col);
}

void Adder::EffectAsGroup(engine::Collider& /*col*/) {
    // The pulse comes with every group, also one with nobody left to add to.
    engine::Haptics::Play(engine::HapticTypes::Selection);
    if (!currentGroup || currentGroup->GetCount() <= 0) return;
    std::vector<Person*>& people = Scratch();
    AddPeople(effectValue, people);
    currentGroup->AddNewPeople(people);
    CountDisplay(effectValue);
}
