#pragma once
// Starts the main level at the record's saved position: what the start button and the splash
// page do once they are done. One place, so that the switch to the game controller's own level
// start is one line.
void StartSavedLevel();
