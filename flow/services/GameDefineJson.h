#pragma once
// Reading GameDefine from its JSON asset. Missing members keep their defaults; an unknown member
// or one of the wrong type is refused with a message naming it, so a typo in the tuning file is
// caught when the game starts instead of silently playing with a default.
#include <optional>
#include <string>

#include "flow/services/GameDefine.h"

std::optional<GameDefine> GameDefineFromJson(const std::string& text, std::string& error);
// content/game_define.json of the content folder; nothing (and the reason in error) when it is
// missing or broken.
std::optional<GameDefine> LoadGameDefine(std::string& error);
