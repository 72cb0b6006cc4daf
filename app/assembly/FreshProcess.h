#pragma once
// Puts the whole process back to the state of a fresh start: engine objects, scenes, time,
// routines, tweens, event bus, singletons, pools, log, audio, services, paths, input, sprites,
// font, GUI, quality, screen size, then every game static and the wiring between rooms. For the
// test harness and the fuzz targets that run the game once per input.
void ResetToFreshProcess();
