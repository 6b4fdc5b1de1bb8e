/*
 * Checks the arithmetic of a battle: who gets which landing slot, what a contact costs each side,
 * who is revived, and what the tower pays. Some tests run frames until the level is decided;
 * others call Collide, TryJoin or ReduceHealth directly, so the result does not depend on
 * movement. A person goes from the landing grid into the army's list, and from there falls to an
 * enemy, is caught by a boss or joins the tower. The head count, the bubbles, the score and the
 * diamonds must agree with those moves. Enemies and towers are added before Start, and contacts
 * trade lives only after Fight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_manager.h"
#include "battle/boss_controller.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_management.h"
#include "battle/excess_manager.h"
#include "battle/landed_people.h"
#include "battle/landing_manager.h"
#include "battle/tower.h"
#include "battle/tower_part.h"
#include "battle/tressure_chest.h"
#include "crowd/person_controller.h"
#include "crowd/person_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "frame/game_config.h"
#include "meta/diamond_saver.h"
#include "tests/battle/battle_fixture.h"

using engine::PlayerPrefs;

namespace {

// A missing bubble or text mesh gives an empty string, so a comparison with a number fails as an
// ordinary mismatch instead of a crash.
std::string BubbleText(engine::GameObject* bubble) {
    auto* t = bubble ? bubble->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
    return t ? t->text : "";
}

TEST(LandingGrid, SlotsFillRowsWrapAtTheBoundAndTheLastSlotIsSharedPastTwoHundred) {
    struct Case {
        bool sidesOrigin;
        size_t rowLength;
        engine::Vector3 second, lastOfRow;
    };
    // Land position x = -3: a row toward -x holds -3..-8; toward +x it holds -3..8.
    const Case cases[] = {
        {false, 6, {-4, 0, 0}, {-8, 0, 0}},
        {true, 12, {-2, 0, 0}, {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sidesOrigin ? "toward +x" : "toward -x");
        BattleFixture f;
        // Set after the fixture is built, because its constructor resets the config, and before
        // Init, which lays the grid out from it.
        GameConfig::SETPLAYERPOSITIONSIDESORIGIN = c.sidesOrigin;
        LandingManager::Instance->Init();
        std::vector<engine::Vector3> slots;
        // Three landings more than there are slots: indices 200 to 202 are the ones that have to
        // share.
        for (int i = 0; i < 203; ++i)
            slots.push_back(LandingManager::Instance->PersonLand(&f.MakePerson()));
        EXPECT_EQ(slots[0], (engine::Vector3{-3, 0, 0}));
        EXPECT_EQ(slots[1], c.second);
        EXPECT_EQ(slots[c.rowLength - 1], c.lastOfRow);
        EXPECT_EQ(slots[c.rowLength], (engine::Vector3{-3, 0, 1})) << "the next row starts one unit further";
        EXPECT_EQ(slots[c.rowLength + 1], (c.second + engine::Vector3{0, 0, 1}));
        // 200 distinct slots, then every later landing stands on the 200th.
        std::vector<engine::Vector3> first200(slots.begin(), slots.begin() + 200);
        // Sorted first because std::unique finds equal values only when they are neighbours.
        std::sort(first200.begin(), first200.end(),
                  [](auto a, auto b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
        EXPECT_EQ(std::unique(first200.begin(), first200.end()), first200.end());
        EXPECT_EQ(slots[200], slots[199]);
        EXPECT_EQ(slots[202], slots[199]);
        EXPECT_EQ(f.Landed().people.size(), 203u) << "everyone is in the army, shared slot or not";
    }
}

TEST(LandingGrid, ShootingLevelsTurnTheGridAQuarter) {
    BattleFixture f;
    GameConfig::MARCHFIRELEVEL = true;
    LandingManager::Instance->Init();
    // The quarter turn shows in the step between neighbours: the second slot is one unit further
    // along z (7 to 6) with x unchanged, where the unturned grid steps along x.
    EXPECT_EQ(LandingManager::Instance->PersonLand(&f.MakePerson()), (engine::Vector3{-10, 0, 7}));
    EXPECT_EQ(LandingManager::Instance->PersonLand(&f.MakePerson()), (engine::Vector3{-10, 0, 6}));
}

TEST(LandingGrid, RankedLandingsPastAHundredRankUpThePlacedPeopleInTurn) {
    BattleFixture f;
    LandingManager& landing = *LandingManager::Instance;
    landing.rankedPeople = true;
    landing.Init();
    std::vector<Person*> arrivals;
    // Landings 1 to 100 place people and 101 to 200 rank them up. The 201st goes past the second
    // pass, and the first person's rank still reads 2, the number of models each was given.
    for (int i = 0; i < 201; ++i) {
        Person& p = f.MakePerson();
        // Two ranks of model, so a rank-up shows.
        p.controller->animatedMeshes.resize(2);
        arrivals.push_back(&p);
        landing.PersonLand(&p);
        if (i == 99) {
            EXPECT_EQ(landing.pass, 2) << "the hundredth landing starts the second pass";
        }
    }
    EXPECT_EQ(f.Landed().people.size(), 100u) << "later arrivals are not placed";
    // Index 100 is the 101st arrival: its body is switched off, since it counts as a rank for
    // someone already placed.
    EXPECT_FALSE(arrivals[100]->gameObject->ActiveSelf());
    EXPECT_EQ(arrivals[0]->controller->rank, 2) << "the 101st ranks up the first placed person";
    EXPECT_EQ(arrivals[99]->controller->rank, 2) << "the 200th ranks up the hundredth";
    EXPECT_EQ(landing.pass, 3);
}

TEST(Battle, TwelveAgainstThreeWeakMinionsWinAndTheSurvivorsScoreInTheTower) {
    BattleFixture f;
    for (int i = 0; i < 3; ++i)
        f.AddMinion(1);
    f.AddTower(10, 3);
    f.Start(12);
    EXPECT_EQ(f.roster->enemyControllers.size(), 3u) << "listed and tagged enemies are counted once";
    EXPECT_EQ(BubbleText(f.roster->enemyBubble.Get()), "3");
    f.Fight();
    EXPECT_EQ(f.Landed().peopleLeft, 12);

    // The limit ends a fight that is never decided, so a hang shows as a failed assertion.
    ASSERT_TRUE(f.h.Until([&] { return f.Decided(); }, 60 * 60));
    EXPECT_EQ(f.manager->wins, 1);
    EXPECT_EQ(f.manager->losses, 0);
    EXPECT_FLOAT_EQ(f.manager->score, 9) << "three fell, one per minion";
    EXPECT_EQ(f.tower->currentPersonNumber, 9);
    EXPECT_TRUE(f.roster->enemies.empty());
    // Nine people fill the first three floors: 1 + 2 + 3 diamonds, stored with the win.
    EXPECT_EQ(f.tower->GetCollectedDiamonds(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 6);
}

TEST(Battle, TwoAgainstThreeStrongMinionsLoseWithMinusTheStandingEnemies) {
    BattleFixture f;
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetInt("diamonds", 10);
    for (int i = 0; i < 3; ++i)
        f.AddMinion(5);
    f.Start(2);
    // The wallet is initialised after the 10 diamonds are stored and before the 3 are added, so
    // the 3 are earnings of this level that are not stored yet.
    f.wallet->Init();
    f.wallet->AddDiamonds(3);  // picked up on the rope
    EXPECT_EQ(BubbleText(f.roster->enemyBubble.Get()), "15");
    f.Fight();

    ASSERT_TRUE(f.h.Until([&] { return f.Decided(); }, 60 * 60));
    EXPECT_EQ(f.manager->losses, 1);
    EXPECT_EQ(f.manager->wins, 0);
    // The score counts enemies, not their points: the two people took the total from 15 to 13, yet
    // all three minions still stand, which gives -3.
    EXPECT_FLOAT_EQ(f.manager->score, -3);
    EXPECT_EQ(BubbleText(f.roster->enemyBubble.Get()), "13");
    EXPECT_TRUE(LandingManager::Instance->gameOver);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 10) << "a lost level keeps nothing it earned";
}

TEST(Battle, WithoutEnemiesTheFightIsWonAtOnce) {
    BattleFixture f;
    f.Start(5);
    f.Fight();
    // No tower in this level: the win comes in the same call, scored by the landed army.
    EXPECT_EQ(f.manager->wins, 1);
    EXPECT_FLOAT_EQ(f.manager->score, 5);
}

TEST(Battle, AnArmyWithNobodyStandingLosesThoughTheHeadCountSaysMore) {
    // A divider shrank the crowd on the rope after the count was raised:
    // two people landed while the head count still says ten.
    BattleFixture f;
    for (int i = 0; i < 3; ++i)
        f.AddMinion(5);
    f.Start(2, 10);
    // Start left 2 bodies against a target of 10, a gap that would revive the dead. Raising the
    // body count to the target closes it, so both deaths are final.
    f.counter->currentPeopleCount = 10;  // no one beyond the pool to revive
    f.Fight();
    EXPECT_EQ(f.Landed().peopleLeft, 10);

    ASSERT_TRUE(f.h.Until([&] { return f.Decided(); }, 60 * 60)) << "the level must not hang";
    EXPECT_EQ(f.manager->losses, 1);
    EXPECT_FLOAT_EQ(f.manager->score, -3);
    // Ten less the two who died. The count never gets near zero, so the loss has to come from the
    // empty army and not from peopleLeft.
    EXPECT_EQ(f.Landed().peopleLeft, 8);
}

TEST(Battle, TheFightSceneMovesTheCameraOrClearsTheFieldForShooting) {
    for (bool shooting : {false, true}) {
        SCOPED_TRACE(shooting ? "shooting level" : "army battle");
        BattleFixture f;
        GameConfig::MARCHFIRELEVEL = shooting;
        engine::GameObject& cam = engine::CreateGameObject("Camera");
        cam.tag = "MainCamera";
        engine::GameObject& pose = engine::CreateGameObject("FightPose");
        pose.transform().SetPosition({4, 9, -20});
        f.battle->battleCamTransformEnemiesOnRight = &pose.transform();
        std::vector<engine::GameObject*> clutter;
        // Two objects carry the same tag, so clearing just the first one found would leave a peg
        // behind and fail.
        for (const char* tag : {"Peg", "GoodEffector", "Platform", "Peg"}) {
            clutter.push_back(&engine::CreateGameObject(tag));
            clutter.back()->tag = tag;
        }
        f.AddMinion(3);
        f.Start(2);
        f.Fight();
        f.h.Seconds(2.5);
        for (engine::GameObject* o : clutter)
            EXPECT_EQ(o->ActiveSelf(), !shooting) << o->tag;
        // In a shooting level the camera has to stay where it was created, at the origin, although
        // a fight pose is set.
        const engine::Vector3 expected = shooting ? engine::Vector3{0, 0, 0} : engine::Vector3{4, 9, -20};
        EXPECT_EQ(cam.transform().GetPosition(), expected);
    }
}

TEST(Battle, ContactsBeforeTheFightTradeNothing) {
    BattleFixture f;
    EnemyController& minion = f.AddMinion(1);
    BossController& boss = f.AddBoss(3, {20, 0, 20});
    f.Start(3);
    Person& p = *f.Landed().people[0];
    minion.Collide(*p.gameObject);
    boss.Collide(*p.gameObject);
    EXPECT_EQ(minion.health, 1);
    EXPECT_EQ(boss.health, 3);
    EXPECT_TRUE(boss.peopleContacted.empty());
    EXPECT_FALSE(p.controller->isDead);
    EXPECT_FALSE(f.Decided());
    // The same person and minion meet again after this call and now both die, which shows that the
    // phase, not the pair, held the first contact back.
    f.Fight();
    minion.Collide(*p.gameObject);
    EXPECT_TRUE(p.controller->isDead);
    EXPECT_TRUE(minion.isDead);
}

TEST(Battle, TwoEnemiesTouchingOnePersonKillItOnce) {
    BattleFixture f;
    EnemyController& a = f.AddMinion(3);
    EnemyController& b = f.AddMinion(3);
    f.Start(4);
    f.Fight();
    Person& p = *f.Landed().people[0];
    a.Collide(*p.gameObject);
    b.Collide(*p.gameObject);
    // Person and minion trade one for one: the first contact takes a from 3 to 2 and the army from
    // 4 to 3, and the second contact changes neither b nor the count.
    EXPECT_EQ(a.health, 2);
    EXPECT_EQ(b.health, 3) << "the second enemy finds the person dead and loses nothing";
    EXPECT_EQ(f.Landed().peopleLeft, 3);
}

TEST(Boss, EachCaughtPersonCostsOnePointAndFallsAtTheBlow) {
    BattleFixture f;
    EnemyController& minion = f.AddMinion(50);  // keeps the fight going
    BossController& boss = f.AddBoss(5, {20, 0, 20});
    f.Start(6);
    f.Fight();
    // These references outlive the people's removal from the army's list, because the fixture owns
    // the records.
    Person& a = *f.Landed().people[0];
    Person& b = *f.Landed().people[1];

    boss.Collide(*a.gameObject);
    boss.Collide(*a.gameObject);  // the same person still touching
    boss.Collide(*b.gameObject);
    // Three contacts but two people: the repeated one costs nothing, so health goes from 5 to 3.
    EXPECT_EQ(boss.health, 3);
    EXPECT_EQ(boss.peopleContacted.size(), 2u);
    EXPECT_EQ(f.Landed().peopleLeft, 6) << "nobody falls before the blow";
    // A caught person's life is spent: another enemy touching it trades nothing.
    minion.Collide(*a.gameObject);
    EXPECT_EQ(minion.health, 50);
    EXPECT_FALSE(a.controller->isDead);

    // The attack clip plays while people are caught; its "Hit" event is the blow.
    f.h.Frames(1);
    ASSERT_TRUE(boss.anim);
    EXPECT_EQ(boss.anim->CurrentState(), BossController::ATTACK_STATE);
    // Moves the clip just past the moment of its hit event, so the blow falls in this call. The
    // frame run before it is what put the boss into the attack state.
    boss.anim->Update(engine::Humanoid::HIT_TIME + 0.05f);

    EXPECT_TRUE(a.controller->isDead);
    EXPECT_TRUE(b.controller->isDead);
    EXPECT_EQ(f.Landed().peopleLeft, 4) << "each caught person counted once";
    EXPECT_EQ(f.Landed().FindPerson(*a.gameObject), nullptr);
    EXPECT_TRUE(boss.peopleContacted.empty());
    // Both the boss's own list and the army's list of caught people must be emptied, or a person
    // who is already dead could be counted again.
    EXPECT_TRUE(f.Landed().caught.empty());
    // Nobody chases the fallen: every enemy's next target is a living landed person.
    f.h.Frames(2);
    for (auto& c : f.roster->enemyControllers) {
        ASSERT_TRUE(c->player);
        EXPECT_FALSE(c->player->controller->isDead);
    }
}

TEST(Boss, TheFifthLivingPersonKillsABossOfHealthFiveAndTheCaughtFallWithIt) {
    for (bool minionStands : {false, true}) {
        SCOPED_TRACE(minionStands ? "a minion fights on" : "the boss is the last enemy");
        BattleFixture f;
        EnemyController* minion = minionStands ? &f.AddMinion(50) : nullptr;
        BossController& boss = f.AddBoss(5, {20, 0, 20});
        f.Start(8);
        f.Fight();
        // The five pointers are copied out because the army's list loses these people when the
        // boss falls, and indexing into it afterwards would give others.
        std::vector<Person*> touching(f.Landed().people.begin(), f.Landed().people.begin() + 5);
        for (int i = 0; i < 4; ++i)
            boss.Collide(*touching[static_cast<size_t>(i)]->gameObject);
        EXPECT_FALSE(boss.isDead);
        boss.Collide(*touching[4]->gameObject);
        EXPECT_TRUE(boss.isDead);
        // No blow comes from a fallen boss; each point it lost was one person's life.
        for (Person* p : touching)
            EXPECT_TRUE(p->controller->isDead);
        // Eight landed and five paid for the boss's five points, so three are left, both in the
        // count and in the list.
        EXPECT_EQ(f.Landed().peopleLeft, 3);
        EXPECT_EQ(f.Landed().people.size(), 3u);
        EXPECT_TRUE(f.Landed().caught.empty());
        if (minion) {
            EXPECT_FALSE(f.Decided());
        } else {
            EXPECT_EQ(f.manager->wins, 1) << "no tower: the last enemy's fall ends the level";
        }
    }
}

TEST(Boss, CaughtPeopleWhoWereTheLastStandingLoseTheFightWhenTheBossFalls) {
    BattleFixture f;
    f.AddMinion(50);
    BossController& boss = f.AddBoss(2, {20, 0, 20});
    f.Start(2);
    f.Fight();
    boss.Collide(*f.Landed().people[0]->gameObject);
    boss.Collide(*f.Landed().people[1]->gameObject);
    // The second contact ends the boss and both caught people at once. That leaves nobody against
    // the minion, so the fight must be lost in the same call, without a blow or another frame.
    EXPECT_TRUE(boss.isDead);
    EXPECT_EQ(f.manager->losses, 1);
    EXPECT_EQ(f.manager->score, -1) << "the minion still stands";
}

TEST(Excess, ACrowdBeyondThePoolIsRevivedUntilTheHeadCountIsMet) {
    BattleFixture f;
    // Given far more health than there are people, so it outlasts every contact and the fight
    // cannot end while deaths are being counted.
    EnemyController& wall = f.AddMinion(100000);
    // 200 bodies against a head count of 350 allow 150 revivals.
    f.Start(200, 350);
    engine::GameObject* bubble = f.Landed().playerBubble.Get();
    ASSERT_TRUE(bubble->ActiveSelf()) << "shown from the first landing";
    EXPECT_EQ(BubbleText(bubble), "200");
    f.Fight();
    EXPECT_EQ(f.Landed().peopleLeft, 350);
    EXPECT_EQ(BubbleText(bubble), "350") << "the bubble jumps to the logical head count";

    int deaths = 0;
    auto kill = [&] {
        // The front of the list is always a living person: the dead leave it and the revived join
        // at the back.
        wall.Collide(*f.Landed().people[0]->gameObject);
        ++deaths;
    };
    for (int i = 0; i < 150; ++i)
        kill();
    EXPECT_EQ(f.Landed().people.size(), 200u) << "every one of the first 150 deaths was revived";
    // Each revival adds one to the body count, so 200 + 150 reaches the target and the next death
    // finds no gap left.
    EXPECT_EQ(f.counter->currentPeopleCount, 350);
    kill();
    EXPECT_EQ(f.Landed().people.size(), 199u) << "the 151st death is final";
    EXPECT_EQ(ExcessManager::Instance->excess.size(), 1u);
    // 350 less 151 deaths is 199, the same as the number still in the list: once the revivals run
    // out, head count and bodies agree.
    EXPECT_EQ(f.Landed().peopleLeft, 350 - deaths);
    EXPECT_EQ(BubbleText(bubble), std::to_string(350 - deaths));
    for (Person* p : f.Landed().people)
        EXPECT_FALSE(p->controller->isDead);
}

TEST(Excess, PeopleWhoFellOnTheRopeWaitAndComeBackNewestFirst) {
    BattleFixture f;
    EnemyController& wall = f.AddMinion(100000);
    f.Start(10, 15);  // five beyond the pool
    // Three fell on the rope before the fight.
    Person* fallen[3];
    for (Person*& p : fallen) {
        p = &f.MakePerson();
        p->controller->Dead();
        ExcessManager::Instance->AddToExcess(p);
    }
    f.Fight();
    Person* first = f.Landed().people[0];
    // One death sets off four revivals, the person who just fell and the three waiting: 10 - 1 + 4
    // makes 13. That uses four of the five, so one is left for the next death.
    wall.Collide(*first->gameObject);
    // The one who just fell comes back first, then the waiting ones, newest first.
    const auto& army = f.Landed().people;
    ASSERT_EQ(army.size(), 13u);
    EXPECT_EQ(army[9], first);
    EXPECT_EQ(army[10], fallen[2]);
    EXPECT_EQ(army[11], fallen[1]);
    EXPECT_EQ(army[12], fallen[0]);
    EXPECT_FALSE(fallen[0]->controller->isDead);
    wall.Collide(*army[0]->gameObject);
    EXPECT_EQ(army.size(), 13u) << "the fifth revival";
    wall.Collide(*army[0]->gameObject);
    EXPECT_EQ(army.size(), 12u) << "the head count is met: this death is final";
}

TEST(Tower, FortySurvivorsFillTenFloorsBottomUpOpenTheChestAndPaySeventyFiveOnTheWin) {
    BattleFixture f;
    PlayerPrefs::SetInt("diamonds", 7);
    Tower& tower = f.AddTower(10, 3);
    f.Start(40);
    f.wallet->Init();
    f.Fight();  // no enemies: straight to the tower

    auto* counterText = f.wallet->diamondCountTex.Get();
    bool orderKept = true;
    bool storedEarly = false;
    // The condition doubles as a check on each step of the run. It collects its findings in two
    // flags that are tested once afterwards.
    ASSERT_TRUE(f.h.Until(
        [&] {
            // Floors below the current one are full, those above untouched.
            for (int i = 0; i < tower.totalLevels; ++i) {
                const TowerPart& part = *tower.towerParts[static_cast<size_t>(i)];
                // A floor below the current one with health left, or one above it that has lost
                // some, means that people went in out of order.
                if (i < tower.currentTowerPartNumber && part.GetHealth() > 0) orderKept = false;
                if (i > tower.currentTowerPartNumber && part.GetHealth() != part.startHealth)
                    orderKept = false;
            }
            if (!f.Decided()) {
                storedEarly |= PlayerPrefs::GetInt("diamonds") != 7;
                // The same flag also catches a counter that is off: it must read the stored 7 plus
                // what the tower has collected so far.
                if (counterText->GetText() != std::to_string(7 + tower.GetCollectedDiamonds()))
                    storedEarly = true;
            }
            return f.Decided();
        },
        60 * 60));
    EXPECT_TRUE(orderKept);
    EXPECT_FALSE(storedEarly) << "the counter shows stored + new, and nothing is stored before the win";
    EXPECT_EQ(f.manager->wins, 1);
    EXPECT_FLOAT_EQ(f.manager->score, 40) << "everyone who reached the tower phase";
    EXPECT_TRUE(tower.isFullyFilled);
    EXPECT_TRUE(tower.tressureChest->IsOpen());
    // The other nine of the 40 never enter a floor, though they do count in the score.
    EXPECT_EQ(tower.currentPersonNumber, 31) << "30 fill the floors, the 31st fills the top";
    // The ten floors pay 1 to 10, together 55, and the top pays 20, which makes 75. Added to the 7
    // stored before, that is the 82 below.
    EXPECT_EQ(tower.GetCollectedDiamonds(), 75);
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 82);
    EXPECT_EQ(counterText->GetText(), "82");
    EXPECT_FLOAT_EQ(tower.towerParts[0]->mesh->material().GetFloat(TowerPart::OFFSET_PROPERTY), 1);
    // People still on the path when the tower is full stop where they are: one win only.
    f.h.Seconds(2);
    EXPECT_EQ(f.manager->wins, 1);
}

TEST(Tower, FillValueIsTheEnteredShareAndZeroForAFloorWithoutHealth) {
    BattleFixture f;
    // One floor of health 3 gives two parts: the floor itself and a top without an entry in
    // healthList.
    Tower& tower = f.AddTower(1, 3);
    tower.Init();
    TowerPart& floor = *tower.towerParts[0];
    TowerPart& top = *tower.towerParts[1];
    const float expected[] = {1.0f / 3, 2.0f / 3, 1};
    for (float e : expected) {
        floor.ReduceHealth(1);
        EXPECT_NEAR(floor.mat->GetFloat(TowerPart::OFFSET_PROPERTY), e, 1e-6f);
    }
    top.ReduceHealth(1);
    // A top without health has no share to work out, as that would divide by zero, so its value
    // must stay at 0 even after someone enters.
    EXPECT_EQ(top.mat->GetFloat(TowerPart::OFFSET_PROPERTY), 0);
    EXPECT_EQ(top.diamondCount, 20);
    EXPECT_EQ(floor.diamondCount, 1);
}

TEST(Tower, APersonIsTakenOnceAndNotBeforeTheTowerIsRevealed) {
    BattleFixture f;
    Tower& tower = f.AddTower(10, 3);
    f.Start(3);
    Person& p = *f.Landed().people[0];
    EXPECT_FALSE(tower.TryJoin(*p.gameObject)) << "the tower is not revealed yet";
    // Called directly instead of through Fight, so that no frame runs and the three people stay
    // where they landed.
    tower.BeginTowerSection();
    EXPECT_TRUE(tower.TryJoin(*p.gameObject));
    EXPECT_FALSE(tower.TryJoin(*p.gameObject));
    EXPECT_EQ(tower.runningPeople.size(), 1u);
    // Joining moves the person out of the army's list, three to two, into runningPeople, so a
    // second try finds nobody to take.
    EXPECT_EQ(f.Landed().people.size(), 2u);
}

TEST(Tower, FewerPeopleThanFloorsNeedWinWhenTheLastGoesIn) {
    BattleFixture f;
    Tower& tower = f.AddTower(10, 3);
    f.Start(4);
    f.Fight();
    ASSERT_TRUE(f.h.Until([&] { return f.Decided(); }, 60 * 60));
    EXPECT_FLOAT_EQ(f.manager->score, 4);
    // Three people fill the first floor and pay its 1 diamond; the fourth enters the second floor,
    // which still needs two more and pays nothing.
    EXPECT_EQ(tower.GetCollectedDiamonds(), 1) << "only the first floor was filled";
    EXPECT_FALSE(tower.tressureChest->IsOpen());
}

TEST(DiamondWallet, CounterShowsStoredPlusEarnedAndOnlySavingStoresIt) {
    struct Case {
        const char* name;
        int stored;  // -1: no key yet
        int earned;
        int reduce;
        bool save;
        int shown, storedAfter;
    };
    const Case cases[] = {
        {"fresh install", -1, 0, 0, false, 0, 0},
        {"collected, not saved", 10, 3, 0, false, 13, 10},
        {"collected and saved", 10, 3, 0, true, 13, 13},
        {"price paid drops unsaved earnings", 60, 5, 50, false, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleFixture f;
        // With -1 the key is left unwritten, so Init has to cope with a missing value and show 0.
        if (c.stored >= 0) PlayerPrefs::SetInt("diamonds", c.stored);
        f.wallet->Init();
        f.wallet->AddDiamonds(c.earned);
        // A price is taken from the stored amount alone: 60 - 50 leaves 10, and the 5 earned but
        // not saved are gone from the counter as well, which would otherwise show 15.
        if (c.reduce) f.wallet->ReduceDiamonds(c.reduce);
        if (c.save) f.wallet->SaveDiamonds();
        EXPECT_EQ(f.wallet->diamondCountTex->GetText(), std::to_string(c.shown));
        // This reads the stored amount, not the shown one: with 10 stored and 3 earned the counter
        // says 13 and this stays 10 until SaveDiamonds.
        EXPECT_EQ(f.wallet->GetDiamondAmount(), c.storedAfter);
    }
}

}  // namespace
