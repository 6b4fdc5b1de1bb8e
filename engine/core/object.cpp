#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextInstanceId = 1;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name_) : name(std::move(name_)) {
    Registry& r = GetRegistry();
    if (!r.freeSlots.empty()) {
        slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot].object = this;
    generation = r.slots[slot].generation;
    instanceId = r.nextInstanceId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = GetRegistry();
    r.slots[slot].object = nullptr;
    ++r.slots[slot].generation;
    r.freeSlots.push_back(slot);
    --r.live;
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const Registry& r = GetRegistry();
    return slot < r.slots.size() && r.slots[slot].generation == generation && r.slots[slot].object != nullptr;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    return IsAlive(slot, generation) ? GetRegistry().slots[slot].object : nullptr;
}

size_t Object::LiveCount() { return GetRegistry().live; }

}  // namespace engine
