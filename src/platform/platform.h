// The platform contract: the only door from the game to the operating system.
//
// The operations mirror the desktop calls the game's logic is written against (window class,
// window, device context, pixel format, rendering context, display mode, message queue, message
// box, buffer swap, file mapping, bitmap conversion, MIDI sequencer), in our own words and types.
// Each backend (sdl, headless, win32) is a static library that implements all of them; the
// executable picks one at link time. Failures are reported as null, 0 or false, never thrown.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// ---- Handles: opaque, null means "none" ------------------------------------------------------
struct InstanceObject;
struct WindowObject;
struct DeviceContextObject;
struct RenderingContextObject;
struct BitmapTargetObject;
using InstanceHandle = InstanceObject*;
using WindowHandle = WindowObject*;
using DeviceContext = DeviceContextObject*;
using RenderingContext = RenderingContextObject*;
using BitmapTarget = BitmapTargetObject*;

// ---- Virtual-key codes the game reads -------------------------------------------------------
namespace key {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int CapsLock = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int A = 65;
constexpr int Z = 90;
constexpr int F1 = 112;
constexpr int F10 = 121;
}  // namespace key

// ---- Messages ----------------------------------------------------------------------------------
enum class MessageType {
    Activate,       // wParam: high word non-zero when the window is minimised
    SystemCommand,  // wParam: a SystemCommand code
    Close,          // the user asked to close the window
    KeyDown,        // wParam: virtual-key code (auto-repeat included)
    KeyUp,          // wParam: virtual-key code
    SystemKeyDown,  // F10 and keys pressed with Alt
    SystemKeyUp,
    Size,             // lParam: client width in the low word, height in the high word
    Quit,             // wParam: exit code (posted by postQuitMessage)
    SequencerNotice,  // the sequencer finished or was cut off
    Other,
};

struct Message {
    WindowHandle window = nullptr;
    MessageType type = MessageType::Other;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

constexpr std::uintptr_t SystemCommandScreenSave = 0xF140;
constexpr std::uintptr_t SystemCommandMonitorPower = 0xF170;
constexpr std::uintptr_t SystemCommandClose = 0xF060;

inline unsigned lowWord(std::uintptr_t value) { return static_cast<unsigned>(value & 0xFFFF); }
inline unsigned highWord(std::uintptr_t value) { return static_cast<unsigned>((value >> 16) & 0xFFFF); }
inline std::intptr_t makeSizeParam(int width, int height) {
    return static_cast<std::intptr_t>((static_cast<unsigned>(width) & 0xFFFF) |
                                      ((static_cast<unsigned>(height) & 0xFFFF) << 16));
}

using WindowProcedure = std::intptr_t (*)(WindowHandle window, MessageType type, std::uintptr_t wParam,
                                          std::intptr_t lParam);

// ---- Window class and window ---------------------------------------------------------------
namespace classStyle {
constexpr unsigned VerticalRedraw = 0x0001;
constexpr unsigned HorizontalRedraw = 0x0002;
constexpr unsigned OwnDeviceContext = 0x0020;
}  // namespace classStyle

enum class StockIcon { None, ApplicationLogo };
enum class StockCursor { None, Arrow };

struct WindowClass {
    unsigned style = 0;
    WindowProcedure procedure = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;
    InstanceHandle instance = nullptr;
    StockIcon icon = StockIcon::None;
    StockCursor cursor = StockCursor::None;
    const char* name = nullptr;
};

namespace windowStyle {
constexpr std::uint32_t Popup = 0x80000000u;
constexpr std::uint32_t OverlappedWindow = 0x00CF0000u;
constexpr std::uint32_t ClipSiblings = 0x04000000u;
constexpr std::uint32_t ClipChildren = 0x02000000u;
constexpr std::uint32_t ExAppWindow = 0x00040000u;
constexpr std::uint32_t ExWindowEdge = 0x00000100u;
}  // namespace windowStyle

struct Rect {
    long left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowSpec {
    std::uint32_t exStyle = 0;
    const char* className = nullptr;
    const char* title = nullptr;
    std::uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0;  // outer size
    InstanceHandle instance = nullptr;
};

InstanceHandle moduleHandle();                             // the program's own module
bool registerWindowClass(const WindowClass& windowClass);  // false when it cannot (e.g. already registered)
bool unregisterWindowClass(const char* name, InstanceHandle instance);  // false when not registered
// Grows a client rectangle to the outer rectangle of a window with these styles.
bool adjustWindowRect(Rect& rect, std::uint32_t style, bool hasMenu, std::uint32_t exStyle);
WindowHandle createWindow(const WindowSpec& windowSpec);  // null on failure
bool destroyWindow(WindowHandle window);                  // false on failure
void showWindow(WindowHandle window);
void setForegroundWindow(WindowHandle window);
void setFocus(WindowHandle window);
WindowHandle focusWindow();  // the window with the keyboard focus, or null

// ---- Display mode and cursor ---------------------------------------------------------------
// Switches the display to exactly this mode for a full-screen window; false when the display
// offers no such mode.
bool changeDisplayMode(int width, int height, int bitsPerPixel);
void restoreDisplayMode();  // back to the desktop's own mode
void showCursor(bool show);

// ---- Device context, pixel format, rendering context -----------------------------------------
namespace pixelFlag {
constexpr std::uint32_t DrawToWindow = 0x4;
constexpr std::uint32_t SupportOpenGL = 0x20;
constexpr std::uint32_t DoubleBuffer = 0x1;
}  // namespace pixelFlag

struct PixelFormatRequest {
    std::uint16_t size = sizeof(PixelFormatRequest);
    std::uint16_t version = 1;
    std::uint32_t flags = 0;
    bool rgba = true;
    std::uint8_t colorBits = 0;
    std::uint8_t alphaBits = 0;
    std::uint8_t accumBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
    std::uint8_t auxBuffers = 0;
    bool mainPlane = true;
};

DeviceContext getDeviceContext(WindowHandle window);                         // null on failure
bool releaseDeviceContext(WindowHandle window, DeviceContext dc);            // false on failure
int choosePixelFormat(DeviceContext dc, const PixelFormatRequest& request);  // 0 on failure
bool setPixelFormat(DeviceContext dc, int format, const PixelFormatRequest& request);
RenderingContext createRenderingContext(DeviceContext dc);  // null on failure
bool makeCurrent(DeviceContext dc, RenderingContext rc);    // (null, null) makes none current
bool deleteRenderingContext(RenderingContext rc);
bool swapBuffers(DeviceContext dc);  // presents the back buffer

// ---- Message box ---------------------------------------------------------------------------
namespace box {
constexpr unsigned Ok = 0x0;
constexpr unsigned YesNo = 0x4;
constexpr unsigned IconStop = 0x10;
constexpr unsigned IconExclamation = 0x30;
constexpr unsigned IconInformation = 0x40;
constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
}  // namespace box

// Shows a modal box and waits for the answer (box::Answer*). Owner may be null.
int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags);

// ---- Message queue -------------------------------------------------------------------------
std::intptr_t defaultWindowProcedure(WindowHandle window, MessageType type, std::uintptr_t wParam,
                                     std::intptr_t lParam);
void postQuitMessage(int exitCode);
bool peekMessage(Message& out);  // removes and returns the next message; false when none waits
void translateMessage(const Message& message);
std::intptr_t dispatchMessage(const Message& message);  // runs the window's class procedure

// ---- Files ---------------------------------------------------------------------------------
struct MappedFile {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    void* detail = nullptr;  // backend bookkeeping
};
// Maps a whole existing file read-only. False (and nothing held) when it cannot be opened,
// is empty, or cannot be mapped.
bool mapFile(const char* path, MappedFile& file);
void unmapFile(MappedFile& file);

// ---- Bitmap conversion to 24 bits --------------------------------------------------------------
struct BitmapHeader {  // the 40-byte device-independent bitmap header
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
struct ColourEntry {
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

// A readable 24-bit bitmap of header.width x header.height (rows padded to 4 bytes, blue-green-red,
// stored in the order the header's height sign gives). Null on failure; *pixels receives its memory.
BitmapTarget createBitmapTarget(const BitmapHeader& header, std::uint8_t** pixels);
// Converts lines [firstLine, firstLine + lineCount) of a source pixel array described by
// source and its colour table into the target. Never reads beyond sourceBits + sourceSize.
// Returns the number of lines converted, 0 on failure.
int convertBitmapLines(BitmapTarget target, const BitmapHeader& source, const ColourEntry* colours,
                       const std::uint8_t* sourceBits, std::size_t sourceSize, unsigned firstLine,
                       unsigned lineCount);
void finishBitmapConversion();  // every pending conversion done before the target is read
void deleteBitmapTarget(BitmapTarget target);

// ---- MIDI sequencer --------------------------------------------------------------------------
// Each returns 0 on success or a non-zero error code.
unsigned sequencerOpen(const char* midiPath, unsigned& deviceId);  // writes the new device's id
unsigned sequencerSeekToStart(unsigned deviceId);
unsigned sequencerPlay(unsigned deviceId, WindowHandle noticeWindow);  // returns at once
unsigned sequencerStop(unsigned deviceId);
unsigned sequencerClose(unsigned deviceId);

}  // namespace platform

// The game's entry routine, run by each platform's program entry (main, WinMain); returns the
// program's exit code.
int gameMain();
