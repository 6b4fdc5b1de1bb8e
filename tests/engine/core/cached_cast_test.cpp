#include "engine/core/cached_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"

using namespace engine;

namespace {

// An interface reached by a cross-cast, bases at an offset from the object's
// start, and more types than the cache has slots, so that types share slots.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Plain : Component {};
struct Derived : Plain {};
struct Heard : Component, Listener {};
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
struct Offset : Padding, Derived, Listener {};
template <int N>
struct Many : Component {};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Many<N>>()), ...);
}

template <typename T>
void ExpectSameAsDynamicCast(const std::vector<std::unique_ptr<Component>>& objects) {
    for (int round = 0; round < 3; ++round) {  // first a miss, then the table
        for (const auto& c : objects)
            ASSERT_EQ(CachedCast<T>(c.get()), dynamic_cast<T*>(c.get())) << "round " << round;
    }
}

TEST(CachedCast, GivesWhatDynamicCastGivesForEveryTypeTheFirstTimeAndAfter) {
    std::vector<std::unique_ptr<Component>> objects;
    for (int k = 0; k < 2; ++k) {
        objects.push_back(std::make_unique<Plain>());
        objects.push_back(std::make_unique<Derived>());
        objects.push_back(std::make_unique<Heard>());
        objects.push_back(std::make_unique<Offset>());
    }
    AddMany(objects, std::make_integer_sequence<int, 150>{});
    // Interleaved with the others, so slots are taken back and forth.
    objects.push_back(std::make_unique<Offset>());
    objects.push_back(std::make_unique<Heard>());
    ExpectSameAsDynamicCast<Plain>(objects);
    ExpectSameAsDynamicCast<Derived>(objects);
    ExpectSameAsDynamicCast<Listener>(objects);
    ExpectSameAsDynamicCast<Offset>(objects);
    ExpectSameAsDynamicCast<Many<7>>(objects);
    ExpectSameAsDynamicCast<const Heard>(objects);
    EXPECT_EQ(CachedCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
