#pragma once
// Shared pieces of the record tests: a fixed time zone, event capture and a tiny database.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "record/RecordEvents.h"
#include "puzzle/PuzzleDatabase.h"

namespace recordtest {

// Runs the test in a fixed time zone (POSIX form, no zone database needed).
class InZone {
public:
    explicit InZone(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (old) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~InZone() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

// Every broadcast of the record's events, as "name value", in order.
struct EventLog {
    std::vector<std::string> events;
    std::vector<EventConnection> connections;
    void Listen() {
        for (const Event<int>* event : {&Events::OnLevelUpdate, &Events::OnCoinUpdate, &Events::OnFirstGuideUpdate})
            connections.push_back(event->Listen(
                [this, event](int v) { events.push_back(std::string(event->Name()) + " " + std::to_string(v)); }));
        connections.push_back(
            Events::OnCashUpdate.Listen([this](double v) { events.push_back("OnCashUpdate " + std::to_string(v)); }));
    }
};

// Two backgrounds, two skins, one cap, four withdrawal tiers.
inline std::shared_ptr<WaterPuzzle::PuzzleDatabase> SmallDatabase() {
    auto db = std::make_shared<WaterPuzzle::PuzzleDatabase>();
    db->BackGrounds = {BgData{"bg0", "bg_0", "bg_0_shop", SpriteDrawMode::Simple},
                       BgData{"bg1", "bg_1", "bg_1_shop", SpriteDrawMode::Sliced}};
    db->Skins = {BottleSkinData{"skin0", "", "", ""}, BottleSkinData{"skin1", "", "", ""}};
    db->Caps = {CapData{"cap0", "", "", SpriteDrawMode::Simple}};
    db->cashRules = {CashRuleData{1, 30, 1, 3, 4}, CashRuleData{2, 30, 1, 14, 9}, CashRuleData{3, 30, 1, 14, 9},
                     CashRuleData{4, 30, 1, 14, 9}};
    return db;
}

}  // namespace recordtest
