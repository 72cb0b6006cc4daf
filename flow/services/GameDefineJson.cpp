#include "flow/services/GameDefineJson.h"

#include "engine/core/JsonBinding.h"
#include "engine/core/Paths.h"
#include "engine/core/RegularFile.h"

namespace {

const engine::JsonFields<GameDefine>& Fields() {
    using D = GameDefine;
    static const engine::JsonFields<D> fields = {
        engine::JsonBoolMember("Debug", &D::Debug),
        engine::JsonInt32Member("bgCoinCost", &D::bgCoinCost),
        engine::JsonInt32Member("bottleCoinCost", &D::bottleCoinCost),
        engine::JsonInt32Member("capCoinCost", &D::capCoinCost),
        engine::JsonInt32Member("watchCoinGainInShop", &D::watchCoinGainInShop),
        engine::JsonInt32Member("normalCoinGain", &D::normalCoinGain),
        engine::JsonInt32Member("watchCoinGain", &D::watchCoinGain),
        engine::JsonInt32Member("noRedEnvelopeLevels", &D::noRedEnvelopeLevels),
        engine::JsonInt32Member("insertJumpLevel", &D::insertJumpLevel),
        engine::JsonInt32Member("bottleFinishInInsertJump", &D::bottleFinishInInsertJump),
        engine::JsonInt32Member("bottleMinNum", &D::bottleMinNum),
        engine::JsonFloatMember("baseSpeedUpTime", &D::baseSpeedUpTime),
        engine::JsonInt32Member("emptyBottleLimit", &D::emptyBottleLimit),
        engine::JsonFloatMember("bottlePosOneRow", &D::bottlePosOneRow),
        engine::JsonFloatMember("bottlePosTwoRow1", &D::bottlePosTwoRow1),
        engine::JsonFloatMember("bottlePosTowRow2", &D::bottlePosTowRow2),
        engine::JsonFloatMember("pipeOffset", &D::pipeOffset),
    };
    return fields;
}

}  // namespace

engine::Loaded<GameDefine> GameDefineFromJson(const std::string& text) {
    static const engine::JsonWording wording{"GameDefine", engine::JsonSpelling::Dotted};
    return engine::LoadJsonFields(text, wording, Fields(), engine::UnknownKeys::Reject);
}

engine::Loaded<GameDefine> LoadGameDefine() {
    const std::string path = engine::Paths::ContentPath() + "/game_define.json";
    std::string text, why;
    if (!engine::ReadRegularFile(path, text, why)) return engine::Loaded<GameDefine>::Fail(why);
    auto define = GameDefineFromJson(text);
    if (!define) define.error = path + ": " + define.error;
    return define;
}
