// The Windows backend: the real Win32 window, message, display-mode and message-box calls, and
// WGL for the rendering context. The game's window procedure sees our own message records; what
// it hands to default handling goes back to DefWindowProcA with the system's original message.
// Files and bitmaps come from win32_files.cpp, the sequencer from win32_sequencer.cpp (MCI).
//
// What it cannot do, and where it departs from platform.h:
//  - One window procedure: the last registered class's serves every window of the program.
//  - translateMessage and dispatchMessage act on the message peekMessage last took, whatever
//    record they are handed.
//  - defaultWindowProcedure passes on the system's own message only while the game is handling
//    it; at any other time it passes WM_NULL.
//  - Message parameters, key codes, styles, box flags and answers are the system's own (the
//    contract's values are the same numbers), and so are the sequencer's MCI error codes.
//  - swapBuffers holds frames to at most 60 a second (common/frame_pacer.h).
//  - changeDisplayMode asks again at the desktop's own depth when the requested depth is refused
//    (common/display_mode_switch.h): the mode may be 32 bits a pixel where the game asked for 16.
#include <windows.h>
#include <mmsystem.h>

#include "platform/common/display_mode_switch.h"
#include "platform/common/frame_pacer.h"
#include "platform/platform.h"

namespace {

using namespace platform;

HWND hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle handleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }
HDC hdc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }
HGLRC hglrc(RenderingContext rc) { return reinterpret_cast<HGLRC>(rc); }

WindowProcedure gameProcedure = nullptr;

// The system message being handled, so that default handling can pass it on unchanged.
struct RawMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
const RawMessage* handling = nullptr;
MSG lastPeeked{};

MessageType typeOf(UINT message) {
    switch (message) {
    case WM_ACTIVATE: return MessageType::Activate;
    case WM_SYSCOMMAND: return MessageType::SystemCommand;
    case WM_CLOSE: return MessageType::Close;
    case WM_KEYDOWN: return MessageType::KeyDown;
    case WM_KEYUP: return MessageType::KeyUp;
    case WM_SYSKEYDOWN: return MessageType::SystemKeyDown;
    case WM_SYSKEYUP: return MessageType::SystemKeyUp;
    case WM_SIZE: return MessageType::Size;
    case WM_QUIT: return MessageType::Quit;
    case MM_MCINOTIFY: return MessageType::SequencerNotice;
    default: return MessageType::Other;
    }
}

LRESULT CALLBACK systemProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!gameProcedure) return DefWindowProcA(window, message, wParam, lParam);
    RawMessage raw{window, message, wParam, lParam};
    const RawMessage* outer = handling;
    handling = &raw;
    LRESULT result = gameProcedure(handleOf(window), typeOf(message), wParam, lParam);
    handling = outer;
    return result;
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// The system's performance counter, and a sleep on a high-resolution waitable timer for the frame
// pacer. Where the system has no such timer (before Windows 10 1803), Sleep with the timer
// resolution raised to 1 ms.
class PerformanceClock : public common::FrameClock {
  public:
    std::uint64_t now() override {
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        return static_cast<std::uint64_t>(counter.QuadPart);
    }
    std::uint64_t ticksPerSecond() override {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<std::uint64_t>(frequency.QuadPart);
    }
    void sleepUntil(std::uint64_t deadline) override {
        const std::uint64_t current = now();
        if (deadline <= current) return;
        const std::uint64_t perSecond = ticksPerSecond();
        const LONGLONG hundredNanoseconds =
            static_cast<LONGLONG>((deadline - current) * 10000000u / perSecond);
        if (!prepared) prepare();
        if (timer) {
            LARGE_INTEGER due;
            due.QuadPart = -hundredNanoseconds;  // negative: relative to now
            if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
                WaitForSingleObject(timer, INFINITE);
                return;
            }
        }
        Sleep(static_cast<DWORD>(hundredNanoseconds / 10000));
    }

  private:
    void prepare() {
        prepared = true;
        timer =
            CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (!timer) timeBeginPeriod(1);  // held for the whole run, as the pacer is
    }

    bool prepared = false;
    HANDLE timer = nullptr;
};
PerformanceClock performanceClock;
common::FramePacer pacer(performanceClock);

}  // namespace

namespace platform {

InstanceHandle moduleHandle() { return reinterpret_cast<InstanceHandle>(GetModuleHandleA(nullptr)); }

bool registerWindowClass(const WindowClass& windowClass) {
    WNDCLASSA system{};
    system.style = windowClass.style;
    system.lpfnWndProc = systemProcedure;
    system.cbClsExtra = windowClass.classExtraBytes;
    system.cbWndExtra = windowClass.windowExtraBytes;
    system.hInstance = reinterpret_cast<HINSTANCE>(windowClass.instance);
    system.hIcon = windowClass.icon == StockIcon::ApplicationLogo ? LoadIconA(nullptr, IDI_WINLOGO) : nullptr;
    system.hCursor = windowClass.cursor == StockCursor::Arrow ? LoadCursorA(nullptr, IDC_ARROW) : nullptr;
    system.lpszClassName = windowClass.name;
    if (!RegisterClassA(&system)) return false;
    gameProcedure = windowClass.procedure;
    return true;
}

bool unregisterWindowClass(const char* name, InstanceHandle instance) {
    return UnregisterClassA(name, reinterpret_cast<HINSTANCE>(instance)) != 0;
}

bool adjustWindowRect(Rect& rect, std::uint32_t style, bool hasMenu, std::uint32_t exStyle) {
    RECT system{rect.left, rect.top, rect.right, rect.bottom};
    if (!AdjustWindowRectEx(&system, style, hasMenu, exStyle)) return false;
    rect.left = system.left;
    rect.top = system.top;
    rect.right = system.right;
    rect.bottom = system.bottom;
    return true;
}

WindowHandle createWindow(const WindowSpec& windowSpec) {
    return handleOf(CreateWindowExA(windowSpec.exStyle, windowSpec.className, windowSpec.title,
                                    windowSpec.style, windowSpec.x, windowSpec.y, windowSpec.width,
                                    windowSpec.height, nullptr, nullptr,
                                    reinterpret_cast<HINSTANCE>(windowSpec.instance), nullptr));
}

bool destroyWindow(WindowHandle window) { return DestroyWindow(hwnd(window)) != 0; }
void showWindow(WindowHandle window) { ShowWindow(hwnd(window), SW_SHOW); }
void setForegroundWindow(WindowHandle window) { SetForegroundWindow(hwnd(window)); }
void setFocus(WindowHandle window) { SetFocus(hwnd(window)); }
WindowHandle focusWindow() { return handleOf(GetFocus()); }

// The game's depth first; where today's Windows refuses it, the desktop's own depth.
bool changeDisplayMode(int width, int height, int bitsPerPixel) {
    DEVMODEA desktop{};
    desktop.dmSize = sizeof desktop;
    const int desktopBits =
        EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop) ? int(desktop.dmBitsPerPel) : 0;
    return common::switchDisplayMode(width, height, bitsPerPixel, desktopBits, [](int w, int h, int bits) {
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = static_cast<DWORD>(w);
        mode.dmPelsHeight = static_cast<DWORD>(h);
        mode.dmBitsPerPel = static_cast<DWORD>(bits);
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
    });
}

void restoreDisplayMode() { ChangeDisplaySettingsA(nullptr, 0); }
void showCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

DeviceContext getDeviceContext(WindowHandle window) {
    return reinterpret_cast<DeviceContext>(GetDC(hwnd(window)));
}

bool releaseDeviceContext(WindowHandle window, DeviceContext dc) {
    return ReleaseDC(hwnd(window), hdc(dc)) != 0;
}

namespace {
PIXELFORMATDESCRIPTOR descriptorOf(const PixelFormatRequest& request) {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = request.version;
    descriptor.dwFlags = request.flags;
    descriptor.iPixelType = request.rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    descriptor.cColorBits = request.colorBits;
    descriptor.cAlphaBits = request.alphaBits;
    descriptor.cAccumBits = request.accumBits;
    descriptor.cDepthBits = request.depthBits;
    descriptor.cStencilBits = request.stencilBits;
    descriptor.cAuxBuffers = request.auxBuffers;
    descriptor.iLayerType = request.mainPlane ? PFD_MAIN_PLANE : 0;
    return descriptor;
}
}  // namespace

int choosePixelFormat(DeviceContext dc, const PixelFormatRequest& request) {
    PIXELFORMATDESCRIPTOR descriptor = descriptorOf(request);
    return ChoosePixelFormat(hdc(dc), &descriptor);
}

bool setPixelFormat(DeviceContext dc, int format, const PixelFormatRequest& request) {
    PIXELFORMATDESCRIPTOR descriptor = descriptorOf(request);
    return SetPixelFormat(hdc(dc), format, &descriptor) != 0;
}

RenderingContext createRenderingContext(DeviceContext dc) {
    return reinterpret_cast<RenderingContext>(wglCreateContext(hdc(dc)));
}

bool makeCurrent(DeviceContext dc, RenderingContext rc) {
    if (!wglMakeCurrent(hdc(dc), hglrc(rc))) return false;
    if (rc) {
        using SwapInterval = BOOL(WINAPI*)(int);
        auto swapInterval =
            reinterpret_cast<SwapInterval>(reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
        if (swapInterval) swapInterval(1);
    }
    return true;
}

bool deleteRenderingContext(RenderingContext rc) { return wglDeleteContext(hglrc(rc)) != 0; }

// Vsync where the driver offers it (makeCurrent asks for it); the pacer covers the rest.
bool swapBuffers(DeviceContext dc) {
    bool swapped = SwapBuffers(hdc(dc)) != 0;
    pacer.frameDone();
    return swapped;
}

int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    return MessageBoxA(hwnd(owner), text, caption, flags);
}

std::intptr_t defaultWindowProcedure(WindowHandle window, MessageType, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    if (handling && handling->window == hwnd(window))
        return DefWindowProcA(handling->window, handling->message, handling->wParam, handling->lParam);
    return DefWindowProcA(hwnd(window), WM_NULL, wParam, lParam);
}

void postQuitMessage(int exitCode) { PostQuitMessage(exitCode); }

bool peekMessage(Message& out) {
    if (!PeekMessageA(&lastPeeked, nullptr, 0, 0, PM_REMOVE)) return false;
    out.window = handleOf(lastPeeked.hwnd);
    out.type = typeOf(lastPeeked.message);
    out.wParam = lastPeeked.wParam;
    out.lParam = lastPeeked.lParam;
    return true;
}

void translateMessage(const Message&) { TranslateMessage(&lastPeeked); }

std::intptr_t dispatchMessage(const Message&) { return DispatchMessageA(&lastPeeked); }

}  // namespace platform
