#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak handle to an Object: reads as null once the object is destroyed.
// Copying is free of allocation, so it can be held in per-step data.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        ptr = object;
        if (object) {
            slot = object->RegistrySlot();
            generation = object->RegistryGeneration();
        } else {
            slot = 0;
            generation = 0;
        }
    }

    T* Get() const { return ptr && Object::IsAlive(slot, generation) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace engine
