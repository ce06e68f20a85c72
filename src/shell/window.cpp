/*
 * Owns the window, its device and rendering contexts and the display mode as program-wide handles.
 * openWindow builds them in order: class, optional display-mode change, window, device context,
 * pixel format, rendering context, then view and render state. closeWindow releases them in
 * reverse, nulling each handle. windowProcedure turns window messages into the active flag, the
 * KeyTable and the view size.
 */
#include "shell/window.h"

#include <GL/gl.h>

#include "shell/key_tables.h"

using namespace platform;

WindowHandle windowHandle = nullptr;
DeviceContext deviceContext = nullptr;
RenderingContext renderingContext = nullptr;
InstanceHandle instanceHandle = nullptr;
// Starts true, so frames are drawn before any activation message arrives.
bool active = true;
bool fullscreen = false;

namespace {

constexpr const char* OpenCaption = "ERROR";
constexpr const char* CloseCaption = "SHUTDOWN ERROR";

void reportOpenFailure(const char* text) {
    messageBox(nullptr, text, OpenCaption, box::Ok | box::IconExclamation);
}

void reportCloseFailure(const char* text) {
    messageBox(nullptr, text, CloseCaption, box::Ok | box::IconInformation);
}

// Steps 6 to 12 of opening undo everything before they report.
bool abandonOpen(const char* text) {
    closeWindow();
    reportOpenFailure(text);
    return false;
}

// A double-buffered, OpenGL-capable format with the requested colour depth and a 16-bit depth
// buffer; the main loop's swapBuffers needs the double buffer.
PixelFormatRequest pixelFormatFor(int bits) {
    PixelFormatRequest request;
    request.flags = pixelFlag::DrawToWindow | pixelFlag::SupportOpenGL | pixelFlag::DoubleBuffer;
    request.rgba = true;
    request.colorBits = static_cast<std::uint8_t>(bits);
    request.depthBits = 16;
    return request;
}

}  // namespace

bool openWindow(const char* title, int width, int height, int bits, bool fullscreenFlag) {
    Rect wanted;
    wanted.right = width;
    wanted.bottom = height;
    // Set before the mode change so that a fallback to windowed mode can clear it; closeWindow
    // restores the display mode and cursor only while it is set.
    fullscreen = fullscreenFlag;
    instanceHandle = moduleHandle();

    WindowClass windowClass;
    windowClass.style =
        classStyle::HorizontalRedraw | classStyle::VerticalRedraw | classStyle::OwnDeviceContext;
    windowClass.procedure = windowProcedure;
    windowClass.instance = instanceHandle;
    windowClass.icon = StockIcon::ApplicationLogo;
    windowClass.cursor = StockCursor::Arrow;
    windowClass.name = WindowClassName;
    if (!registerWindowClass(windowClass)) {
        reportOpenFailure("Failed To Register The Window Class.");
        return false;
    }

    // If the player declines windowed mode, opening ends with false; if they accept, the window
    // opens windowed at the same size.
    if (fullscreen && !changeDisplayMode(width, height, bits)) {
        int answer = messageBox(nullptr,
                                "The Requested Fullscreen Mode Is Not Supported By\n"
                                "Your Video Card. Use Windowed Mode Instead?",
                                "Kivo GL", box::YesNo | box::IconExclamation);
        if (answer != box::AnswerYes) {
            messageBox(nullptr, "Program Will Now Close.", OpenCaption, box::Ok | box::IconStop);
            return false;
        }
        fullscreen = false;
    }

    std::uint32_t exStyle;
    std::uint32_t style;
    if (fullscreen) {
        exStyle = windowStyle::ExAppWindow;
        style = windowStyle::Popup;
        showCursor(false);
    } else {
        exStyle = windowStyle::ExAppWindow | windowStyle::ExWindowEdge;
        style = windowStyle::OverlappedWindow;
    }
    // Grows the rectangle by the frame and title bar, so the window's client area, not its outer
    // size, is width by height; the window size below is the adjusted rectangle's extent.
    adjustWindowRect(wanted, style, false, exStyle);

    WindowSpec windowSpec;
    windowSpec.exStyle = exStyle;
    windowSpec.className = WindowClassName;
    windowSpec.title = title;
    windowSpec.style = style | windowStyle::ClipSiblings | windowStyle::ClipChildren;
    windowSpec.x = 0;
    windowSpec.y = 0;
    windowSpec.width = static_cast<int>(wanted.right - wanted.left);
    windowSpec.height = static_cast<int>(wanted.bottom - wanted.top);
    windowSpec.instance = instanceHandle;
    windowHandle = createWindow(windowSpec);
    // From here on each failure goes through abandonOpen, so the handles built so far are released
    // before the message shows.
    if (!windowHandle) return abandonOpen("Window Creation Error.");

    deviceContext = getDeviceContext(windowHandle);
    if (!deviceContext) return abandonOpen("Can't Create A GL Device Context.");

    PixelFormatRequest request = pixelFormatFor(bits);
    int format = choosePixelFormat(deviceContext, request);
    if (format == 0) return abandonOpen("Can't Find A Suitable PixelFormat.");
    if (!setPixelFormat(deviceContext, format, request)) return abandonOpen("Can't Set The PixelFormat.");

    renderingContext = createRenderingContext(deviceContext);
    if (!renderingContext) return abandonOpen("Can't Create A GL Rendering Context.");
    if (!makeCurrent(deviceContext, renderingContext))
        return abandonOpen("Can't Activate The GL Rendering Context.");

    showWindow(windowHandle);
    setForegroundWindow(windowHandle);
    setFocus(windowHandle);
    // Sets the view for the requested client size once the context is current; later Size messages
    // set it again.
    resizeView(width, height);
    if (!setupRenderState()) return abandonOpen("Initialization Failed.");
    return true;
}

// Each release runs only when its handle is set and nulls it afterwards, so a partly built window
// or a second call skips what is gone. A failed release is reported and the rest still runs; the
// class is unregistered every time.
void closeWindow() {
    if (fullscreen) {
        restoreDisplayMode();
        showCursor(true);
    }
    if (renderingContext) {
        // The context is detached from the thread before it is deleted.
        if (!makeCurrent(nullptr, nullptr)) reportCloseFailure("Release Of DC And RC Failed.");
        if (!deleteRenderingContext(renderingContext))
            reportCloseFailure("Release Rendering Context Failed.");
        renderingContext = nullptr;
    }
    if (deviceContext) {
        if (!releaseDeviceContext(windowHandle, deviceContext))
            reportCloseFailure("Release Device Context Failed.");
        deviceContext = nullptr;
    }
    if (windowHandle) {
        if (!destroyWindow(windowHandle)) reportCloseFailure("Could Not Release hWnd.");
        windowHandle = nullptr;
    }
    if (!unregisterWindowClass(WindowClassName, instanceHandle))
        reportCloseFailure("Could Not Unregister Class.");
    instanceHandle = nullptr;
}

void resizeView(int width, int height) {
    // A zero height is raised to 1 before the viewport and projection are set; the projection's
    // depth spans -4 to 4.
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool setupRenderState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

std::intptr_t windowProcedure(WindowHandle window, MessageType type, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    switch (type) {
    // A nonzero high word of wParam marks the window minimised, so active goes false and the main
    // loop stops drawing.
    case MessageType::Activate: active = highWord(wParam) == 0; return 0;
    case MessageType::SystemCommand:
        // Keep the screen saver and monitor power-saving from starting while the game runs.
        if (wParam == SystemCommandScreenSave || wParam == SystemCommandMonitorPower) return 0;
        return defaultWindowProcedure(window, type, wParam, lParam);
    // Closing the window posts a quit message with code 0, which ends the main loop.
    case MessageType::Close: postQuitMessage(0); return 0;
    case MessageType::KeyDown:
        // Codes from outside the table are ignored rather than written past its end.
        if (wParam < KeyCount) KeyTable[wParam] = true;
        return 0;
    case MessageType::KeyUp:
        if (wParam < KeyCount) KeyTable[wParam] = false;
        return 0;
    case MessageType::SystemKeyUp:
        // A key released while Alt is held comes up as a system key. Presses with Alt are not
        // recorded, but this release is: a flag left set would keep the player walking, or a menu
        // key acting, after the key has gone up.
        if (wParam < KeyCount) KeyTable[wParam] = false;
        return defaultWindowProcedure(window, type, wParam, lParam);
    case MessageType::Size:
        // The new client width and height arrive in the low and high words of lParam.
        resizeView(static_cast<int>(lowWord(static_cast<std::uintptr_t>(lParam))),
                   static_cast<int>(highWord(static_cast<std::uintptr_t>(lParam))));
        return 0;
    default: return defaultWindowProcedure(window, type, wParam, lParam);
    }
}
