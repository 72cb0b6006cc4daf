#include "flow/pages/MainPageButtonAnimator.h"

#include "engine/core/Transform.h"

void MainPageButtonAnimator::OnEnable() { Hold(); }

// Late update runs after the tweens of the frame, so the pose wins over a running scale tween.
void MainPageButtonAnimator::LateUpdate() { Hold(); }

void MainPageButtonAnimator::Hold() { transform()->setLocalScale(restScale); }
