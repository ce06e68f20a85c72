// The window procedure and the view: what the keyboard and the window manager do to the game.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "shell/key_tables.h"
#include "shell/window.h"

using namespace platform;

namespace {

// Calls the procedure directly on the current window instead of posting a message, so its effect
// and return value are visible at once.
std::intptr_t send(MessageType type, std::uintptr_t wParam, std::intptr_t lParam = 0) {
    return windowProcedure(windowHandle, type, wParam, lParam);
}

// Counts the messages passed on to default handling. Tests compare the count before and after a
// message to tell whether that message was passed on.
int defaultHandlingCount() {
    int count = 0;
    for (const auto& line : headless::callLog())
        if (line.rfind("defaultWindowProcedure", 0) == 0) ++count;
    return count;
}

}  // namespace

TEST(WindowProcedure, KeyMessagesWriteTheKeyTableAndSystemKeyPressesDoNot) {
    // A window is opened first so that windowHandle is valid. Each test closes it at its end so
    // the next test opens afresh.
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    send(MessageType::KeyDown, key::Enter);
    send(MessageType::KeyDown, key::Enter);  // auto-repeat keeps it down
    EXPECT_TRUE(KeyTable[key::Enter]);
    send(MessageType::KeyUp, key::Enter);
    EXPECT_FALSE(KeyTable[key::Enter]);

    // F10 and Alt+A arrive as system key-downs and must leave their entries false.
    send(MessageType::SystemKeyDown, key::F10);
    send(MessageType::SystemKeyDown, key::A);  // Alt+A
    EXPECT_FALSE(KeyTable[key::F10]);
    EXPECT_FALSE(KeyTable[key::A]);

    // A code beyond the table is ignored, not written past its end.
    send(MessageType::KeyDown, 300);
    send(MessageType::KeyUp, 70000);
    send(MessageType::SystemKeyUp, 70000);
    closeWindow();
}

// A key released while Alt is held comes up as a system key: its flag is cleared all the same,
// and the message still reaches default handling (which owns Alt's own behaviour).
TEST(WindowProcedure, AKeyReleasedUnderAltIsUp) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    send(MessageType::KeyDown, key::Right);
    send(MessageType::SystemKeyDown, key::Alt);
    const int before = defaultHandlingCount();
    send(MessageType::SystemKeyUp, key::Right);
    EXPECT_FALSE(KeyTable[key::Right]);
    EXPECT_EQ(defaultHandlingCount(), before + 1);
    send(MessageType::SystemKeyDown, key::Right);  // pressed again with Alt: still not recorded
    EXPECT_FALSE(KeyTable[key::Right]);
    closeWindow();
}

// Losing the focus alone keeps the game drawing.
TEST(WindowProcedure, OnlyMinimisingStopsDrawing) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    send(MessageType::Activate, 0);  // deactivated by another window taking the focus
    EXPECT_TRUE(active);
    // The high 16 bits carry the minimised state. With them set, the flag goes false even though
    // the low word says activated, so only the minimised bit matters.
    send(MessageType::Activate, (1u << 16) | 1u);  // minimised
    EXPECT_FALSE(active);
    send(MessageType::Activate, 1);
    EXPECT_TRUE(active);
    closeWindow();
}

// Both commands are answered with 0 and never reach default handling, which keeps the screen saver
// and the monitor power-off from acting. A close command is passed on.
TEST(WindowProcedure, ScreenSaverAndMonitorPowerOffAreSwallowedOtherCommandsAreNot) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    int before = defaultHandlingCount();
    EXPECT_EQ(send(MessageType::SystemCommand, SystemCommandScreenSave), 0);
    EXPECT_EQ(send(MessageType::SystemCommand, SystemCommandMonitorPower), 0);
    EXPECT_EQ(defaultHandlingCount(), before);
    send(MessageType::SystemCommand, SystemCommandClose);
    EXPECT_EQ(defaultHandlingCount(), before + 1);
    closeWindow();
}

// Close does not destroy the window: it posts a quit with code 0, which the loop reads with
// peekMessage.
TEST(WindowProcedure, CloseAsksTheLoopToQuitWithCodeZero) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    send(MessageType::Close, 0);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.type, MessageType::Quit);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_EQ(headless::openWindowCount(), 1);  // the window itself goes later, with closeWindow
    closeWindow();
}

// The quad spans units 0 to 10 across and 0 to 20 down, which fills pixels 0 to 9 and 0 to 19 as
// the frame reports them. Pixel column 10 and row 20 stay black, and the red corner at (0, 0) puts
// the origin at the top left.
TEST(View, OneUnitIsOnePixelWithTheOriginTopLeft) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(10, 0);
    glVertex2i(10, 20);
    glVertex2i(0, 20);
    glEnd();
    swapBuffers(deviceContext);
    const headless::Frame& frame = headless::frames().back();
    EXPECT_EQ(frame.at(0, 0), (headless::Frame::Pixel{255, 0, 0}));
    EXPECT_EQ(frame.at(9, 19), (headless::Frame::Pixel{255, 0, 0}));
    EXPECT_EQ(frame.at(10, 5), (headless::Frame::Pixel{0, 0, 0}));
    EXPECT_EQ(frame.at(5, 20), (headless::Frame::Pixel{0, 0, 0}));
    EXPECT_EQ(frame.at(639, 479), (headless::Frame::Pixel{0, 0, 0}));
    closeWindow();
}

// A height of zero is raised to one before the projection is built, so the y scale is -2/1 and not
// a division by zero.
TEST(View, ZeroHeightClientAreaGetsAViewOfHeightOne) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    send(MessageType::Size, 0, makeSizeParam(320, 0));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 1);
    GLdouble projection[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[0], 2.0 / 320);  // x: 0..320 -> -1..1
    EXPECT_FLOAT_EQ(projection[5], -2.0 / 1);   // y: 1..0, downwards
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // After the resize the matrix mode is back to the model view, so later matrix calls from the
    // drawing code do not change the projection.
    EXPECT_EQ(mode, GL_MODELVIEW);
    closeWindow();
}

// The scale follows the new size, while the translation of -1 and +1 keeps unit (0, 0) at the
// top-left corner. One unit stays one pixel, and the larger window simply shows more.
TEST(View, EnlargingTheWindowShowsMoreAtTheSameScale) {
    ASSERT_TRUE(openWindow("t", 640, 480, 16, false));
    send(MessageType::Size, 0, makeSizeParam(800, 600));
    GLdouble projection[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[0], 2.0 / 800);
    EXPECT_FLOAT_EQ(projection[5], -2.0 / 600);
    EXPECT_FLOAT_EQ(projection[12], -1.0);
    EXPECT_FLOAT_EQ(projection[13], 1.0);
    closeWindow();
}

// The table is written directly, with no window. keyPressedOnce is true only at the first call
// that sees the key down, and its latch is cleared only by a call that sees the key up.
TEST(KeyLatch, AKeyActsOncePerPressAndAgainAfterASeenRelease) {
    KeyTable[key::Enter] = true;
    EXPECT_TRUE(keyPressedOnce(key::Enter));
    EXPECT_FALSE(keyPressedOnce(key::Enter));  // held
    KeyTable[key::Enter] = false;
    EXPECT_FALSE(keyPressedOnce(key::Enter));  // seen up: latch cleared
    KeyTable[key::Enter] = true;
    EXPECT_TRUE(keyPressedOnce(key::Enter));
}
