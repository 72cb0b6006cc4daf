#pragma once

// Every page id once, in id order: the enum, its count and the names come from this list (the
// page registry in app/assembly then gives each built page its class).
#define WATERSORT_UI_PAGES(PAGE)                                                                \
    PAGE(Splash) PAGE(Main) PAGE(Settle) PAGE(Rate) PAGE(Info) PAGE(Tips) PAGE(Shop) PAGE(Start) \
    PAGE(NormalChallengeLevelSettle) PAGE(FirstNormalChallengeLevelSettle) PAGE(Wallet)         \
    PAGE(RedEnvelope) PAGE(Record) PAGE(Rule) PAGE(ExtraBottle) PAGE(SpeedUp) PAGE(Challenge)   \
    PAGE(ChallengeLevelSettle) PAGE(ChallengeLevelFailed) PAGE(ChallengeLevelExit)              \
    PAGE(NormalChallenge) PAGE(FirstNormalChallenge) PAGE(Protocal) PAGE(Mask)

enum class UIPageId : int {
#define WATERSORT_PAGE_ID(name) name,
    WATERSORT_UI_PAGES(WATERSORT_PAGE_ID)
#undef WATERSORT_PAGE_ID
};

inline constexpr int kUIPageIdCount = 0
#define WATERSORT_PAGE_COUNT(name) +1
    WATERSORT_UI_PAGES(WATERSORT_PAGE_COUNT)
#undef WATERSORT_PAGE_COUNT
    ;

// The ids the game's documents and saved settings use.
static_assert(static_cast<int>(UIPageId::Settle) == 2 && static_cast<int>(UIPageId::Wallet) == 10 &&
              static_cast<int>(UIPageId::Challenge) == 16 && static_cast<int>(UIPageId::NormalChallenge) == 20 &&
              static_cast<int>(UIPageId::Mask) == 23 && kUIPageIdCount == 24);

const char* UIPageIdName(UIPageId id);
