#include "app/assembly/FreshProcess.h"

#include "app/assembly/GameAssembly.h"
#include "app/assembly/StaticState.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/ImmediateGui.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Paths.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutFile.h"
#include "flow/core/Event.h"
#include "flow/core/Singleton.h"

void ResetToFreshProcess() {
    engine::Engine::ResetForTests();
    engine::ObjectPool::ClearAll();
    singleton_detail::ResetAll();
    DisconnectAllEventsForTests();
    engine::Log::ResetForTests();
    engine::Audio::ResetForTests();
    engine::Services::ResetForTests();
    engine::Paths::ResetForTests();
    engine::Input::ResetForTests();
    engine::Sprites::ResetForTests();
    engine::FontConfig::ResetForTests();
    engine::ui::ForgetReadLayouts();
    engine::ImmediateGui::ResetForTests();
    engine::QualitySettings::ResetForTests();
    engine::Screen::SetSize(720, 1280);
    ResetAllGameStatics();
    GameAssembly::Wire();
}
