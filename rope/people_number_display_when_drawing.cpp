#include "rope/people_number_display_when_drawing.h"

#include <algorithm>
#include <charconv>

#include "crowd/adder.h"
#include "crowd/divider.h"
#include "crowd/multiplier.h"
#include "crowd/object_manager.h"
#include "crowd/single_person_adder.h"
#include "crowd/subtractor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "frame/game_config.h"

void PeopleNumberDisplayWhenDrawing::Init(int startingNumber) {
    numberDisplayObject = engine::GameObject::FindWithTag("PlayerBubble");
    numberDisplayText =
        numberDisplayObject ? numberDisplayObject->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
    if (!GameConfig::SHOWMULTIPLIEDAMOUNT) {
        if (numberDisplayObject) numberDisplayObject->SetActive(false);
        return;
    }
    startingPeopleNumber = std::max(0, startingNumber);
    line.reserve(64);
    takes.reserve(64);
    if (!drawingDone) {
        line.clear();
        numberOfPeople = startingPeopleNumber;
        UpdateDisplay();
    }
}

void PeopleNumberDisplayWhenDrawing::UpdatePositionOfNumberDisplay(const engine::Vector3& pos) {
    if (!GameConfig::SHOWMULTIPLIEDAMOUNT || drawingDone || !numberDisplayObject) return;
    numberDisplayObject->transform().SetPosition(pos + offset);
}

void PeopleNumberDisplayWhenDrawing::ResetNumber() {
    if (drawingDone) return;
    line.clear();
    numberOfPeople = startingPeopleNumber;
}

void PeopleNumberDisplayWhenDrawing::ChangeNumber(engine::Collider& col) {
    if (drawingDone) return;
    engine::GameObject& go = col.gameObject();
    LineGate g{Kind::Add, 0, nullptr};
    if (auto* m = go.GetComponent<Multiplier>()) {
        g = {Kind::Multiply, m->effectValue, m};
    } else if (auto* a = go.GetComponent<Adder>()) {
        g = {Kind::Add, a->effectValue, a};
    } else if (auto* p = go.GetComponent<SinglePersonAdder>()) {
        if (!p->interactive) return;
        g = {Kind::SinglePerson, 1, p};
    } else if (auto* s = go.GetComponent<Subtractor>()) {
        if (!s->interactive) return;
        g = {Kind::Subtract, s->effectValue, s};
    } else if (auto* d = go.GetComponent<Divider>()) {
        g = {Kind::Divide, std::max(1, d->effectValue), d};
    } else {
        return;
    }
    line.push_back(g);
    numberOfPeople = static_cast<int>(Deliver());
}

// Each person on the ledge sets off as a group of one and meets the line's gates in order: an
// adder adds to a group that still has people, a multiplier and a divider scale it (rounding
// down), a subtractor takes its number from the first people to reach it and a pickup adds one
// to the first group. New people come from the pool while it has any (unless the head count runs
// on without it); the removed never go back to it. Without a pool limit, groups that meet only
// spent takers all end the same, so once a group takes nothing the rest are counted at once.
int64_t PeopleNumberDisplayWhenDrawing::Deliver() {
    takes.clear();
    for (size_t i = 0; i < line.size(); ++i) {
        int64_t left = line[i].value;
        for (size_t j = 0; j < i; ++j) {
            if (line[j].gate == line[i].gate) {
                left = -1 - static_cast<int64_t>(j);  // shares what gate j can still take
                break;
            }
        }
        takes.push_back(left);
    }
    auto budget = [this](size_t i) -> int64_t& {
        return takes[i] < 0 ? takes[static_cast<size_t>(-1 - takes[i])] : takes[i];
    };
    const ObjectManager* pool = ObjectManager::Instance.Get();
    const bool limited = pool && !GameConfig::INFINITEPEOPLEWITHOUTFOG;
    int64_t poolLeft = limited ? std::max(0, pool->PoolSize() - (pool->GetLastActivated() + 1)) : MAX_PREVIEW;
    auto draw = [&](int64_t wanted) {
        const int64_t got = std::min(wanted, poolLeft);
        if (limited) poolLeft -= got;
        return got;
    };
    int64_t total = 0;
    for (int group = 0; group < startingPeopleNumber; ++group) {
        int64_t n = draw(1);
        bool took = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const LineGate& g = line[i];
            switch (g.kind) {
                case Kind::Add:
                    if (n > 0) n += draw(g.value);
                    break;
                case Kind::Multiply:
                    n += draw(std::min(n * (g.value - 1), MAX_PREVIEW));
                    break;
                case Kind::Divide:
                    n /= g.value;
                    break;
                case Kind::Subtract: {
                    int64_t& left = budget(i);
                    const int64_t t = std::min(n, left);
                    if (t > 0) {
                        n -= t;
                        left -= t;
                        took = true;
                    }
                    break;
                }
                case Kind::SinglePerson: {
                    int64_t& left = budget(i);
                    if (n > 0 && left > 0) {
                        n += draw(1);
                        left = 0;
                        took = true;
                    }
                    break;
                }
            }
            n = std::clamp<int64_t>(n, 0, MAX_PREVIEW);
        }
        if (!took && !limited) {
            total += n * (startingPeopleNumber - group);
            return std::min(total, MAX_PREVIEW);
        }
        total = std::min(total + n, MAX_PREVIEW);
        if (limited && poolLeft == 0) break;  // every later group stays empty
    }
    return total;
}

void PeopleNumberDisplayWhenDrawing::UpdateDisplay() {
    if (drawingDone || !numberDisplayText || numberOfPeople == shownNumber) return;
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, numberOfPeople).ptr;
    numberDisplayText->text.assign(digits, end);
    shownNumber = numberOfPeople;
}

void PeopleNumberDisplayWhenDrawing::DeactivateDisplay() {
    if (numberDisplayObject) numberDisplayObject->SetActive(false);
}
