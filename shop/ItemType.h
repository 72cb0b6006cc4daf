#pragma once
// The shop's three kinds of look, one tab each.

enum class ItemType : int {
    Background = 0,
    Bottle = 1,
    Cap = 2,
};
