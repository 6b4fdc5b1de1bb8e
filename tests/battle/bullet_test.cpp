// A gun and its one bullet, as the person and giant templates build them, against
// a real enemy.
#include <gtest/gtest.h>

#include "battle/bullet.h"
#include "battle/bullet_shooter.h"
#include "battle/enemy_controller.h"
#include "content/templates/battle_templates.h"
#include "content/templates/marchfire_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/support/harness.h"

namespace {

// Fixture for the tests below. The harness is declared first, so it is built before the
// constructor body uses its world and is destroyed last; gun and bullet are plain pointers that
// own nothing.
class Range {
public:
    Range() {
        h.world.AddSystem<engine::PhysicsWorld>();
        marchfire_layers::Register();
        engine::GameObject& holder = engine::CreateGameObject("Gun");
        gun = &templates::AddGun(holder, 0.25f);
        gun->Init();
        bullet = gun->bullet.Get();
    }

    // Each death bumps the shared counter through the first callback. The fight is switched on by
    // hand, since nothing in this fixture starts one.
    EnemyController& Enemy(engine::Vector3 at, int health) {
        engine::GameObject& e = engine::Instantiate(templates::Enemy(health));
        e.transform().SetPosition(at);
        auto* c = e.GetComponent<EnemyController>();
        c->Init([this](Person*) { ++deaths; }, [] {}, [] {});
        c->fighting = true;
        return *c;
    }

    engine::Transform& Mark(engine::Vector3 at) {
        engine::GameObject& m = engine::CreateGameObject("Mark");
        m.transform().SetPosition(at);
        return m.transform();
    }

    // Reach and visibility are read from separate objects, the collider and the mesh, so a test
    // has to check both.
    bool Live() const { return bullet->hitCollider->enabledInWorld(); }
    bool Shown() const { return bullet->mesh->ActiveSelf(); }

    testing_support::Harness h;
    BulletShooter* gun = nullptr;
    Bullet* bullet = nullptr;
    int deaths = 0;
};

TEST(Bullet, AHitHidesAndStillsTheBulletAndAHealthTwoEnemyFallsToTheSecondShot) {
    Range r;
    EnemyController& enemy = r.Enemy({0, 0, 6}, 2);
    r.gun->target = &enemy.transform();
    r.gun->Shoot();
    EXPECT_TRUE(r.bullet->shooting);
    EXPECT_TRUE(r.Shown());
    // Shooting also turns false when a bullet runs out of range, so it is the health check that
    // proves a hit.
    r.h.Until([&] { return !r.bullet->shooting; }, 120);
    EXPECT_EQ(enemy.health, 1);
    EXPECT_FALSE(enemy.isDead);
    EXPECT_FALSE(r.Shown());
    const engine::Vector3 stopped = r.bullet->transform().GetPosition();
    r.h.Frames(30);
    EXPECT_EQ(r.bullet->transform().GetPosition(), stopped) << "a spent bullet lies still";
    EXPECT_FALSE(r.Live()) << "and touches nothing: its reach is off";
    EXPECT_EQ(enemy.health, 1);

    // The same bullet is fired again: health goes 2, 1, dead, and the death is reported once.
    r.gun->Shoot();
    r.h.Until([&] { return !r.bullet->shooting; }, 120);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_EQ(r.deaths, 1);
}

TEST(Bullet, AMissEndsAtItsRangeAndANewShotStartsAgainFromTheGun) {
    Range r;
    engine::Transform& mark = r.Mark({0, 0, 5});
    r.gun->target = &mark;
    r.gun->Shoot();
    // A copy taken at the shot, before the mark moves, so the later comparison has something fixed
    // to hold against.
    const engine::Vector3 heading = r.bullet->Direction();
    // A target that moves after the shot is not followed.
    mark.SetPosition({5, 0, 5});
    r.h.Seconds(1);
    EXPECT_EQ(r.bullet->Direction(), heading);
    EXPECT_GT(r.bullet->transform().GetPosition().z, 15);

    r.gun->transform().SetPosition({0, 0, -3});
    r.gun->Shoot();
    // Moving the gun first means a bullet restarted from the old spot or from mid-flight would
    // fail here.
    EXPECT_EQ(r.bullet->transform().GetPosition(), (engine::Vector3{0, 0, -3}));
    EXPECT_LT(r.bullet->Flown(), 1e-6f);

    // The two waits bracket the end of the flight by 0.1 seconds each side: with a range of 40 and
    // a speed of 20 they would look at 1.9 and 2.1 seconds.
    const float flight = r.bullet->range / r.bullet->speed;
    r.h.Seconds(flight - 0.1);
    EXPECT_TRUE(r.bullet->shooting);
    r.h.Seconds(0.2);
    EXPECT_FALSE(r.bullet->shooting) << "a miss does not fly on for ever";
    EXPECT_FALSE(r.Live());
    EXPECT_FALSE(r.Shown());
}

TEST(Bullet, WithoutATargetAGunFiresNothing) {
    Range r;
    r.gun->Shoot();
    r.gun->ShootWithDelay(0.2f);
    // Waits past the 0.2 second delay, so the delayed shot has had its chance too.
    r.h.Seconds(0.5);
    EXPECT_FALSE(r.bullet->shooting);
    EXPECT_FALSE(r.Live());
}

}  // namespace
