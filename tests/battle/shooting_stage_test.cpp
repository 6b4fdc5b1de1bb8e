// The shooting stages played headless through the real level builder: level 1's
// rope and solution land 55 people on a stage ground, and the test holds the stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/army_joystick_mover.h"
#include "battle/bullet.h"
#include "battle/bullet_shooter.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_management.h"
#include "battle/giant_marchfire_like_game_mode_manager.h"
#include "battle/landed_people.h"
#include "battle/marchfire_enemy_controller.h"
#include "battle/marchfire_like_army.h"
#include "battle/marchfire_like_game_mode_manager.h"
#include "battle/person_giant.h"
#include "content/level_file.h"
#include "crowd/person_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "tests/battle/shooting_fixture.h"

using nlohmann::json;
using namespace shooting_test;

namespace {

// The unit vector from a to b.
engine::Vector3 Toward(const engine::Vector3& a, const engine::Vector3& b) {
    // The points must differ: a zero difference cannot be normalised, and the NaN it gives fails
    // the aim checks.
    return glm::normalize(b - a);
}

engine::Vector3 BossBody(const engine::Vector3& feet) {
    return feet + engine::Vector3(0, 1.5f, 0);  // the boss's reach is centred 1.5 up
}

// Two bosses far off (they need many seconds to reach the army): the nearer one
// to the stage's start is NEAR.
constexpr engine::Vector3 NEAR{-38, -4, 40};
// From START, NEAR is about 47 units away (40 in x, 25 in z) and FAR about 58 (42 and 40).
constexpr engine::Vector3 FAR{-40, -4, -25};
json FarBosses(int health = 60) {
    // FAR comes first in the list, so a search that merely took the first enemy would aim at the
    // wrong boss.
    return json::array({Boss(FAR, health), Boss(NEAR, health)});
}

// Each frame is compared with the one before to find the moments the gun fires, and their times
// are checked against 4, 7 and 10 seconds after the landing ended.
TEST(GiantStage, TheGiantFiresAtTheStagesStartAndEveryThreeSecondsAtTheNearestEnemy) {
    StagePlay play(ShootingLevel(FarBosses()));
    std::vector<double> shots;
    std::vector<float> aims;  // how well each shot points at the nearest boss (1 = exactly)
    bool wasFlying = false;
    float flown = 0;
    play.everyFrame = [&] {
        PersonGiant* giant = play.Giant();
        Bullet* bullet = giant && giant->bulletShooter ? giant->bulletShooter->bullet.Get() : nullptr;
        // The giant and its gun do not exist from the first frame on, so frames without a bullet
        // are skipped.
        if (!bullet) return;
        // A shot: the bullet starts flying, or starts again from the gun.
        if (bullet->shooting && (!wasFlying || bullet->Flown() < flown)) {
            shots.push_back(play.SinceDone());
            engine::Transform* target = giant->bulletShooter->target.Get();
            // The dot product of two unit vectors is the cosine of the angle between them, so the
            // 0.999 asked for below allows about 2.6 degrees. A shot without a target scores 0 and
            // fails.
            aims.push_back(target ? glm::dot(bullet->Direction(), Toward(bullet->transform().GetPosition(),
                                                                         BossBody(target->GetPosition())))
                                  : 0);
            EXPECT_EQ(target, giant->FindClosestEnemy());
        }
        // Stored after the comparison above, so the next frame sees this frame's values. A bullet
        // that is fired again without ever stopping still shows up, because its flown distance
        // drops.
        wasFlying = bullet->shooting;
        flown = bullet->Flown();
    };
    play.Play(25);
    ASSERT_TRUE(play.Giant());
    EXPECT_NEAR(play.Giant()->personMeshGameObject->transform().GetLocalScale().x, 2.9f, 1e-5f);
    // Must stop the test when it fails, as the loop below reads the first three entries.
    ASSERT_GE(shots.size(), 3u);
    const double expected[] = {4, 7, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shots[i], expected[i], 0.05) << "shot " << i;
        EXPECT_GT(aims[i], 0.999f) << "shot " << i;
    }
}

// Runs one script in all three variants, counted in frames since the stage began: idle from 2 to
// 62, pushed from 63 to 93, released at 94, and the army measured once more at 124. The giant is
// judged by its own position, an army by its mover as well as by its people.
TEST(ShootingStage, ACentredStickMovesNothingAndAPushUpGoesAwayFromTheCamera) {
    struct Case {
        const char* name;
        StagePlay::Variant variant;
    };
    for (const Case& c : {Case{"giant", StagePlay::Variant::Giant},
                          Case{"army riding its mover", StagePlay::Variant::UniformArmy},
                          Case{"army following its mover", StagePlay::Variant::Army}}) {
        SCOPED_TRACE(c.name);
        StagePlay play(ShootingLevel(FarBosses()), c.variant);
        const bool giant = c.variant == StagePlay::Variant::Giant;
        // Followers walk to the mover on their own, even under a centred stick.
        const bool riding = c.variant == StagePlay::Variant::UniformArmy;
        // The mean x of the landed people. It divides by their number, so it may only be called
        // while somebody is in the list.
        auto crowdX = [] {
            float x = 0;
            for (Person* p : LandedPeople::Instance->people)
                x += p->transform->GetPosition().x;
            return x / static_cast<float>(LandedPeople::Instance->people.size());
        };
        float crowdIdleX = 0, crowdPushedX = 0;
        // What the stick steers: the giant itself, or the army's mover. Null until that object
        // exists, which the frame callback checks before it counts a frame.
        auto body = [&]() -> engine::Transform* {
            if (giant) return play.Giant() ? &play.Giant()->transform() : nullptr;
            MarchfireLikeGameModeManager* stage = play.ArmyStage();
            engine::GameObject* mover = stage && stage->marchfireLikeArmy
                                            ? stage->marchfireLikeArmy->GetJoyStickMoverTransform()
                                            : nullptr;
            return mover ? &mover->transform() : nullptr;
        };
        auto inStage = [&] {
            // The cast gives both branches the common base type, without which the conditional
            // would not compile.
            MarchfireStage* s = giant ? static_cast<MarchfireStage*>(play.GiantStage()) : play.ArmyStage();
            return s && s->hasTransitionedToMarchfireStage;
        };
        // Counts only frames in which the stage runs and the body exists, so the script does not
        // depend on how long the landing and the transition take.
        int frame = 0;
        engine::Vector3 start{0, 0, 0}, idle{0, 0, 0}, pushed{0, 0, 0};
        std::vector<engine::Vector3> peopleAtStart, peopleIdle;
        std::vector<engine::Quaternion> facingAtStart, facingIdle;
        engine::Quaternion facingPushed{1, 0, 0, 0};
        // Refills both lists in the order of the people list, so two snapshots compare person by
        // person as long as nobody leaves the list in between.
        auto snapshot = [&](std::vector<engine::Vector3>& at, std::vector<engine::Quaternion>& facing) {
            at.clear();
            facing.clear();
            for (Person* p : LandedPeople::Instance->people) {
                at.push_back(p->transform->GetPosition());
                facing.push_back(p->transform->GetRotation());
            }
        };
        play.everyFrame = [&] {
            if (!inStage() || !body()) return;
            ++frame;
            if (frame == 2) {
                start = body()->GetPosition();
                if (!giant) snapshot(peopleAtStart, facingAtStart);
            } else if (frame == 62) {
                idle = body()->GetPosition();
                if (!giant) {
                    snapshot(peopleIdle, facingIdle);
                    crowdIdleX = crowdX();
                }
            } else if (frame > 62 && frame <= 93) {
                // Called 31 times, from frame 63 to 93. The first call only puts the finger down,
                // which leaves 30 frames of real push.
                play.Press(0, 80);  // full push up, held half a second
            } else if (frame == 94) {
                play.Release();
                pushed = body()->GetPosition();
                if (!giant) facingPushed = LandedPeople::Instance->people.front()->transform->GetRotation();
            } else if (frame == 124 && !giant) {
                // Thirty frames after the release, which gives followers time to come after their
                // mover before they are measured.
                crowdPushedX = crowdX();
            }
        };
        play.Play(20);
        // Proves the whole script ran. Had the stage never begun, idle and start would both still
        // be zero and the next check would pass without testing anything.
        ASSERT_GT(frame, 124);
        // Compared exactly, since even a tiny drift under a centred stick counts as movement.
        EXPECT_EQ(idle, start) << "an idle stick moved the body";
        // Away from the camera is towards smaller x, so a push up must lower x and leave z as it
        // was.
        EXPECT_LT(pushed.x, idle.x - 8) << "half a second of a full push covers about ten units";
        EXPECT_NEAR(pushed.z, idle.z, 1e-3f);
        if (!giant) {
            if (riding) EXPECT_EQ(peopleIdle, peopleAtStart);
            EXPECT_EQ(facingIdle, facingAtStart) << "a centred stick turned the army";
            // Less is asked of the people than of the mover, because followers trail behind it.
            EXPECT_LT(crowdPushedX, crowdIdleX - 3) << "the army went the way its mover went";
            // A person's front is its local +z; turned by the facing, it should come out as (-1,
            // 0, 0), the direction of the push.
            const engine::Vector3 forward = facingPushed * engine::Vector3(0, 0, 1);
            EXPECT_NEAR(forward.x, -1, 1e-4f) << "the army faces the way it is pushed";
        }
    }
}

// Notes each shot of the bullets it watches: a bullet that starts flying, or starts
// again from its gun.
class ShotLog {
public:
    struct Shot {
        Bullet* bullet;
        double at;
        float aim;  // how well it points at its gun's target (1 = exactly)
    };
    std::vector<Shot> shots;

    // Call it once per frame with the seconds since the landing. A bullet seen for the first time
    // starts out as not flying, so one that is already in the air then counts as a shot. A drop in
    // flown distance, say from 12 to 0.4, means it was fired again.
    void Watch(double now) {
        for (Bullet* b : engine::FindObjectsOfType<Bullet>()) {
            State& was = states[b];
            if (b->shooting && (!was.flying || b->Flown() < was.flown)) {
                // Looked up in the frame of the shot, so the aim is judged against the target the
                // gun has at that moment.
                engine::Transform* target = Target(*b);
                const float aim = target ? glm::dot(b->Direction(), Toward(b->transform().GetPosition(),
                                                                           BossBody(target->GetPosition())))
                                         : 0;
                shots.push_back({b, now, aim});
            }
            // Updated for idle bullets too; otherwise one that had landed would still count as
            // flying and its next shot could be missed.
            was = {b->shooting, b->Flown()};
        }
    }

private:
    struct State {
        bool flying = false;
        float flown = 0;
    };
    // Bullets do not lead back to their gun here, so the guns are searched for the one holding
    // this bullet. Without a match the aim is recorded as 0.
    static engine::Transform* Target(const Bullet& b) {
        for (BulletShooter* gun : engine::FindObjectsOfType<BulletShooter>())
            if (gun->bullet.Get() == &b) return gun->target.Get();
        return nullptr;
    }
    std::unordered_map<Bullet*, State> states;
};

// With the stage starting at about 4 seconds, the first volley falls between 4 and 5, five people
// are killed just after 6, and the second volley starts at about 7 with 50 guns left.
TEST(ArmyStage, AVolleyFiresOneBulletPerLivingGunAtTheEnemyNearestTheMover) {
    StagePlay play(ShootingLevel(FarBosses()), StagePlay::Variant::Army);
    ShotLog log;
    // Minus one means not seen yet, here and in livingAtSecond; each is set once and then guards
    // its own block.
    double stageAt = -1;
    int livingAtSecond = -1;
    engine::Transform* nearest = nullptr;
    float nearestGap = 0;  // how much nearer to the mover it stood than the other enemy
    play.everyFrame = [&] {
        MarchfireLikeGameModeManager* stage = play.ArmyStage();
        // Nothing is read before the landing has ended, which also keeps LandedPeople from being
        // touched too early.
        if (!stage || play.SinceDone() < 0) return;
        LandedPeople& landed = *LandedPeople::Instance;
        if (stage->hasTransitionedToMarchfireStage && stageAt < 0) {
            stageAt = play.SinceDone();
            MarchfireLikeArmy& army = *stage->marchfireLikeArmy;
            nearest = army.FindClosestEnemy();
            const engine::Vector3 mover = army.GetJoyStickMoverTransform()->transform().GetPosition();
            // Ends up as the distance from the mover to the closest enemy that is not the target.
            // The gap computed from it is positive only if the target really is nearer.
            float other = 1e9f;
            for (const auto& e : army.enemyManagement->enemies)
                if (&e->transform() != nearest)
                    other = std::min(other, glm::distance(e->transform().GetPosition(), mover));
            nearestGap = other - glm::distance(nearest->GetPosition(), mover);
        }
        // Two seconds in, the slowest gun of the first volley has fired (at most 1 second) and the
        // next volley is still a second away.
        if (stageAt > 0 && livingAtSecond < 0 && play.SinceDone() > stageAt + 2) {
            // Five fall between the volleys: their guns must stay silent in the next.
            for (int i = 0; i < 5; ++i)
                EnemyController::KillLandedPerson(*landed.people.front());
            // Expected to be 50 below, which also shows that the five calls felled five different
            // people.
            livingAtSecond = landed.LivingCount();
        }
        log.Watch(play.SinceDone());
    };
    play.Play(20);
    ASSERT_GT(stageAt, 0);
    EXPECT_NEAR(stageAt, 4, 0.05);
    ASSERT_NE(nearest, nullptr);
    EXPECT_GT(nearestGap, 1) << "the boss nearer to the mover is the target";
    // Collects the shots of the volley that begins at the given time. Guns wait up to 1 second, so
    // the window is 1.05 to leave room for a frame or so, and it closes long before the next
    // volley 3 seconds later.
    auto volley = [&](double from) {
        std::vector<ShotLog::Shot> v;
        for (const ShotLog::Shot& s : log.shots)
            if (s.at >= from && s.at < from + 1.05) v.push_back(s);
        return v;
    };
    const std::vector<ShotLog::Shot> first = volley(stageAt);
    // One shot for each of the 55 people who landed.
    EXPECT_EQ(first.size(), 55u);
    std::unordered_map<Bullet*, int> perBullet;
    for (const ShotLog::Shot& s : first) {
        // The 0.02 allows for times being noted once per frame, so a shot may seem slightly early.
        EXPECT_GE(s.at, stageAt + 0.1 - 0.02) << "each gun waits 0.1 to 1 s";
        EXPECT_GT(s.aim, 0.999f);
        ++perBullet[s.bullet];
    }
    // If a bullet had been fired twice in the volley, there would be fewer entries than shots.
    EXPECT_EQ(perBullet.size(), first.size()) << "one bullet per gun";
    EXPECT_EQ(livingAtSecond, 50);
    EXPECT_EQ(volley(stageAt + 3).size(), 50u) << "three seconds later, the living fire again";
}

// Where the landed army stands: its centre and how far its people stand from it on
// average (x and z).
struct Crowd {
    // A ground position, so its y holds the world's z.
    engine::Vector2 centre{0, 0};
    float spread = 0;
};
// Takes two passes, because the spread needs the finished centre. Two people 4 units apart give a
// centre halfway between them and a spread of 2. Somebody must have landed, as both results are
// divided by the head count.
Crowd MeasureCrowd() {
    Crowd c;
    const auto& people = LandedPeople::Instance->people;
    for (Person* p : people)
        c.centre += engine::Vector2(p->transform->GetPosition().x, p->transform->GetPosition().z);
    c.centre /= static_cast<float>(people.size());
    for (Person* p : people)
        c.spread += glm::distance(
            engine::Vector2(p->transform->GetPosition().x, p->transform->GetPosition().z), c.centre);
    c.spread /= static_cast<float>(people.size());
    return c;
}

// Measures the crowd three times: when the landing ends, on the stage's first frame, and 60 frames
// after a diagonal push. The centre shows where the army went, the spread whether it kept its
// formation.
TEST(ArmyStage, TheArmyGathersAtTheStagesStartAndKeepsItsRanksWhileItFollowsTheStick) {
    for (StagePlay::Variant variant : {StagePlay::Variant::Army, StagePlay::Variant::UniformArmy}) {
        SCOPED_TRACE(variant == StagePlay::Variant::Army ? "following its mover" : "riding its mover");
        StagePlay play(ShootingLevel(FarBosses()), variant);
        Crowd landed, gathered, steered;
        bool landedSeen = false;
        int frame = 0;
        play.everyFrame = [&] {
            if (play.SinceDone() < 0) return;
            // Taken on the first frame after the landing ended, so it serves as the measure for
            // both later spreads.
            if (!landedSeen) {
                landed = MeasureCrowd();
                landedSeen = true;
            }
            MarchfireLikeGameModeManager* stage = play.ArmyStage();
            if (!stage || !stage->hasTransitionedToMarchfireStage) return;
            ++frame;
            if (frame == 1) {
                gathered = MeasureCrowd();
            } else if (frame > 1 && frame <= 31) {
                // Thirty calls, of which the first only presses and the other 29 push.
                play.Press(60, 60);  // up and to the right
            } else if (frame == 32) {
                play.Release();
            } else if (frame == 92) {
                // The wait since the release lets followers close up behind the mover, so the
                // spread is not taken in mid-stride.
                steered = MeasureCrowd();
            }
        };
        play.Play(20);
        ASSERT_GT(frame, 92);
        EXPECT_LT(glm::distance(gathered.centre, engine::Vector2(START.x, START.z)), 1.5f)
            << "the army gathers at the stage's start, at " << gathered.centre.x << ", " << gathered.centre.y;
        // An army sent to a single point would shrink to a spread near 0; half the landed spread
        // allows some tightening but not that.
        EXPECT_GT(gathered.spread, 0.5f * landed.spread) << "the army kept its ranks while it gathered";
        EXPECT_GT(steered.spread, 0.5f * landed.spread)
            << "the army kept its ranks while it followed the stick";
        // Up on the screen is towards smaller x and right is towards larger z, so the diagonal
        // push must show in both.
        EXPECT_LT(steered.centre.x, gathered.centre.x - 2);
        EXPECT_GT(steered.centre.y, gathered.centre.y + 2);
    }
}

TEST(ShootingStage, ABattleDecidedInTheTransitionStartsNoStageAndTheCrowdReachesTheTower) {
    for (StagePlay::Variant variant : {StagePlay::Variant::Giant, StagePlay::Variant::Army}) {
        SCOPED_TRACE(variant == StagePlay::Variant::Giant ? "giant" : "army");
        // No enemy: the fight is won the moment it begins.
        StagePlay play(ShootingLevel(json::array()), variant);
        ShotLog log;
        bool stageBegan = false, stickShown = false;
        play.everyFrame = [&] {
            MarchfireStage* stage = variant == StagePlay::Variant::Giant
                                        ? static_cast<MarchfireStage*>(play.GiantStage())
                                        : play.ArmyStage();
            // Once true it stays true, so a stage or a stick that appeared for a single frame is
            // still caught; the outcome alone would not show it.
            stageBegan = stageBegan || (stage && stage->hasTransitionedToMarchfireStage);
            stickShown = stickShown || play.StickShown();
            log.Watch(play.SinceDone());
        };
        // Returns once the level is decided, which can be before the transition would have ended.
        // Hence the extra play up to 6 seconds after the landing, past the 4 at which a stage
        // starts.
        const LevelRunResult r = play.Play(40);
        // Past the end of the transition the level would have had.
        play.PlayOn(std::max(0.0, 6 - play.SinceDone()));
        EXPECT_TRUE(r.won);
        // Without enemies nobody can fall, so everyone who landed has to arrive.
        EXPECT_EQ(r.towerCount, r.landed);
        EXPECT_FALSE(stageBegan);
        EXPECT_FALSE(stickShown);
        EXPECT_TRUE(log.shots.empty());
    }
}

TEST(ArmyStage, ALostBattleEndsTheVolleysHidesTheStickAndLeavesTheCameraWhole) {
    // More enemy health than the army has people: the army falls in the stage.
    json strong = json::array();
    // Twelve minions of 30 health make 360 against 55 people.
    for (int i = 0; i < 12; ++i)
        strong.push_back(Minion(30));
    StagePlay play(ShootingLevel(strong), StagePlay::Variant::Army);
    ShotLog log;
    bool stageBegan = false, cameraWhole = true;
    int minions = 0, shootingKind = 0;
    play.everyFrame = [&] {
        MarchfireLikeGameModeManager* stage = play.ArmyStage();
        // Repeated each frame until some enemies are found, then never again, so later losses do
        // not change the count.
        if (stage && minions == 0) {
            for (EnemyController* e : engine::FindObjectsOfType<EnemyController>()) {
                ++minions;
                // Counts those of the shooting kind; the total has to match the number of minions.
                shootingKind += dynamic_cast<MarchfireEnemyController*>(e) ? 1 : 0;
            }
        }
        stageBegan = stageBegan || (stage && stage->hasTransitionedToMarchfireStage);
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
            const engine::Vector3 at = camera->transform().GetPosition();
            // One frame with a NaN or infinite coordinate is enough to leave this false for the
            // rest of the run.
            cameraWhole = cameraWhole && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
        }
        log.Watch(play.SinceDone());
    };
    const LevelRunResult r = play.Play(90);
    ASSERT_TRUE(r.lost);
    // Read before playing on, since SinceDone keeps growing.
    const double lostAt = play.SinceDone();
    play.PlayOn(7);  // two volleys' time
    EXPECT_EQ(minions, 12);
    EXPECT_EQ(shootingKind, minions) << "a shooting level's minions are of the shooting kind";
    EXPECT_TRUE(stageBegan) << "the army was to fall in the stage, not in the transition";
    EXPECT_TRUE(cameraWhole);
    EXPECT_FALSE(play.StickShown());
    int late = 0;
    // Looks only at shots more than 1.05 seconds after the loss, because guns that were already in
    // their wait of up to 1 second may still fire.
    for (const ShotLog::Shot& s : log.shots)
        late += s.at > lostAt + 1.05 ? 1 : 0;  // a gun already waiting fires once, within a second
    EXPECT_EQ(late, 0) << "a volley followed the loss";
}

TEST(ShootingStage, PeopleLeaveTheFightForTheTowerInEveryVariant) {
    // Character controllers head for the fight's gathering point whatever a person is
    // told; each variant must walk its people into the tower instead.
    struct Case {
        const char* name;
        json level;
        StagePlay::Variant variant;
    };
    json weak = json::array({Boss({-2, -4, 15}, 1)});  // by the giant: its first shot fells it
    json cpi = ShootingLevel(json::array({Minion(1)}));
    // Without the stage and with the marchfire flag replaced, this becomes a level of the test
    // set-up, whose people must reach the tower just the same.
    cpi.erase("marchfire");
    cpi["gameManager"] = {{"cpiTesting", true}};
    const Case cases[] = {
        {"giant", ShootingLevel(weak), StagePlay::Variant::Giant},
        {"army", ShootingLevel(json::array({Minion(2), Minion(2)})), StagePlay::Variant::Army},
        {"uniform army", ShootingLevel(json::array({Minion(2), Minion(2)})), StagePlay::Variant::UniformArmy},
        {"test set-up, no shooting", cpi, StagePlay::Variant::Giant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StagePlay play(c.level, c.variant);
        const LevelRunResult r = play.Play(60);
        EXPECT_TRUE(r.won);
        // Only somebody has to arrive, not everyone who landed, because the fight may cost people.
        EXPECT_GT(r.towerCount, 0);
    }
}

// Each case breaks one thing in a level that is otherwise good and expects the first error to name
// that field.
TEST(LevelFile, AShootingLevelsStageIsCheckedAndEachFaultNamed) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* field;
    };
    const Case cases[] = {
        {"no stage", [](json& l) { l.erase("marchfire"); }, "marchfire"},
        {"no ground", [](json& l) { l["marchfire"].erase("ground"); }, "marchfire.ground"},
        {"flat ground", [](json& l) { l["marchfire"]["ground"]["width"] = 0; }, "marchfire.ground.width"},
        {"start off the ground",
         [](json& l) {
             // The ground is 80 wide around x -12, so x 200 lies far outside it.
             l["marchfire"]["start"] = {200, -4, 0};
         },
         "marchfire.start"},
        {"giant of nobody", [](json& l) { l["marchfire"]["giantPeople"] = 0; }, "marchfire.giantPeople"},
        {"giant beyond the cap", [](json& l) { l["marchfire"]["giantPeople"] = 100000; },
         "marchfire.giantPeople"},
    };
    std::vector<std::string> errors;
    // The unspoiled level has to pass first; otherwise the failures below might come from
    // something other than the planted fault.
    ASSERT_TRUE(ParseLevel("levels/1.json", ShootingLevel(FarBosses()), &errors, true)) << errors.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so faults do not add up.
        json level = ShootingLevel(FarBosses());
        c.spoil(level);
        EXPECT_FALSE(ParseLevel("levels/1.json", level, &errors, true));
        // Stops the test before front() is called on an empty list. The list is shared by all
        // cases, so the next check also relies on ParseLevel starting it afresh on each call.
        ASSERT_FALSE(errors.empty());
        // The colon after the field makes the match exact: an error for marchfire.ground does not
        // pass for marchfire.
        EXPECT_NE(errors.front().find(std::string("levels/1.json: ") + c.field + ":"), std::string::npos)
            << errors.front();
    }
}

}  // namespace
