// The headless backend: the platform contract for tests. Messages come from a script, rendering
// is real (Mesa through EGL on a surfaceless display, one pbuffer per window, a new context per
// window as on the desktop), and every frame, message box, window and sequencer command is kept
// for the test to read. Any operation that can fail can be made to fail.
//
// What it cannot do, and where it departs from platform.h:
//  - One window at a time; the first registered class's procedure serves it.
//  - adjustWindowRect adds a made-up frame to an overlapped window (4 pixels a side, 24 on top),
//    and createWindow takes the same frame off to find the client size.
//  - Whatever the request, a pixel format has 8 bits a colour channel and a 24-bit depth buffer
//    (more only when more is asked for).
//  - changeDisplayMode grants a mode only when the test has made full screen available (by
//    default it is not), and no display changes.
//  - Messages come only from the script. defaultWindowProcedure only logs (and returns 0);
//    translateMessage does nothing; focusWindow is the window last given setFocus.
//  - messageBox shows nothing: it answers from the test's queue, or Ok (No to a question).
//  - swapBuffers never waits: frames come as fast as they are drawn.
//  - The sequencer plays nothing and never sends a SequencerNotice; opening succeeds for any file
//    that exists, a tune or not.
//  - A failure inside Mesa, and a game still running long after its script has run out, end the
//    process (abort) instead of returning a failure.
#include <EGL/egl.h>
#include <dlfcn.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/memory_bitmap.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "platform/posix/file_mapping.h"

struct platform::InstanceObject {};
struct platform::WindowObject {
    int index = 0;  // into the window records
    int clientWidth = 0, clientHeight = 0;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLConfig config = nullptr;
    bool formatSet = false;
};
struct platform::DeviceContextObject {
    WindowObject* window = nullptr;
};
struct platform::RenderingContextObject {
    EGLContext context = EGL_NO_CONTEXT;
    DeviceContextObject* dc = nullptr;
};

namespace {

using namespace platform;
using headless::Operation;

// Borders the headless "window manager" puts around a client area of a windowed window.
constexpr long BorderSide = 4, BorderTop = 24, BorderBottom = 4;
// After the script has run out and the window has been asked to close, a game that still does not
// quit is stopped after this many idle passes rather than hanging the test.
constexpr int IdlePassesAfterScript = 100000;

struct ScriptStep {
    bool frameMark = false;
    Message message;
};

struct State {
    InstanceObject instance;
    std::deque<ScriptStep> script;
    std::deque<Message> posted;
    std::function<void()> refill;
    bool closeAtEnd = true;
    bool closeDelivered = false;
    int idleAfterScript = 0;

    std::map<std::string, WindowClass> classes;
    // Every object handed out stays owned here, so a release the test made fail leaks nothing.
    std::vector<std::unique_ptr<WindowObject>> windowObjects;
    std::vector<std::unique_ptr<DeviceContextObject>> deviceContextObjects;
    std::vector<std::unique_ptr<RenderingContextObject>> renderingContextObjects;
    WindowObject* liveWindow = nullptr;
    WindowObject* focus = nullptr;
    std::vector<headless::WindowRecord> windowRecords;
    std::set<DeviceContextObject*> deviceContexts;
    std::set<RenderingContextObject*> renderingContexts;

    bool fullscreenAvailable = false;
    bool modeChanged = false;
    int cursorCounter = 0;

    std::deque<int> answers;
    std::vector<headless::MessageBoxRecord> boxes;
    std::vector<headless::Frame> frames;
    int frameCount = 0;
    bool captureFrames = true;
    std::vector<headless::SequencerCommand> sequencer;
    std::set<unsigned> openDevices;
    unsigned nextDeviceId = 1;
    std::vector<std::string> log;

    std::array<int, static_cast<int>(Operation::Count)> calls{};
    std::array<std::set<int>, static_cast<int>(Operation::Count)> failing{};
    std::array<bool, static_cast<int>(Operation::Count)> failAlways{};

    EGLDisplay display = EGL_NO_DISPLAY;
};

State& state() {
    static State s;
    return s;
}

// Counts the call and tells whether this one is to fail.
bool fails(Operation operation) {
    State& s = state();
    int index = static_cast<int>(operation);
    int call = ++s.calls[index];
    return s.failAlways[index] || s.failing[index].count(call) > 0;
}

void log(const std::string& line, bool failed = false) {
    state().log.push_back(failed ? line + " FAILED" : line);
}

[[noreturn]] void fatal(const char* what) {
    std::fprintf(stderr, "headless backend: %s (EGL error 0x%x)\n", what, eglGetError());
    std::abort();
}

// Mesa's rendering threads are ended before the process exits, so that nothing is still winding
// down while the leak checker stops the world at exit.
void terminateDisplay() {
    State& s = state();
    if (s.display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    for (RenderingContextObject* rc : s.renderingContexts) eglDestroyContext(s.display, rc->context);
    s.renderingContexts.clear();
    for (auto& window : s.windowObjects) {
        if (window->surface != EGL_NO_SURFACE) eglDestroySurface(s.display, window->surface);
        window->surface = EGL_NO_SURFACE;
    }
    // Terminating unloads Mesa's driver; kept loaded, whatever it still holds stays attributed
    // to it in the leak checker's report (and is suppressed there as the driver's own).
    for (const char* driver :
         {"libEGL_mesa.so.0", "swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(driver, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    eglTerminate(s.display);
    eglReleaseThread();
    s.display = EGL_NO_DISPLAY;
}

EGLDisplay display() {
    State& s = state();
    if (s.display != EGL_NO_DISPLAY) return s.display;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) fatal("no eglGetPlatformDisplayEXT");
    s.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor))
        fatal("cannot initialise the surfaceless display");
    if (!eglBindAPI(EGL_OPENGL_API)) fatal("no desktop OpenGL");
    std::atexit(terminateDisplay);
    return s.display;
}

bool isLive(WindowObject* window) {
    State& s = state();
    return window && window == s.liveWindow;
}

void deliver(Message& message) {
    if (!message.window) message.window = state().liveWindow;
}

}  // namespace

// ---- Control -------------------------------------------------------------------------------------
namespace headless {

void post(MessageType type, std::uintptr_t wParam, std::intptr_t lParam) {
    ScriptStep step;
    step.message.type = type;
    step.message.wParam = wParam;
    step.message.lParam = lParam;
    state().script.push_back(step);
}
void keyDown(int virtualKey) { post(MessageType::KeyDown, static_cast<std::uintptr_t>(virtualKey)); }
void keyUp(int virtualKey) { post(MessageType::KeyUp, static_cast<std::uintptr_t>(virtualKey)); }
void systemKeyDown(int virtualKey) {
    post(MessageType::SystemKeyDown, static_cast<std::uintptr_t>(virtualKey));
}
void systemKeyUp(int virtualKey) { post(MessageType::SystemKeyUp, static_cast<std::uintptr_t>(virtualKey)); }
void frame(int count) {
    for (int i = 0; i < count; ++i) {
        ScriptStep step;
        step.frameMark = true;
        state().script.push_back(step);
    }
}
void press(int virtualKey) {
    keyDown(virtualKey);
    frame();
    keyUp(virtualKey);
    frame();
}
void minimise() { post(MessageType::Activate, static_cast<std::uintptr_t>(1u << 16)); }
void restore() { post(MessageType::Activate, 1); }
void closeWindow() { post(MessageType::Close); }
void endScriptWithoutClose() { state().closeAtEnd = false; }
void onScriptEnd(std::function<void()> refill) { state().refill = std::move(refill); }

void answerNextMessageBox(int answer) { state().answers.push_back(answer); }
void setFullscreenModeAvailable(bool available) { state().fullscreenAvailable = available; }

void failCall(Operation operation, int nth) {
    int index = static_cast<int>(operation);
    if (nth <= 0)
        state().failAlways[index] = true;
    else
        state().failing[index].insert(nth);
}

Frame::Pixel Frame::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

const std::vector<Frame>& frames() { return state().frames; }
int frameCount() { return state().frameCount; }
void setFrameCapture(bool keep) { state().captureFrames = keep; }
const std::vector<MessageBoxRecord>& messageBoxes() { return state().boxes; }
const std::vector<WindowRecord>& windows() { return state().windowRecords; }
const std::vector<SequencerCommand>& sequencerCommands() { return state().sequencer; }
const std::vector<std::string>& callLog() { return state().log; }
bool displayModeChanged() { return state().modeChanged; }
int cursorShowCount() { return state().cursorCounter; }
int openWindowCount() { return state().liveWindow ? 1 : 0; }
int liveContextCount() { return static_cast<int>(state().renderingContexts.size()); }
bool classRegistered() { return !state().classes.empty(); }

}  // namespace headless

// ---- Window class and window -----------------------------------------------------------------
namespace platform {

InstanceHandle moduleHandle() { return &state().instance; }

bool registerWindowClass(const WindowClass& windowClass) {
    State& s = state();
    std::string name = windowClass.name ? windowClass.name : "";
    bool failed = fails(Operation::RegisterClass) || name.empty() || s.classes.count(name) > 0 ||
                  !windowClass.procedure;
    log("registerClass " + name, failed);
    if (failed) return false;
    s.classes[name] = windowClass;
    return true;
}

bool unregisterWindowClass(const char* name, InstanceHandle) {
    State& s = state();
    std::string className = name ? name : "";
    bool failed =
        fails(Operation::UnregisterClass) || s.classes.count(className) == 0 || s.liveWindow != nullptr;
    log("unregisterClass " + className, failed);
    if (failed) return false;
    s.classes.erase(className);
    return true;
}

bool adjustWindowRect(Rect& rect, std::uint32_t style, bool, std::uint32_t) {
    if (style & windowStyle::OverlappedWindow) {
        rect.left -= BorderSide;
        rect.right += BorderSide;
        rect.top -= BorderTop;
        rect.bottom += BorderBottom;
    }
    return true;
}

WindowHandle createWindow(const WindowSpec& windowSpec) {
    State& s = state();
    std::string title = windowSpec.title ? windowSpec.title : "";
    std::string className = windowSpec.className ? windowSpec.className : "";
    bool failed = fails(Operation::CreateWindow) || s.classes.count(className) == 0 || s.liveWindow;
    log("createWindow " + title, failed);
    if (failed) return nullptr;

    auto window = std::make_unique<WindowObject>();
    window->index = static_cast<int>(s.windowRecords.size());
    bool framed = (windowSpec.style & windowStyle::OverlappedWindow) != 0;
    window->clientWidth = windowSpec.width - (framed ? 2 * BorderSide : 0);
    window->clientHeight = windowSpec.height - (framed ? BorderTop + BorderBottom : 0);
    if (window->clientWidth < 1) window->clientWidth = 1;
    if (window->clientHeight < 1) window->clientHeight = 1;

    headless::WindowRecord record;
    record.title = title;
    record.className = className;
    record.style = windowSpec.style;
    record.exStyle = windowSpec.exStyle;
    record.width = windowSpec.width;
    record.height = windowSpec.height;
    record.fullscreen = (windowSpec.style & windowStyle::Popup) && s.modeChanged;
    s.windowRecords.push_back(record);

    s.liveWindow = window.get();
    s.windowObjects.push_back(std::move(window));
    return s.liveWindow;
}

bool destroyWindow(WindowHandle window) {
    State& s = state();
    bool failed = fails(Operation::DestroyWindow) || !isLive(window);
    log("destroyWindow", failed);
    if (failed) return false;
    if (window->surface != EGL_NO_SURFACE) eglDestroySurface(display(), window->surface);
    window->surface = EGL_NO_SURFACE;
    s.windowRecords[static_cast<std::size_t>(window->index)].destroyed = true;
    if (s.focus == window) s.focus = nullptr;
    s.liveWindow = nullptr;
    return true;
}

void showWindow(WindowHandle window) {
    if (!isLive(window)) return;
    log("showWindow");
    // Showing a window sends it its size and activates it, as a desktop does.
    WindowClass& windowClass = state().classes.begin()->second;
    windowClass.procedure(window, MessageType::Size, 0,
                          makeSizeParam(window->clientWidth, window->clientHeight));
    windowClass.procedure(window, MessageType::Activate, 1, 0);
}

void setForegroundWindow(WindowHandle window) {
    if (isLive(window)) log("setForegroundWindow");
}

void setFocus(WindowHandle window) {
    if (!isLive(window)) return;
    log("setFocus");
    state().focus = window;
}

WindowHandle focusWindow() { return state().focus; }

// ---- Display mode and cursor ---------------------------------------------------------------
bool changeDisplayMode(int width, int height, int bitsPerPixel) {
    State& s = state();
    bool failed = fails(Operation::ChangeDisplayMode) || !s.fullscreenAvailable;
    log("changeDisplayMode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
            std::to_string(bitsPerPixel),
        failed);
    if (failed) return false;
    s.modeChanged = true;
    return true;
}

void restoreDisplayMode() {
    log("restoreDisplayMode");
    state().modeChanged = false;
}

void showCursor(bool show) {
    log(show ? "showCursor 1" : "showCursor 0");
    state().cursorCounter += show ? 1 : -1;
}

// ---- Device context, pixel format, rendering context -----------------------------------------
DeviceContext getDeviceContext(WindowHandle window) {
    bool failed = fails(Operation::GetDeviceContext) || !isLive(window);
    log("getDC", failed);
    if (failed) return nullptr;
    State& s = state();
    s.deviceContextObjects.push_back(std::make_unique<DeviceContextObject>(DeviceContextObject{window}));
    DeviceContextObject* dc = s.deviceContextObjects.back().get();
    s.deviceContexts.insert(dc);
    return dc;
}

bool releaseDeviceContext(WindowHandle window, DeviceContext dc) {
    State& s = state();
    bool known = s.deviceContexts.count(dc) > 0 && dc->window == window;
    bool failed = fails(Operation::ReleaseDeviceContext) || !known;
    log("releaseDC", failed);
    if (failed) return false;
    s.deviceContexts.erase(dc);
    return true;
}

int choosePixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
    bool failed =
        fails(Operation::ChoosePixelFormat) || !state().deviceContexts.count(dc) || request.colorBits == 0;
    log("choosePixelFormat", failed);
    return failed ? 0 : 1;
}

bool setPixelFormat(DeviceContext dc, int format, const PixelFormatRequest& request) {
    bool failed = fails(Operation::SetPixelFormat) || !state().deviceContexts.count(dc) || format != 1;
    log("setPixelFormat", failed);
    if (failed) return false;
    // Give what desktops give for the game's request: 8 bits a channel and a 24-bit depth buffer
    // (a 16-bit one would hide depth rounding that players see).
    EGLint depthBits = request.depthBits > 24 ? request.depthBits : 24;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 depthBits,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display(), attributes, &config, 1, &count) || count < 1) fatal("no EGL config");
    WindowObject* window = dc->window;
    window->config = config;
    window->formatSet = true;
    const EGLint size[] = {EGL_WIDTH, window->clientWidth, EGL_HEIGHT, window->clientHeight, EGL_NONE};
    window->surface = eglCreatePbufferSurface(display(), config, size);
    if (window->surface == EGL_NO_SURFACE) fatal("cannot create the pbuffer");
    return true;
}

RenderingContext createRenderingContext(DeviceContext dc) {
    State& s = state();
    bool failed =
        fails(Operation::CreateRenderingContext) || !s.deviceContexts.count(dc) || !dc->window->formatSet;
    log("createContext", failed);
    if (failed) return nullptr;
    EGLContext context = eglCreateContext(display(), dc->window->config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) fatal("cannot create a context");
    s.renderingContextObjects.push_back(
        std::make_unique<RenderingContextObject>(RenderingContextObject{context, dc}));
    RenderingContextObject* rc = s.renderingContextObjects.back().get();
    s.renderingContexts.insert(rc);
    return rc;
}

bool makeCurrent(DeviceContext dc, RenderingContext rc) {
    State& s = state();
    if (!dc && !rc) {
        bool failed = fails(Operation::ReleaseCurrent);
        log("makeCurrent none", failed);
        if (failed) return false;
        eglMakeCurrent(display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        return true;
    }
    bool failed =
        fails(Operation::MakeCurrent) || !s.deviceContexts.count(dc) || !s.renderingContexts.count(rc);
    log("makeCurrent", failed);
    if (failed) return false;
    if (!eglMakeCurrent(display(), dc->window->surface, dc->window->surface, rc->context))
        fatal("cannot make the context current");
    return true;
}

bool deleteRenderingContext(RenderingContext rc) {
    State& s = state();
    bool failed = fails(Operation::DeleteRenderingContext) || !s.renderingContexts.count(rc);
    log("deleteContext", failed);
    if (failed) return false;
    eglDestroyContext(display(), rc->context);
    s.renderingContexts.erase(rc);
    return true;
}

bool swapBuffers(DeviceContext dc) {
    State& s = state();
    if (!s.deviceContexts.count(dc)) return false;
    ++s.frameCount;
    if (!s.captureFrames) {
        // As a real swap does, the frame is finished before the next begins: left unflushed, the
        // driver would gather frame after frame of commands.
        glFinish();
        return true;
    }
    headless::Frame frame;
    frame.width = dc->window->clientWidth;
    frame.height = dc->window->clientHeight;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(frame.width) * frame.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgb.resize(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(frame.width) * 3;
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(bottomUp.data() + (frame.height - 1 - y) * row, row, frame.rgb.data() + y * row);
    s.frames.push_back(std::move(frame));
    return true;
}

// ---- Message box ---------------------------------------------------------------------------
int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    State& s = state();
    headless::MessageBoxRecord record;
    record.text = text ? text : "";
    record.caption = caption ? caption : "";
    record.flags = flags;
    record.hadOwner = owner != nullptr;
    bool yesNo = (flags & 0xF) == box::YesNo;
    if (!s.answers.empty()) {
        record.answer = s.answers.front();
        s.answers.pop_front();
    } else {
        record.answer = yesNo ? box::AnswerNo : box::AnswerOk;
    }
    log("messageBox " + record.caption + ": " + record.text);
    s.boxes.push_back(record);
    return record.answer;
}

// ---- Message queue -------------------------------------------------------------------------
std::intptr_t defaultWindowProcedure(WindowHandle, MessageType type, std::uintptr_t wParam, std::intptr_t) {
    log("defaultWindowProcedure " + std::to_string(static_cast<int>(type)) + " " + std::to_string(wParam));
    return 0;
}

void postQuitMessage(int exitCode) {
    Message quit;
    quit.type = MessageType::Quit;
    quit.wParam = static_cast<std::uintptr_t>(exitCode);
    state().posted.push_back(quit);
}

bool peekMessage(Message& out) {
    State& s = state();
    if (!s.posted.empty()) {
        out = s.posted.front();
        s.posted.pop_front();
        return true;
    }
    if (s.script.empty() && s.refill) s.refill();
    if (!s.script.empty()) {
        ScriptStep step = s.script.front();
        s.script.pop_front();
        if (step.frameMark) return false;
        out = step.message;
        deliver(out);
        return true;
    }
    if (s.closeAtEnd && !s.closeDelivered) {
        s.closeDelivered = true;
        out = Message{};
        out.type = MessageType::Close;
        deliver(out);
        return true;
    }
    if (++s.idleAfterScript > IdlePassesAfterScript) {
        std::fprintf(stderr, "headless backend: the game did not end after its script ran out\n");
        std::abort();
    }
    return false;
}

void translateMessage(const Message&) {}

std::intptr_t dispatchMessage(const Message& message) {
    State& s = state();
    if (!isLive(message.window) || s.classes.empty()) return 0;
    return s.classes.begin()->second.procedure(message.window, message.type, message.wParam, message.lParam);
}

// ---- Files and bitmaps -----------------------------------------------------------------------
bool mapFile(const char* path, MappedFile& file) {
    if (fails(Operation::MapFile)) return false;
    return posix::mapFile(path, file);
}

void unmapFile(MappedFile& file) { posix::unmapFile(file); }

BitmapTarget createBitmapTarget(const BitmapHeader& header, std::uint8_t** pixels) {
    if (fails(Operation::CreateBitmapTarget)) return nullptr;
    return common::createMemoryBitmap(header, pixels);
}

int convertBitmapLines(BitmapTarget target, const BitmapHeader& source, const ColourEntry* colours,
                       const std::uint8_t* sourceBits, std::size_t sourceSize, unsigned firstLine,
                       unsigned lineCount) {
    if (fails(Operation::ConvertBitmap)) return 0;
    return common::convertIntoMemoryBitmap(target, source, colours, sourceBits, sourceSize, firstLine,
                                           lineCount);
}

void finishBitmapConversion() {}

void deleteBitmapTarget(BitmapTarget target) { common::deleteMemoryBitmap(target); }

// ---- Sequencer recorder ----------------------------------------------------------------------
namespace {
constexpr unsigned ErrorInvalidDevice = 257;
constexpr unsigned ErrorFileNotFound = 275;
constexpr unsigned ErrorInjected = 1;

unsigned record(const char* command, unsigned deviceId, unsigned result, const std::string& path = "",
                bool notice = false) {
    headless::SequencerCommand entry;
    entry.command = command;
    entry.deviceId = deviceId;
    entry.path = path;
    entry.hadNoticeWindow = notice;
    entry.result = result;
    state().sequencer.push_back(entry);
    log(std::string("sequencer ") + command + " " + std::to_string(deviceId), result != 0);
    return result;
}

unsigned deviceCommand(const char* command, Operation operation, unsigned deviceId, bool notice = false) {
    if (fails(operation)) return record(command, deviceId, ErrorInjected, "", notice);
    if (!state().openDevices.count(deviceId))
        return record(command, deviceId, ErrorInvalidDevice, "", notice);
    return record(command, deviceId, 0, "", notice);
}
}  // namespace

unsigned sequencerOpen(const char* midiPath, unsigned& deviceId) {
    State& s = state();
    std::string path = midiPath ? midiPath : "";
    if (fails(Operation::SequencerOpen)) return record("open", 0, ErrorInjected, path);
    std::FILE* file = midiPath ? std::fopen(midiPath, "rb") : nullptr;
    if (!file) return record("open", 0, ErrorFileNotFound, path);
    std::fclose(file);
    deviceId = s.nextDeviceId++;
    s.openDevices.insert(deviceId);
    return record("open", deviceId, 0, path);
}

unsigned sequencerSeekToStart(unsigned deviceId) {
    return deviceCommand("seek", Operation::SequencerSeek, deviceId);
}

unsigned sequencerPlay(unsigned deviceId, WindowHandle noticeWindow) {
    return deviceCommand("play", Operation::SequencerPlay, deviceId, noticeWindow != nullptr);
}

unsigned sequencerStop(unsigned deviceId) {
    return deviceCommand("stop", Operation::SequencerStop, deviceId);
}

unsigned sequencerClose(unsigned deviceId) {
    unsigned result = deviceCommand("close", Operation::SequencerClose, deviceId);
    if (result == 0) state().openDevices.erase(deviceId);
    return result;
}

}  // namespace platform
