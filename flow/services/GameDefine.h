#pragma once
// Economy and layout tuning values (content/game_define.json); the defaults apply to every
// member the asset leaves out.
#include <optional>
#include <string>

struct GameDefine {
    bool Debug = false;                 // the debug console switch
    int bgCoinCost = 500;               // shop prices
    int bottleCoinCost = 500;
    int capCoinCost = 500;
    int watchCoinGainInShop = 500;      // coins shown for the shop's video button
    int normalCoinGain = 500;           // coins for finishing or skipping a level
    int watchCoinGain = 500;            // coins for the video reward on the settle page and in the shop
    int noRedEnvelopeLevels = 5;        // not read by the game
    int insertJumpLevel = 6;            // not read by the game
    int bottleFinishInInsertJump = 3;   // not read by the game
    int bottleMinNum = 5;               // not read by the game
    float baseSpeedUpTime = 10;         // belongs to the speed-up page, which nothing opens
    int emptyBottleLimit = 5;           // cap of the stock of extra bottles
    float bottlePosOneRow = 0.5f;       // board layout, one row
    float bottlePosTwoRow1 = 0.66f;     // board layout, upper of two rows
    float bottlePosTowRow2 = 0.38f;     // board layout, lower of two rows
    float pipeOffset = 2;               // board layout of pipes

    bool operator==(const GameDefine&) const = default;
};
