#include "engine/sdl/Window.h"

#include <SDL.h>

#include <GLES3/gl3.h>

#include "engine/core/DeviceInfo.h"
#include "engine/core/DriverLeaks.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine::sdl {

#ifdef __EMSCRIPTEN__
namespace {
// A browser runs no frames for a hidden tab, so its hiding is heard as the event is raised, as a
// phone's app going to the background is (the time of leaving is saved then), not at the next
// frame, which may never come.
int HearTabVisibility(void* userdata, SDL_Event* e) {
    // SDL ignores the result of an event watch, so 1 is returned throughout.
    if (e->type != SDL_WINDOWEVENT) return 1;
    // This is the window's hiddenTab_, so the watch must be removed before the Window dies, which
    // Close does.
    bool& hidden = *static_cast<bool*>(userdata);
    // The flag lets a repeated event count once, so pausing and resuming alternate.
    if (e->window.event == SDL_WINDOWEVENT_HIDDEN && !hidden) {
        hidden = true;
        Engine::Get().SetApplicationPaused(true);
    } else if (e->window.event == SDL_WINDOWEVENT_SHOWN && hidden) {
        hidden = false;
        Engine::Get().SetApplicationPaused(false);
    }
    return 1;
}
}  // namespace
#endif

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o, std::string& error) {
    KeepDriverMapped();
    // X11 keeps SDL's own choice, GLX: EGL forced there draws the same pixels but costs the X
    // server about 2 ms a frame under Xvfb. SDL_VIDEO_X11_FORCE_EGL=1 still picks EGL.
    // We handle touches ourselves; synthesised mouse events would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.stencil ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error = std::string("SDL window cannot open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    UpdateSize();
    auto glString = [](GLenum name) {
        const GLubyte* v = glGetString(name);
        return std::string(v ? reinterpret_cast<const char*>(v) : "unknown");
    };
    DeviceInfo::SetGraphics("OpenGLES3", glString(GL_RENDERER), glString(GL_VERSION), glString(GL_VENDOR));
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    Screen::SetFullScreenHandler([this](bool on) {
        if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN : 0) != 0)
            Log::Warning(std::string("Full screen cannot change: ") + SDL_GetError());
        if (window_) UpdateSize();
    });
    Log::Info("Window " + std::to_string(width_) + "x" + std::to_string(height_) + " on " + SDL_GetCurrentVideoDriver() +
              ", " + glVersion());
#ifdef __EMSCRIPTEN__
    SDL_AddEventWatch(HearTabVisibility, &hiddenTab_);
#endif
    return true;
}

void Window::Close() {
#ifdef __EMSCRIPTEN__
    if (window_) SDL_DelEventWatch(HearTabVisibility, &hiddenTab_);
#endif
    // Tied to window_, so that a Window which never opened does not clear the handler set by
    // another.
    if (window_) Screen::SetFullScreenHandler(nullptr);
    // The context is deleted before the window it was made for. Both pointers are then set to
    // null, so the destructor's Close does nothing after an explicit one.
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL frees what SDL keeps for the process (hints, driver lists).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

// glGetString needs a current context, so without one the answer is "no GL". Otherwise the text
// reads as the version with the renderer in brackets.
std::string Window::glVersion() const {
    const GLubyte* v = context_ ? glGetString(GL_VERSION) : nullptr;
    const GLubyte* r = context_ ? glGetString(GL_RENDERER) : nullptr;
    std::string out = v ? reinterpret_cast<const char*>(v) : "no GL";
    if (r) out += std::string(" (") + reinterpret_cast<const char*>(r) + ")";
    return out;
}

void Window::UpdateSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // A window 400 units wide with an 800 pixel drawable gives a scale of 2. The fallback of 1
    // avoids dividing by a zero size.
    scaleX_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1;
    scaleY_ = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1;
    Screen::SetSize(width_, height_);
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

namespace {
// For a key that is not listed it returns false and leaves `out` unset, so callers must test the
// result before using the key.
bool MapKey(SDL_Keycode k, Key& out) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: out = Key::Escape; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN: out = Key::Enter; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_F2: out = Key::F2; return true;
    case SDLK_F3: out = Key::F3; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_EQUALS: out = Key::Equals; return true;
    case SDLK_MINUS: out = Key::Minus; return true;
    case SDLK_0: out = Key::Alpha0; return true;
    default: return false;
    }
}
}  // namespace

void Window::PollEvents() {
    SDL_Event e;
    // SDL gives window units with y growing downwards; the engine gets pixels with y growing
    // upwards. With a height of 600 and a scale of 2, a click at y 100 becomes 600 - 200 = 400.
    auto mouse = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * scaleX_, static_cast<float>(height_) - static_cast<float>(y) * scaleY_};
    };
    // Finger positions are fractions of the window from 0 to 1, so they take the drawable size and
    // no scale. With a height of 600, y 0.25 becomes 450.
    auto finger = [&](float x, float y) { return Vec2{x * static_cast<float>(width_), (1 - y) * static_cast<float>(height_)}; };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Engine::Get().Quit(); break;
        case SDL_WINDOWEVENT:
            // One change of size can raise both events. UpdateSize only reads the current state
            // again, so the second call does no harm.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
            // After each of these the window's contents may have to be drawn again. The flag is
            // raised here and not lowered by later events.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                exposed_ = true;
            break;
        // The pause comes before the app leaves the foreground, while it can still work, and the
        // resume only once it is back.
        case SDL_APP_WILLENTERBACKGROUND: Engine::Get().SetApplicationPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Engine::Get().SetApplicationPaused(false); break;
        case SDL_KEYDOWN: {
            Key k;
            // Repeats are dropped, so a held key is queued as one press until it is let go.
            if (!e.key.repeat && MapKey(e.key.keysym.sym, k)) Input::QueueKeyDown(k);
            break;
        }
        case SDL_KEYUP: {
            Key k;
            if (MapKey(e.key.keysym.sym, k)) Input::QueueKeyUp(k);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A click that SDL made from a touch is skipped, as the finger cases below report that
            // touch already.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointer(PointerEventType::Down, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointer(PointerEventType::Up, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointer(PointerEventType::Move, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The wheel event is read only for its turn, so the pointer's place is asked for here,
            // in the same window units as the other mouse events.
            SDL_GetMouseState(&mx, &my);
            // preciseY keeps the fractions of a notch that smooth wheels and touchpads report.
            float notches = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, and negating it gives both settings the
            // same meaning.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::QueuePointer(PointerEventType::Wheel, mouse(mx, my), notches);
            break;
        }
        // One pointer: the first finger down leads until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
            // -1 means that no finger leads. If A and then B go down, B is ignored; when A lifts,
            // B does not take over, and the next new touch leads.
            if (finger_ == -1) {
                finger_ = static_cast<long long>(e.tfinger.fingerId);
                Input::QueuePointer(PointerEventType::Down, finger(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            // Only the leading finger's lift frees the slot, so each queued Down of a touch is
            // matched by the Up of the same finger.
            if (finger_ == static_cast<long long>(e.tfinger.fingerId)) {
                finger_ = -1;
                Input::QueuePointer(PointerEventType::Up, finger(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ == static_cast<long long>(e.tfinger.fingerId))
                Input::QueuePointer(PointerEventType::Move, finger(e.tfinger.x, e.tfinger.y));
            break;
        default: break;
        }
    }
}

}  // namespace engine::sdl
