/*
 * Gives each page of the game a fixed number and declares the function that turns such an id into
 * text.
 */
#pragma once

enum class UIPageId : int {
    Splash = 0,
    Main = 1,
    Settle = 2,
    Rate = 3,
    Info = 4,
    Tips = 5,
    Shop = 6,
    Start = 7,
    NormalChallengeLevelSettle = 8,
    FirstNormalChallengeLevelSettle = 9,
    Wallet = 10,
    RedEnvelope = 11,
    Record = 12,
    Rule = 13,
    ExtraBottle = 14,
    SpeedUp = 15,
    Challenge = 16,
    ChallengeLevelSettle = 17,
    ChallengeLevelFailed = 18,
    ChallengeLevelExit = 19,
    NormalChallenge = 20,
    FirstNormalChallenge = 21,
    Protocal = 22,
    Mask = 23,
};

/* The ids run from 0 to 23 without gaps, so the count is Mask + 1. */
inline constexpr int kUIPageIdCount = 24;
const char* UIPageIdName(UIPageId id);
