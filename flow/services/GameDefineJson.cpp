#include "flow/services/GameDefineJson.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"

namespace {

using nlohmann::json;
using Slot = std::variant<bool*, int*, float*>;

std::map<std::string, Slot> Slots(GameDefine& d) {
    return {
        {"Debug", &d.Debug},
        {"bgCoinCost", &d.bgCoinCost},
        {"bottleCoinCost", &d.bottleCoinCost},
        {"capCoinCost", &d.capCoinCost},
        {"watchCoinGainInShop", &d.watchCoinGainInShop},
        {"normalCoinGain", &d.normalCoinGain},
        {"watchCoinGain", &d.watchCoinGain},
        {"noRedEnvelopeLevels", &d.noRedEnvelopeLevels},
        {"insertJumpLevel", &d.insertJumpLevel},
        {"bottleFinishInInsertJump", &d.bottleFinishInInsertJump},
        {"bottleMinNum", &d.bottleMinNum},
        {"baseSpeedUpTime", &d.baseSpeedUpTime},
        {"emptyBottleLimit", &d.emptyBottleLimit},
        {"bottlePosOneRow", &d.bottlePosOneRow},
        {"bottlePosTwoRow1", &d.bottlePosTwoRow1},
        {"bottlePosTowRow2", &d.bottlePosTowRow2},
        {"pipeOffset", &d.pipeOffset},
    };
}

// Empty when the value fits the slot, else what is wrong.
std::string Assign(const Slot& slot, const json& v) {
    if (auto* b = std::get_if<bool*>(&slot)) {
        if (!v.is_boolean()) return "should be true or false";
        **b = v.get<bool>();
        return {};
    }
    if (auto* i = std::get_if<int*>(&slot)) {
        if (!v.is_number_integer()) return "should be an integer";
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                   : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      v.get<std::int64_t>() > std::numeric_limits<int>::max()))
            return "is out of the integer range";
        **i = v.get<int>();
        return {};
    }
    float* f = std::get<float*>(slot);
    if (!v.is_number()) return "should be a number";
    double d = v.get<double>();
    // From the midpoint between the largest float and 2^128 on, the float would be infinite.
    if (!std::isfinite(d) || std::fabs(d) >= 0x1.ffffffp127)
        return "is out of range";
    *f = static_cast<float>(d);
    return {};
}

}  // namespace

engine::Loaded<GameDefine> GameDefineFromJson(const std::string& text) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return engine::Loaded<GameDefine>::Fail("GameDefine is not valid JSON");
    }
    if (!root.is_object()) {
        return engine::Loaded<GameDefine>::Fail(std::string("GameDefine should be an object but is ") + root.type_name());
    }
    GameDefine out;
    auto slots = Slots(out);
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto slot = slots.find(it.key());
        if (slot == slots.end()) {
            return engine::Loaded<GameDefine>::Fail("GameDefine has an unknown member \"" + it.key() + "\"");
        }
        std::string why = Assign(slot->second, it.value());
        if (!why.empty()) {
            return engine::Loaded<GameDefine>::Fail("GameDefine." + it.key() + " " + why);
        }
    }
    return engine::Loaded<GameDefine>::Ok(out);
}

engine::Loaded<GameDefine> LoadGameDefine() {
    const std::string path = engine::Paths::ContentPath() + "/game_define.json";
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) return engine::Loaded<GameDefine>::Fail(why);
    auto define = GameDefineFromJson(text);
    if (!define) define.error = path + ": " + define.error;
    return define;
}
