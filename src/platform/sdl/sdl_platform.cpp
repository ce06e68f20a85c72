// The Linux desktop backend: SDL2 windows with a compatibility OpenGL context, SDL events turned
// into the game's messages, SDL message boxes (echoed to stderr), frame pacing at the swap.
// Files come from posix/, the sequencer from sdl_sequencer.cpp (FluidSynth).
//
// What it cannot do, and where it departs from platform.h:
//  - One window at a time, and one window procedure: the first registered class's serves it. A
//    class's style, extra bytes, icon and cursor are not used.
//  - adjustWindowRect leaves the rectangle as it is: the window manager draws the frame, so the
//    outer size given to createWindow is taken as the client size.
//  - Presentation: the game's client area stays the size it asked for (640x480), but the window
//    shows that picture scaled: the game draws into an offscreen framebuffer of its own size, which
//    swapBuffers copies into the window at the largest size of its aspect that fits, black around
//    it (offscreen_picture.h). A window opens at the largest whole multiple that fits the display
//    (or --scale N), may be resized freely, and gets no Size message when it is: the client area
//    the game sees has not changed. With --scale 1, or where the driver has no framebuffer
//    objects, a window is today's plain one: its size is the client size.
//  - The pixel format is fixed when the window is made (double-buffered, at least 5 bits a colour
//    channel, a 16-bit depth buffer): choosePixelFormat and setPixelFormat only confirm a request
//    and ignore the colour and depth bits it asks for.
//  - changeDisplayMode switches nothing: it grants every request, and the next popup window is a
//    borderless window covering the display at the desktop's own resolution, showing the picture
//    scaled. With --exclusive-fullscreen (or without framebuffer objects) it grants only a size
//    the display lists (at any depth), and the next popup window is made full screen in that mode.
//  - Windows open on the display the last window was on, at the game's position from its corner.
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
#include "platform/sdl/command_line.h"
#include "platform/sdl/offscreen_picture.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keys.h"

struct platform::InstanceObject {};
struct platform::WindowObject {
    SDL_Window* sdl = nullptr;
    platform::sdl::Size view;   // the client size the game asked for and sees
    bool wantsScaling = false;  // shown through an offscreen picture where the driver allows
    bool scaled = false;        // it is: the game draws offscreen, the window shows it scaled
};
struct platform::DeviceContextObject {
    WindowObject* window = nullptr;
};
struct platform::RenderingContextObject {
    SDL_GLContext context = nullptr;
    platform::sdl::OffscreenPicture picture;  // made the first time it is current with a scaled window
};

namespace {

using namespace platform;

struct State {
    InstanceObject instance;
    bool videoReady = false;
    std::map<std::string, WindowClass> classes;
    WindowObject* window = nullptr;  // the one live window
    WindowObject* focus = nullptr;
    bool modeChanged = false;        // a full-screen mode was granted for the next popup window
    bool desktopFullscreen = false;  // ... as a borderless window at the desktop's resolution
    int modeWidth = 0, modeHeight = 0;
    sdl::DisplayOptions options;
    int display = 0;  // the display the last window was on: the next one opens there
    enum class Framebuffers { Unknown, Present, Missing } framebuffers = Framebuffers::Unknown;
    RenderingContextObject* current = nullptr;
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

// The display the next window opens on: the last window's, while it is still there.
int currentDisplay() {
    State& s = state();
    if (s.display < 0 || s.display >= SDL_GetNumVideoDisplays()) s.display = 0;
    return s.display;
}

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
            // Scaled, the game's client area keeps its size; the next frame goes where the new
            // size needs it (events are taken between frames).
            if (s.window->scaled && s.current)
                s.current->picture.target({width, height});
            else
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

void sdl::setDisplayOptions(const DisplayOptions& options) { state().options = options; }

WindowHandle createWindow(const WindowSpec& windowSpec) {
    State& s = state();
    if (!windowSpec.className || !s.classes.count(windowSpec.className) || s.window || !videoReady())
        return nullptr;
    bool popup = (windowSpec.style & windowStyle::Popup) != 0;
    bool fullscreenWindow = popup && s.modeChanged;
    bool desktopFullscreen = fullscreenWindow && s.desktopFullscreen;
    // Scaled: a full screen at the desktop's resolution always, a window unless --scale 1 asks for
    // the plain one; never an exclusive full screen, whose mode is the game's own size.
    bool wantsScaling = s.framebuffers != State::Framebuffers::Missing &&
                        (desktopFullscreen || (!popup && s.options.scale != 1));
    const int display = currentDisplay();
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(display, &bounds);
    sdl::Size view{windowSpec.width, windowSpec.height};
    int width = view.width, height = view.height;
    if (desktopFullscreen) {
        // The display's size from the start: without a window manager (as under Xvfb) nobody
        // else makes the window cover the display.
        width = bounds.w;
        height = bounds.h;
    } else if (wantsScaling && !fullscreenWindow) {
        SDL_Rect usable = bounds;
        SDL_GetDisplayUsableBounds(display, &usable);
        int multiple = s.options.scale;
        if (multiple == 0) multiple = sdl::windowMultiple({usable.w, usable.h}, sdl::TypicalFrame, view);
        width *= multiple;
        height *= multiple;
    }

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
    // A scaled picture fills the drawable, which a scaled desktop (Wayland, macOS) makes larger
    // than the window's logical size.
    if (wantsScaling) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (desktopFullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    else if (fullscreenWindow)
        flags |= SDL_WINDOW_FULLSCREEN;
    else if (popup)
        flags |= SDL_WINDOW_BORDERLESS;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(windowSpec.title ? windowSpec.title : "", bounds.x + windowSpec.x,
                                          bounds.y + windowSpec.y, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "rpg: %s\n", SDL_GetError());
        return nullptr;
    }
    if (fullscreenWindow && !desktopFullscreen) {
        SDL_DisplayMode mode{};
        mode.w = s.modeWidth;
        mode.h = s.modeHeight;
        SDL_DisplayMode closest{};
        if (SDL_GetClosestDisplayMode(display, &mode, &closest)) SDL_SetWindowDisplayMode(window, &closest);
    }
    auto* object = new WindowObject{window, view, wantsScaling, false};
    s.window = object;
    return object;
}

bool destroyWindow(WindowHandle window) {
    State& s = state();
    if (!isLive(window)) return false;
    int display = SDL_GetWindowDisplayIndex(window->sdl);
    if (display >= 0) s.display = display;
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
    int width = window->view.width, height = window->view.height;
    if (!window->scaled) SDL_GL_GetDrawableSize(window->sdl, &width, &height);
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

// Full screen is a window covering the display at the desktop's resolution, the picture scaled
// in it: every display can. Exclusive full screen only where the display offers exactly this
// size; otherwise the game asks its own question.
bool changeDisplayMode(int width, int height, int) {
    State& s = state();
    if (!videoReady()) return false;
    if (!s.options.exclusiveFullscreen && s.framebuffers != State::Framebuffers::Missing) {
        s.modeChanged = true;
        s.desktopFullscreen = true;
        s.modeWidth = width;
        s.modeHeight = height;
        return true;
    }
    const int display = currentDisplay();
    int modes = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == width && mode.h == height) {
            s.modeChanged = true;
            s.desktopFullscreen = false;
            s.modeWidth = width;
            s.modeHeight = height;
            return true;
        }
    }
    return false;
}

void restoreDisplayMode() {
    State& s = state();
    // Only an exclusive full screen changed the display's mode; a desktop one ends with its window.
    if (s.window &&
        (SDL_GetWindowFlags(s.window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(s.window->sdl, 0);
    s.modeChanged = false;
    s.desktopFullscreen = false;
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
    auto* rc = new RenderingContextObject;
    rc->context = context;
    return rc;
}

bool makeCurrent(DeviceContext dc, RenderingContext rc) {
    State& s = state();
    if (!dc && !rc) {
        if (SDL_GL_MakeCurrent(nullptr, nullptr) != 0) return false;
        s.current = nullptr;
        return true;
    }
    if (!dc || !rc || !isLive(dc->window)) return false;
    if (SDL_GL_MakeCurrent(dc->window->sdl, rc->context) != 0) return false;
    s.current = rc;
    // Vsync where the driver has it; the limiter in swapBuffers covers the rest.
    SDL_GL_SetSwapInterval(1);
    WindowObject* window = dc->window;
    if (!window->wantsScaling) return true;
    if (!rc->picture.made()) {
        int depthBits = 16;  // the window's own, so the picture is the one the window would show
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
        rc->picture.make(window->view, depthBits);
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
    rc->picture.target({width, height});
    window->scaled = rc->picture.made();
    s.framebuffers = window->scaled ? State::Framebuffers::Present : State::Framebuffers::Missing;
    // No framebuffer objects: today's plain window, its size the client size. (The window is not
    // shown yet.)
    if (!window->scaled && !(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowSize(window->sdl, window->view.width, window->view.height);
    return true;
}

bool deleteRenderingContext(RenderingContext rc) {
    if (!rc) return false;
    State& s = state();
    if (s.current == rc) s.current = nullptr;
    SDL_GL_DeleteContext(rc->context);  // the offscreen picture goes with it
    delete rc;
    return true;
}

bool swapBuffers(DeviceContext dc) {
    if (!dc || !isLive(dc->window)) return false;
    State& s = state();
    if (dc->window->scaled && s.current) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(dc->window->sdl, &width, &height);
        s.current->picture.present({width, height});
    }
    SDL_GL_SwapWindow(dc->window->sdl);
    s.pacer.frameDone();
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
