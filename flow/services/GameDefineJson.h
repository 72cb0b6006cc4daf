#pragma once
// Reading GameDefine from its JSON asset. Missing members keep their defaults; an unknown member
// or one of the wrong type is refused with a message naming it, so a typo in the tuning file is
// caught when the game starts instead of silently playing with a default.
#include <string>

#include "engine/core/Loaded.h"

#include "flow/services/GameDefine.h"

engine::Loaded<GameDefine> GameDefineFromJson(const std::string& text);
// content/game_define.json of the content folder, or why it is missing or broken.
engine::Loaded<GameDefine> LoadGameDefine();
