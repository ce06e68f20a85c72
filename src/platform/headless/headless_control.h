// Test control of the headless backend: script the messages and frames the game will see, answer
// its message boxes, make platform operations fail, then read back what the player would have
// seen: every presented frame's pixels, the boxes, the windows, the sequencer commands.
// Rendering is real (Mesa through EGL, no X server); each window gets a fresh context.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace headless {

// ---- Script ------------------------------------------------------------------------------------
// Messages go to the window current when they are delivered. peekMessage returns the next scripted
// message; at a frame mark it reports "no message" once, so the main loop draws one frame. When the
// script runs out, a Close message is delivered (as if the user closed the window).
void post(platform::MessageType type, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
void keyDown(int virtualKey);
void keyUp(int virtualKey);
void systemKeyDown(int virtualKey);
void systemKeyUp(int virtualKey);
void frame(int count = 1);     // idle passes: one drawn frame each while active
void press(int virtualKey);    // keyDown, frame, keyUp, frame
void minimise();               // Activate with the minimised flag
void restore();                // Activate, not minimised
void closeWindow();            // Close message
void endScriptWithoutClose();  // when the script runs out, report "no message" forever
                               // (for tests that end the loop with Escape)
// Called whenever the script has run out, before anything else is delivered: what it scripts is
// delivered next (a long run scripts its frames as it goes). Empty: none.
void onScriptEnd(std::function<void()> refill);
// ---- Answers and faults ------------------------------------------------------------------------
void answerNextMessageBox(int answer);  // queued answers; default answer is box::AnswerOk / AnswerNo
void setFullscreenModeAvailable(bool available);  // default: false (like a desktop without 640x480)

enum class Operation {
    RegisterClass,
    UnregisterClass,
    ChangeDisplayMode,
    CreateWindow,
    DestroyWindow,
    GetDeviceContext,
    ReleaseDeviceContext,
    ChoosePixelFormat,
    SetPixelFormat,
    CreateRenderingContext,
    MakeCurrent,     // making a context current
    ReleaseCurrent,  // makeCurrent(null, null)
    DeleteRenderingContext,
    MapFile,
    CreateBitmapTarget,
    ConvertBitmap,
    SequencerOpen,
    SequencerSeek,
    SequencerPlay,
    SequencerStop,
    SequencerClose,
    Count
};
// The nth call (1-based, counted from program start) of the operation fails; 0 = every call.
void failCall(Operation operation, int nth = 1);

// ---- Observations --------------------------------------------------------------------------------
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // top row first, 3 bytes a pixel
    struct Pixel {
        int r, g, b;
        bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
    };
    Pixel at(int x, int y) const;  // (0,0) is the top-left of the client area
};
// Every frame presented by swapBuffers, in order. setFrameCapture(false) stops keeping pixels
// (frames are still counted) for long runs.
const std::vector<Frame>& frames();
int frameCount();
void setFrameCapture(bool keep);

struct MessageBoxRecord {
    std::string text, caption;
    unsigned flags = 0;
    bool hadOwner = false;
    int answer = 0;
};
const std::vector<MessageBoxRecord>& messageBoxes();

struct WindowRecord {
    std::string title, className;
    std::uint32_t style = 0, exStyle = 0;
    int width = 0, height = 0;  // outer size asked for
    bool fullscreen = false;    // created as a popup while the display mode was changed
    bool destroyed = false;
};
const std::vector<WindowRecord>& windows();

struct SequencerCommand {
    std::string command;  // "open", "seek", "play", "stop", "close"
    unsigned deviceId = 0;
    std::string path;              // for open
    bool hadNoticeWindow = false;  // for play
    unsigned result = 0;
};
const std::vector<SequencerCommand>& sequencerCommands();

// A chronological log of the platform calls that change state, one line each, e.g.
// "registerClass OpenGL", "changeDisplayMode 640x480x16", "showCursor 0", "createWindow <title>",
// "makeCurrent none", "deleteContext", "releaseDC", "destroyWindow", "unregisterClass OpenGL",
// "restoreDisplayMode", "messageBox <caption>: <text>". Failed calls end in " FAILED".
const std::vector<std::string>& callLog();

// State now: is anything still held?
bool displayModeChanged();
int cursorShowCount();  // like the desktop's counter: 0 = shown; each hide -1, each show +1
int openWindowCount();
int liveContextCount();
bool classRegistered();

}  // namespace headless
