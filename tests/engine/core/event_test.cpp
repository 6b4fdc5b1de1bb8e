/*
 * Exercises Event by raising it while its own listeners change the subscriptions, and by
 * destroying an object that is still subscribed. The lambda test records calls in a local list;
 * the member test counts them in Listener and steps the harness one frame so that the destroy
 * takes effect before the next raise.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

struct Listener : Behaviour {
    int hits = 0;
    void OnHit(int) { ++hits; }
};

TEST(Event, AddAndRemoveWhileRaising) {
    Event<int> e;
    std::vector<std::string> order;
    EventHandle second = 0;
    e.Add([&](int) {
        order.push_back("first");
        e.Remove(second);                                       // removed before its turn: not called
        e.Add([&](int) { order.push_back("added"); });         // first called by the next raise
    });
    // The first listener captures this variable by reference, so it sees the real handle although
    // it was added earlier. During the second raise it removes the same handle again, without
    // effect.
    second = e.Add([&](int) { order.push_back("second"); });
    e.Add([&](int) { order.push_back("third"); });
    e.Invoke(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    order.clear();
    e.Invoke(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(Event, MemberUnsubscribeAndDestroyedOwnerIsNeverCalled) {
    testing_support::Harness h;
    Event<int> e;
    auto& a = CreateGameObject("a").AddComponent<Listener>();
    auto& b = CreateGameObject("b").AddComponent<Listener>();
    e.Add(&a, &Listener::OnHit);
    e.Add(&b, &Listener::OnHit);
    e.Invoke(0);
    e.Remove(&a, &Listener::OnHit);
    e.Invoke(0);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 2);
    Destroy(b.gameObject());
    h.Frames(1);
    e.Invoke(0);  // would touch freed memory if b were still called
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
