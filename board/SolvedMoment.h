#pragma once
// The board's short "solved" flourish: the bottles hop one after another, left to right, while the
// confetti falls, so the finished board has its moment before the settle page opens.
#include <vector>

class BottleController;

// Runs for about 0.3 s plus 0.04 s per bottle; the bottles end at the scale they started at.
void PlayBoardSolvedMoment(const std::vector<BottleController*>& bottles);
