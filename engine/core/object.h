#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Base of everything that lives in a scene (game objects and components). Each
// object owns a slot in a registry whose generation changes when the object
// dies, which is what lets a Ref<T> read as null afterwards.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return instanceId; }
    uint32_t RegistrySlot() const { return slot; }
    uint32_t RegistryGeneration() const { return generation; }

    // Destroy was called; the object goes away at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy; }

    // True while an object with this slot and generation still lives. Inline:
    // every Ref read asks it.
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        return slot < liveSlotCount && liveSlots[slot].generation == generation && liveSlots[slot].object;
    }
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

protected:
    friend class World;
    bool pendingDestroy = false;

private:
    // The registry's slots as the inline check reads them (kept in step by object.cpp).
    static inline const Slot* liveSlots = nullptr;
    static inline size_t liveSlotCount = 0;

    uint32_t slot = 0;
    uint32_t generation = 0;
    int instanceId = 0;
};

}  // namespace engine
