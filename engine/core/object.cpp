#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Registry {
    std::vector<Object::Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextInstanceId = 1;
};

Registry& GetRegistry() {
    // Never destroyed: Refs read the slots until the very end of the program.
    static auto* registry = new Registry();
    return *registry;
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
        // Every slot may come back to the free list: room for all, so a destroy never allocates.
        if (r.freeSlots.capacity() < r.slots.capacity()) r.freeSlots.reserve(r.slots.capacity());
        liveSlots = r.slots.data();
        liveSlotCount = r.slots.size();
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

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    return IsAlive(slot, generation) ? GetRegistry().slots[slot].object : nullptr;
}

size_t Object::LiveCount() { return GetRegistry().live; }

}  // namespace engine
