#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(p), with the answer kept per most-derived type: every object
// of one type has its T part (or none) at the same offset from its From part,
// so after the first object of a type the cast is a look-up in a small table.
// The runtime's cast walks the class tree and compares type names, and finding
// components by type is done by the thousand in every frame.
template <typename T, typename From>
T* CachedCast(From* p) {
    if (!p) return nullptr;
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    static constexpr std::ptrdiff_t NOT_A_T = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr size_t SIZE = 64;
    thread_local Entry table[SIZE] = {};
    const std::type_info* type = &typeid(*p);
    Entry& e = table[(reinterpret_cast<uintptr_t>(type) >> 4) & (SIZE - 1)];
    if (e.type != type) {
        // A miss (a type not seen yet, or one sharing the slot): ask the runtime.
        T* t = dynamic_cast<T*>(p);
        e.type = type;
        e.offset = t ? static_cast<std::ptrdiff_t>(reinterpret_cast<uintptr_t>(t) -
                                                   reinterpret_cast<uintptr_t>(p))
                     : NOT_A_T;
        return t;
    }
    if (e.offset == NOT_A_T) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(e.offset));
}

}  // namespace engine
