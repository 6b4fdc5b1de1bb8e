#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using EventHandle = uint64_t;

// A multicast callback list. Adding or removing while the event is raised is
// safe: a callback added during a raise is first called by the next raise, one
// removed during a raise is not called again. A callback bound to an Object is
// never called after that object is destroyed (and is dropped then).
template <typename... Args>
class Event {
public:
    EventHandle Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        auto e = std::make_unique<Entry>();
        e->id = nextId++;
        e->fn = std::move(fn);
        if (owner) {
            e->hasOwner = true;
            e->ownerSlot = owner->RegistrySlot();
            e->ownerGeneration = owner->RegistryGeneration();
        }
        entries.push_back(std::move(e));
        return entries.back()->id;
    }

    // Binds a member function; Remove(object, method) undoes exactly this binding,
    // the way a script unsubscribes a method from an event.
    template <typename T>
    EventHandle Add(T* object, void (T::*method)(Args...)) {
        EventHandle id = Add([object, method](Args... args) { (object->*method)(args...); }, AsObject(object));
        Entry& e = *entries.back();
        e.key = MakeKey(object, method);
        e.hasKey = true;
        return id;
    }

    void Remove(EventHandle id) {
        for (auto& e : entries) {
            if (e->id == id) e->removed = true;
        }
        Compact();
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        for (auto& e : entries) {
            if (!e->removed && e->hasKey && e->key == key) {
                e->removed = true;
                break;  // one subscription undone per removal, like a delegate list
            }
        }
        Compact();
    }

    // Removes every callback bound to this owner.
    void RemoveOwner(const Object* owner) {
        for (auto& e : entries) {
            if (e->hasOwner && e->ownerSlot == owner->RegistrySlot() &&
                e->ownerGeneration == owner->RegistryGeneration())
                e->removed = true;
        }
        Compact();
    }

    void Clear() {
        for (auto& e : entries) e->removed = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries are held by pointer, so one stays put while its callback
            // adds others and the list grows.
            Entry& e = *entries[i];
            if (e.removed) continue;
            if (e.hasOwner && !Object::IsAlive(e.ownerSlot, e.ownerGeneration)) {
                e.removed = true;
                continue;
            }
            e.fn(args...);
        }
        --raising;
        Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries) {
            if (!e->removed && (!e->hasOwner || Object::IsAlive(e->ownerSlot, e->ownerGeneration))) ++n;
        }
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 24>;

    struct Entry {
        EventHandle id = 0;
        std::function<void(Args...)> fn;
        bool removed = false;
        bool hasOwner = false;
        bool hasKey = false;
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
        Key key{};
    };

    template <typename T>
    static const Object* AsObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) return object;
        return nullptr;
    }

    template <typename T, typename M>
    static Key MakeKey(T* object, M method) {
        static_assert(sizeof(void*) + sizeof(M) <= sizeof(Key));
        Key key{};
        const void* p = object;
        std::memcpy(key.data(), &p, sizeof(p));
        std::memcpy(key.data() + sizeof(p), &method, sizeof(M));
        return key;
    }

    void Compact() {
        if (raising > 0) return;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries;
    EventHandle nextId = 1;
    int raising = 0;
};

}  // namespace engine
