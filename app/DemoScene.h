#pragma once
// A showcase of the engine's drawing: a board of bottles with layered water (one tilted, its
// surface level), a particle burst and a UI canvas with a panel, buttons, a slider, a toggle
// and texts in Chinese and English. Registers the scene "Demo" and loads it.
void BuildDemoScene();
