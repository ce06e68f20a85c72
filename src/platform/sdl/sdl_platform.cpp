// The Linux desktop backend: SDL2 windows with a compatibility OpenGL context, SDL events turned
// into the game's messages, SDL message boxes (echoed to stderr), frame pacing at the swap.
// Files come from posix/, the sequencer from sdl_sequencer.cpp (FluidSynth).
//
// What it cannot do, and where it departs from platform.h:
//  - One window at a time, and one window procedure: the first registered class's serves it. A
//    class's style, extra bytes, icon and cursor are not used.
//  - adjustWindowRect leaves the rectangle as it is: the window manager draws the frame, so the
//    outer size given to createWindow is taken as the client size.
//  - The pixel format is fixed when the window is made (double-buffered, at least 5 bits a colour
//    channel, a 16-bit depth buffer): choosePixelFormat and setPixelFormat only confirm a request
//    and ignore the colour and depth bits it asks for.
//  - changeDisplayMode switches nothing by itself: it grants a size the display lists (at any
//    depth), and the next popup window is made full screen in it.
//  - No SystemCommand messages (the screen saver is kept off instead), no Activate when the focus
//    goes elsewhere, no character messages from translateMessage. defaultWindowProcedure acts only
//    on SystemCommandClose. focusWindow is the window last given setFocus.
//  - messageBox ignores its owner and every flag but Yes/No and the stop and exclamation icons;
//    with no display to show it on, it answers No to a question and Ok otherwise.
//  - swapBuffers holds frames to at most 60 a second (common/frame_pacer.h).
//  - The sequencer's error codes are its own (1 to 4, see sdl_sequencer.cpp), not the desktop's;
//    a machine without sound fails the open, quietly.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/common/frame_pacer.h"
#include "platform/posix/monotonic_clock.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keys.h"

struct platform::InstanceObject {};
struct platform::WindowObject {
    SDL_Window* sdl = nullptr;
};
struct platform::DeviceContextObject {
    WindowObject* window = nullptr;
};
struct platform::RenderingContextObject {
    SDL_GLContext context = nullptr;
};

namespace {

using namespace platform;

struct State {
    InstanceObject instance;
    bool videoReady = false;
    std::map<std::string, WindowClass> classes;
    WindowObject* window = nullptr;  // the one live window
    WindowObject* focus = nullptr;
    bool modeChanged = false;  // a full-screen mode was granted for the next popup window
    int modeWidth = 0, modeHeight = 0;
    std::mutex postedLock;
    std::deque<Message> posted;   // posted by the game or by the sequencer thread
    std::deque<Message> pending;  // translated from SDL events, not yet taken
    posix::MonotonicClock clock;  // SDL_Delay sleeps whole milliseconds only
    common::FramePacer pacer{clock};
};

State& state() {
    static State s;
    return s;
}

// SDL is started on first use. Only real displays: without one, opening the window fails and says
// so, instead of running invisibly on an offscreen driver.
bool videoReady() {
    State& s = state();
    if (s.videoReady) return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "rpg: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_DisableScreenSaver();
    s.videoReady = true;
    return true;
}

bool isLive(WindowObject* window) { return window && window == state().window; }

WindowProcedure procedure() {
    State& s = state();
    return s.classes.empty() ? nullptr : s.classes.begin()->second.procedure;
}

void queue(std::deque<Message>& messages, MessageType type, std::uintptr_t wParam = 0,
           std::intptr_t lParam = 0) {
    Message message;
    message.window = state().window;
    message.type = type;
    message.wParam = wParam;
    message.lParam = lParam;
    messages.push_back(message);
}

void translateEvent(const SDL_Event& event) {
    State& s = state();
    if (!s.window) return;
    switch (event.type) {
    case SDL_QUIT: queue(s.pending, MessageType::Close); break;
    case SDL_WINDOWEVENT:
        if (SDL_GetWindowFromID(event.window.windowID) != s.window->sdl) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: queue(s.pending, MessageType::Close); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            queue(s.pending, MessageType::Activate, static_cast<std::uintptr_t>(1u << 16));
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: queue(s.pending, MessageType::Activate, 1); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(s.window->sdl, &width, &height);
            queue(s.pending, MessageType::Size, 0, makeSizeParam(width, height));
            break;
        }
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        sdl::KeyMessage key = sdl::translateKey(event.key.keysym.scancode, event.key.keysym.sym,
                                                static_cast<SDL_Keymod>(event.key.keysym.mod));
        if (key.virtualKey == 0) break;
        bool down = event.type == SDL_KEYDOWN;
        MessageType type = key.system ? (down ? MessageType::SystemKeyDown : MessageType::SystemKeyUp)
                                      : (down ? MessageType::KeyDown : MessageType::KeyUp);
        queue(s.pending, type, static_cast<std::uintptr_t>(key.virtualKey));
        break;
    }
    default: break;
    }
}

}  // namespace

namespace platform::sdl {
void postMessage(const Message& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.postedLock);
    s.posted.push_back(message);
}

void stopBeforeQueueGoes(void (*stop)()) {
    // Functions registered once a static object is made run before it is destroyed.
    state();
    std::atexit(stop);
}
}  // namespace platform::sdl

namespace platform {

InstanceHandle moduleHandle() { return &state().instance; }

bool registerWindowClass(const WindowClass& windowClass) {
    State& s = state();
    if (!windowClass.name || !windowClass.procedure || s.classes.count(windowClass.name)) return false;
    s.classes[windowClass.name] = windowClass;
    return true;
}

bool unregisterWindowClass(const char* name, InstanceHandle) {
    State& s = state();
    if (!name || !s.classes.count(name) || s.window) return false;
    s.classes.erase(name);
    return true;
}

// The window manager draws the frame around an SDL window: the outer size asked for is the
// client size.
bool adjustWindowRect(Rect&, std::uint32_t, bool, std::uint32_t) { return true; }

WindowHandle createWindow(const WindowSpec& windowSpec) {
    State& s = state();
    if (!windowSpec.className || !s.classes.count(windowSpec.className) || s.window || !videoReady())
        return nullptr;
    bool popup = (windowSpec.style & windowStyle::Popup) != 0;
    bool fullscreenWindow = popup && s.modeChanged;

    // The pixel format is part of the window on X11: ask for it before creating the window.
    // A compatibility context: the game draws with glBegin and display lists.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullscreenWindow)
        flags |= SDL_WINDOW_FULLSCREEN;
    else if (popup)
        flags |= SDL_WINDOW_BORDERLESS;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(windowSpec.title ? windowSpec.title : "", windowSpec.x,
                                          windowSpec.y, windowSpec.width, windowSpec.height, flags);
    if (!window) {
        std::fprintf(stderr, "rpg: %s\n", SDL_GetError());
        return nullptr;
    }
    if (fullscreenWindow) {
        SDL_DisplayMode mode{};
        mode.w = s.modeWidth;
        mode.h = s.modeHeight;
        SDL_DisplayMode closest{};
        if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(window, &closest);
    }
    auto* object = new WindowObject{window};
    s.window = object;
    return object;
}

bool destroyWindow(WindowHandle window) {
    State& s = state();
    if (!isLive(window)) return false;
    SDL_DestroyWindow(window->sdl);
    if (s.focus == window) s.focus = nullptr;
    s.window = nullptr;
    s.pending.clear();  // events of the old window die with it
    delete window;
    return true;
}

void showWindow(WindowHandle window) {
    if (!isLive(window)) return;
    SDL_ShowWindow(window->sdl);
    // As on the desktop the game was written for, showing sends the client size at once.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
    if (WindowProcedure proc = procedure()) {
        proc(window, MessageType::Size, 0, makeSizeParam(width, height));
        proc(window, MessageType::Activate, 1, 0);
    }
}

void setForegroundWindow(WindowHandle window) {
    if (isLive(window)) SDL_RaiseWindow(window->sdl);
}

void setFocus(WindowHandle window) {
    if (!isLive(window)) return;
    SDL_SetWindowInputFocus(window->sdl);
    state().focus = window;
}

WindowHandle focusWindow() {
    State& s = state();
    return s.focus && s.focus == s.window ? s.focus : nullptr;
}

// Exclusive full screen only where the display offers exactly this size; otherwise the game asks
// its own question.
bool changeDisplayMode(int width, int height, int) {
    State& s = state();
    if (!videoReady()) return false;
    int modes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) {
            s.modeChanged = true;
            s.modeWidth = width;
            s.modeHeight = height;
            return true;
        }
    }
    return false;
}

void restoreDisplayMode() {
    State& s = state();
    if (s.window && (SDL_GetWindowFlags(s.window->sdl) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowFullscreen(s.window->sdl, 0);
    s.modeChanged = false;
}

void showCursor(bool show) {
    if (state().videoReady) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

DeviceContext getDeviceContext(WindowHandle window) {
    if (!isLive(window)) return nullptr;
    return new DeviceContextObject{window};
}

bool releaseDeviceContext(WindowHandle window, DeviceContext dc) {
    if (!dc || dc->window != window) return false;
    delete dc;
    return true;
}

// The format was fixed when the window was made; these only confirm the request is usable.
int choosePixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
    return dc && isLive(dc->window) && request.colorBits > 0 ? 1 : 0;
}

bool setPixelFormat(DeviceContext dc, int format, const PixelFormatRequest&) {
    return dc && isLive(dc->window) && format == 1;
}

RenderingContext createRenderingContext(DeviceContext dc) {
    if (!dc || !isLive(dc->window)) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(dc->window->sdl);
    if (!context) {
        std::fprintf(stderr, "rpg: %s\n", SDL_GetError());
        return nullptr;
    }
    return new RenderingContextObject{context};
}

bool makeCurrent(DeviceContext dc, RenderingContext rc) {
    if (!dc && !rc) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    if (!dc || !rc || !isLive(dc->window)) return false;
    if (SDL_GL_MakeCurrent(dc->window->sdl, rc->context) != 0) return false;
    // Vsync where the driver has it; the limiter in swapBuffers covers the rest.
    SDL_GL_SetSwapInterval(1);
    return true;
}

bool deleteRenderingContext(RenderingContext rc) {
    if (!rc) return false;
    SDL_GL_DeleteContext(rc->context);
    delete rc;
    return true;
}

bool swapBuffers(DeviceContext dc) {
    if (!dc || !isLive(dc->window)) return false;
    SDL_GL_SwapWindow(dc->window->sdl);
    state().pacer.frameDone();
    return true;
}

int messageBox(WindowHandle, const char* text, const char* caption, unsigned flags) {
    // Also on stderr: a player who started the game from a terminal, or a machine without a
    // display, still learns what went wrong.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    bool yesNo = (flags & 0xF) == box::YesNo;
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    if ((flags & 0xF0) == box::IconStop)
        kind = SDL_MESSAGEBOX_ERROR;
    else if ((flags & 0xF0) == box::IconExclamation)
        kind = SDL_MESSAGEBOX_WARNING;
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, box::AnswerOk,
         "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, box::AnswerYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, box::AnswerNo, "No"}};
    SDL_MessageBoxData data{};
    data.flags = kind;
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    data.numbuttons = yesNo ? 2 : 1;
    data.buttons = yesNo ? yesNoButtons : okButton;
    int answer = 0;
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer <= 0)
        answer = yesNo ? box::AnswerNo : box::AnswerOk;  // no display: the safe answer
    return answer;
}

std::intptr_t defaultWindowProcedure(WindowHandle window, MessageType type, std::uintptr_t wParam,
                                     std::intptr_t) {
    // The one default action that matters here: the system menu's close asks the window to close.
    if (type == MessageType::SystemCommand && wParam == SystemCommandClose && isLive(window)) {
        if (WindowProcedure proc = procedure()) proc(window, MessageType::Close, 0, 0);
    }
    return 0;
}

void postQuitMessage(int exitCode) {
    Message quit;
    quit.type = MessageType::Quit;
    quit.wParam = static_cast<std::uintptr_t>(exitCode);
    sdl::postMessage(quit);
}

bool peekMessage(Message& out) {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.postedLock);
        if (!s.posted.empty()) {
            out = s.posted.front();
            s.posted.pop_front();
            return true;
        }
    }
    if (s.pending.empty() && s.videoReady) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) translateEvent(event);
    }
    if (s.pending.empty()) return false;
    out = s.pending.front();
    s.pending.pop_front();
    return true;
}

void translateMessage(const Message&) {}

std::intptr_t dispatchMessage(const Message& message) {
    if (!isLive(message.window)) return 0;
    WindowProcedure proc = procedure();
    return proc ? proc(message.window, message.type, message.wParam, message.lParam) : 0;
}

}  // namespace platform
