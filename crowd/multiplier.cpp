/*
 * Enlarges a passing group by a factor and repaints it. Init settles the factor before the label
 * shows it; EffectAsGroup then has Adder fill one shared scratch list and passes that list to the
 * group. DoEffect is a separate route that draws objects straight from the pool.
 */
#include "crowd/multiplier.h"

#include <algorithm>
#include <string>

#include "crowd/adder.h"
#include "crowd/group_manager.h"
#include "crowd/object_manager.h"
#include "engine/haptics/haptics.h"
#include "frame/game_config.h"

namespace {
// One list serves every multiplier and keeps its capacity between passes, so its contents must not
// be held on to after a pass.
std::vector<Person*>& Scratch() {
    static std::vector<Person*> people;
    return people;
}
}  // namespace

void Multiplier::Init() {
    if (GameConfig::TIKTOKVERSION) effectValue += 2;
    // Room for the whole pool now, so that a pass through the gate allocates nothing.
    if (ObjectManager* pool = ObjectManager::Instance.Get())
        Scratch().reserve(static_cast<size_t>(std::max(pool->PoolSize(), pool->pooledNumberOfObjects)));
    Effector::Init();
    SetValueText("X" + std::to_string(effectValue));
    SetColor(false);
}

void Multiplier::GroupInit(engine::Collider& col) {
    Effector::GroupInit(col);
}

void Multiplier::EffectAsGroup(engine::Collider& /*col*/) {
    engine::Haptics::Play(engine::HapticTypes::Selection);
    if (!currentGroup) return;
    // The group already holds one share of the product: 10 people at X3 ask for 10 * 2 = 20 more.
    const int k = currentGroup->GetCount() * (effectValue - 1);
    std::vector<Person*>& people = Scratch();
    Adder::AddPeople(k, people);
    currentGroup->AddNewPeople(people);
    currentGroup->myColor = colorType;
    currentGroup->ColorEachPerson();
    CountDisplay(k);
}

std::vector<engine::GameObject*> Multiplier::DoEffect(int count) {
    std::vector<engine::GameObject*> objects;
    ObjectManager* pool = ObjectManager::Instance.Get();
    if (!pool) return objects;
    // When the pool runs out, the list comes back shorter than asked, without null entries.
    for (int i = 0; i < Effect(count) - count; ++i)
        if (engine::GameObject* go = pool->ActivateNextObject()) objects.push_back(go);
    return objects;
}
