#pragma once
// All of the player's progress, saved whole to the save file. Plain members are stored as they
// are; the properties below carry the game's rules (caps, clamps, change events).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/DateTime.h"
#include "record/OrderedIntBoolMap.h"

class RecordData {
public:
    static constexpr int kMaxCoins = 99999;
    // Cap of the extra-bottle stock: the tuning value, handed in by the game controller when it
    // reads the tuning (the record sits below it); the tuning's default until then.
    static inline int emptyBottleLimit = 5;

    // lastLoginDay is the moment of construction.
    RecordData();

    // Plain members, in the order the save file lists them.
    int MaxCurLevelIndex = 0;          // main levels passed; the level shown is this + 1
    int totalADNum = 0;                // rewarded videos watched
    int nowWalletContentIndex = 0;     // withdrawal tier worked towards
    std::vector<bool> GetRMB;          // per withdrawal tier: already withdrawn
    int bottleFull = 0;                // times the full-bottle hint was shown
    int colorWrong = 0;                // times the wrong-colour hint was shown
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;  // unused, always 0
    DateTime lastLoginDay;             // creation time of the record; never changed
    int RedEnvelopeInterval = 2;       // levels between red envelopes
    bool RatePageClicked = false;
    float LeftTime = 0;                // seconds of doubled speed left (nothing sets it)
    int SpeedUpScale = 1;              // 1 or 2
    int loginDayNum = 1;
    int GETRewardTimes = 0;            // challenge sign-in rewards taken = next challenge level
    int NormalChallengeIndex = 0;
    bool NormalChallengeClicked = false;
    std::int64_t offLineTime = 0;      // binary date-time of the last leave; 0 = never
    bool PrivacyAgree = false;
    bool isFirstLoginBindWx = false;
    int skipLevelCount = 0;            // levels skipped today

    // CurLevelIndex: the database position of the level to play. Setting it broadcasts
    // "OnLevelUpdate" with MaxCurLevelIndex (the count shown), not with the value.
    int CurLevelIndex() const { return curLevelIndex; }
    void SetCurLevelIndex(int value);

    // CoinCount: at most 99999. Setting reports the uncapped change to analytics, then
    // broadcasts "OnCoinUpdate" and "OnFirstGuideUpdate" with the stored count.
    int CoinCount() const { return coinCount; }
    void SetCoinCount(int value);

    int UndoTimes() const { return _undoTimes; }
    void SetUndoTimes(int value) { _undoTimes = value; }

    // BottleAmount: capped at GameDefine.emptyBottleLimit.
    int BottleAmount() const { return _bottleAmount; }
    void SetBottleAmount(int value);

    // Selected names; nothing until the first-run unlocks pick one.
    const std::optional<std::string>& SelectedBottleName() const { return selectedBottleName; }
    void SetSelectedBottleName(std::optional<std::string> name) { selectedBottleName = std::move(name); }
    const std::optional<std::string>& SelectedBgName() const { return selectedBgName; }
    void SetSelectedBgName(std::optional<std::string> name) { selectedBgName = std::move(name); }
    const std::optional<std::string>& SelectCapName() const { return selectCapName; }
    void SetSelectCapName(std::optional<std::string> name) { selectCapName = std::move(name); }

    // Read-only lists: the list itself is changed in place.
    std::vector<std::string>& UnlockedBottleNames() { return unlockedBottleNames; }
    const std::vector<std::string>& UnlockedBottleNames() const { return unlockedBottleNames; }
    std::vector<std::string>& UnlockBgNames() { return unlockBgNames; }
    const std::vector<std::string>& UnlockBgNames() const { return unlockBgNames; }
    std::vector<std::string>& UnlockedCapNames() { return unlockedCapNames; }
    const std::vector<std::string>& UnlockedCapNames() const { return unlockedCapNames; }

    // CashPool: RMB, never below 0; setting broadcasts "OnCashUpdate" with the stored value.
    double CashPool() const { return _cashPool; }
    void SetCashPool(double value);

    // Reading it while it is 2 or more sets RedEnvelopeInterval to 4 (saving reads it too).
    int SkipRedEnvelopeCount();
    void SetSkipRedEnvelopeCount(int value) { _skipRedEnvelopeCount = value; }

    OrderedIntBoolMap& NormalChallengeRewardGet() { return normalChallengeRewardGet; }
    const OrderedIntBoolMap& NormalChallengeRewardGet() const { return normalChallengeRewardGet; }

    // Membership tests, and adding a name only when absent. Unlocking neither selects nor saves.
    bool IsBottleUnlocked(const std::string& name) const;
    void UnlockBottle(const std::string& name);
    bool IsBgUnlocked(const std::string& name) const;
    void UnlockBg(const std::string& name);
    bool IsCapUnlocked(const std::string& name) const;
    void UnlockCap(const std::string& name);

    // The flag of a normal-challenge reward; an unknown id is stored as false (so the next save
    // lists it) and yields false.
    bool IsRewardGot(int id);
    void GetReward(int id);

private:
    int curLevelIndex = 0;
    int coinCount = 0;
    int _undoTimes = 5;
    int _bottleAmount = 0;
    std::optional<std::string> selectedBottleName;
    std::vector<std::string> unlockedBottleNames;
    std::optional<std::string> selectedBgName;
    std::vector<std::string> unlockBgNames;
    std::optional<std::string> selectCapName;
    std::vector<std::string> unlockedCapNames;
    double _cashPool = 0;
    int _skipRedEnvelopeCount = 0;
    OrderedIntBoolMap normalChallengeRewardGet;
};
