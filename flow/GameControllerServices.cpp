// The game controller's services: the withdrawal tiers from the server, the player data upload,
// and the small helpers the pages share.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "flow/services/MoneyRounding.h"
#include "platform/AppManager.h"
#include "puzzle/PuzzleDatabase.h"
#include "record/RecordManager.h"

using Quorlen::Tools::AppManager;

void GameController::PadGetRmb(std::size_t tiers) {
    std::vector<bool>& getRmb = RecordManager::RecordData().GetRMB;
    while (getRmb.size() < tiers) getRmb.push_back(false);
}

// Services ---------------------------------------------------------------------------------------

void GameController::ResetCashRules(std::function<void()> callback) {
    AppManager::GetWithdrawConfig([callback](bool success, const std::optional<Quorlen::Tools::WithdrawConfig>& reply) {
        if (!success || !reply || reply->ec != 0) return;
        const WaterPuzzle::PuzzleDatabase* db = LevelDatabase();
        if (!db) return;
        if (reply->withdrawConfig.empty()) {
            // Every page indexes the tier list; an empty list from the server must not replace it.
            engine::Log::Warning("reset cash rules: the server sent no withdrawal tier; keeping the current ones");
            return;
        }
        db->cashRules.clear();
        for (const auto& item : reply->withdrawConfig)
            db->cashRules.push_back({item.degree, item.cash, item.logindaylimit, item.videonumlimiit,
                                     item.levellimit - 1});  // the server counts levels from 1
        PadGetRmb(db->cashRules.size());
        if (callback) callback();
    });
    // Without waiting for the reply.
    engine::Log::Debug("reset cash rules callback" + std::to_string(RecordManager::RecordData().GetRMB.size()));
    if (const WaterPuzzle::PuzzleDatabase* db = LevelDatabase()) PadGetRmb(db->cashRules.size());
}

void GameController::UploadPlayerDataToServer() {
    RecordData& record = RecordManager::RecordData();
    AppManager::UpdatePlayerData(record.CurLevelIndex(), static_cast<float>(record.CashPool()), true);
}

std::string GameController::invertTime(int leftseconds) {
    const int seconds = std::max(0, leftseconds);
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - hours * 60;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

double GameController::RandomNumberAt(float minimum, float maximum, int Len, double u) {
    // The span is taken in single precision, as the bounds are given.
    const double value = static_cast<double>(maximum - minimum) * u + static_cast<double>(minimum);
    return Rewards::RoundToDecimals(value, Len);
}

double GameController::GetRandomNumber(float minimum, float maximum, int Len) {
    // 32 random bits over 2^32: a draw in [0, 1) that never reaches 1.
    const double u = static_cast<double>(engine::Random::Generator()()) / 4294967296.0;
    return RandomNumberAt(minimum, maximum, Len, u);
}

