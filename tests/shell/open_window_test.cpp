// Opening and closing the window when the system says no: the message the player sees, and that
// nothing is left behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "support/observations.h"

using namespace platform;
using headless::Operation;

namespace {

// Index of the first log line starting with the prefix, or -1.
int logIndex(const std::string& prefix, int from = 0) {
    // The search starts at `from`, so passing an earlier match finds the first line after it.
    // rfind with position 0 is a test for the prefix.
    const auto& log = headless::callLog();
    for (int i = from; i < static_cast<int>(log.size()); ++i)
        if (log[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0) return i;
    return -1;
}

// Pairs an operation that the backend is made to fail with the exact text the player must then be
// shown.
struct OpenFailure {
    Operation operation;
    const char* message;
};

// Each entry becomes one instance of both parameterised tests below, named by its index in this
// table.
const OpenFailure openFailures[] = {
    {Operation::CreateWindow, "Window Creation Error."},
    {Operation::GetDeviceContext, "Can't Create A GL Device Context."},
    {Operation::ChoosePixelFormat, "Can't Find A Suitable PixelFormat."},
    {Operation::SetPixelFormat, "Can't Set The PixelFormat."},
    {Operation::CreateRenderingContext, "Can't Create A GL Rendering Context."},
    {Operation::MakeCurrent, "Can't Activate The GL Rendering Context."},
};

// The fixture holds no state; it only carries the OpenFailure parameter into each test.
class OpenWindowFailure : public ::testing::TestWithParam<OpenFailure> {};

}  // namespace

TEST_P(OpenWindowFailure, FirstWindowUndoesEverythingThenReportsAndTheGameEnds) {
    // The first call of the operation fails, which is while the first window is being opened.
    headless::failCall(GetParam().operation, 1);
    headless::frame(2);
    EXPECT_EQ(gameMain(), 0);

    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const auto& shown = headless::messageBoxes()[0];
    EXPECT_EQ(shown.text, GetParam().message);
    EXPECT_EQ(shown.caption, "ERROR");
    EXPECT_EQ(shown.flags, box::Ok | box::IconExclamation);
    // The box has no owner window, since the window is already torn down when the message is
    // shown.
    EXPECT_FALSE(shown.hadOwner);
    // Nothing is drawn, and the game still returns zero.
    EXPECT_EQ(headless::frameCount(), 0);
    // Released before the message: the class is unregistered first, then the box appears.
    int unregister = logIndex("unregisterClass OpenGL");
    ASSERT_GE(unregister, 0);
    EXPECT_GT(logIndex("messageBox ERROR"), unregister);
    EXPECT_FALSE(headless::classRegistered());
    expectEverythingReleased();
}

TEST_P(OpenWindowFailure, FullScreenWindowRestoresTheDisplayAndCursorBeforeReporting) {
    headless::setFullscreenModeAvailable(true);
    headless::failCall(GetParam().operation, 2);  // the F1 reopening
    headless::frame();
    headless::press(key::F1);
    EXPECT_EQ(gameMain(), 0);

    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, GetParam().message);
    // The restore and the cursor are searched for only after the mode change, so a call made
    // before full screen was entered cannot satisfy the check. Both must precede the message.
    int modeChange = logIndex("changeDisplayMode");
    int restore = logIndex("restoreDisplayMode", modeChange);
    int cursorShown = logIndex("showCursor 1", modeChange);
    int message = logIndex("messageBox ERROR");
    ASSERT_GE(restore, 0);
    ASSERT_GE(cursorShown, 0);
    EXPECT_LT(restore, message);
    EXPECT_LT(cursorShown, message);
    EXPECT_FALSE(headless::classRegistered());
    expectEverythingReleased();
}

INSTANTIATE_TEST_SUITE_P(EachStep, OpenWindowFailure, ::testing::ValuesIn(openFailures),
                         [](const auto& info) { return std::to_string(info.index); });

// With registration failing nothing has been created, so nothing is unregistered and no window is
// recorded.
TEST(OpenWindow, ClassThatCannotBeRegisteredIsReportedWithNothingToUndo) {
    headless::failCall(Operation::RegisterClass, 1);
    EXPECT_EQ(gameMain(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Failed To Register The Window Class.");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(headless::messageBoxes()[0].flags, box::Ok | box::IconExclamation);
    EXPECT_EQ(logIndex("unregisterClass"), -1);
    EXPECT_TRUE(headless::windows().empty());
}

// The full-screen mode is left unavailable, so each F1 asks the player. Yes gives a normal window
// that still carries the title passed for the full-screen one.
TEST(OpenWindow, FullScreenRefusedAndYesGivesAWindowWithTheCallersTitle) {
    headless::answerNextMessageBox(box::AnswerYes);
    headless::frame();
    headless::press(key::F1);
    headless::answerNextMessageBox(box::AnswerYes);
    headless::press(key::F1);  // the next F1 asks for full screen again
    EXPECT_EQ(gameMain(), 0);

    ASSERT_EQ(headless::messageBoxes().size(), 2u);
    for (const auto& asked : headless::messageBoxes()) {
        EXPECT_EQ(
            asked.text,
            "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?");
        EXPECT_EQ(asked.caption, "Kivo GL");
        EXPECT_EQ(asked.flags, box::YesNo | box::IconExclamation);
    }
    // The first window plus one window for each answered F1.
    ASSERT_EQ(headless::windows().size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(headless::windows()[i].title, "RPG Game Vardel Style");
        EXPECT_FALSE(headless::windows()[i].fullscreen);
        EXPECT_EQ(headless::windows()[i].style & windowStyle::OverlappedWindow,
                  windowStyle::OverlappedWindow);
    }
    EXPECT_EQ(logIndex("showCursor"), -1);  // a windowed window never hides the cursor
    expectEverythingReleased();
}

// Answering No adds a stop-icon notice as a second box, and no further window is opened.
TEST(OpenWindow, FullScreenRefusedAndNoEndsTheProgram) {
    headless::answerNextMessageBox(box::AnswerNo);
    headless::frame();
    headless::press(key::F1);
    EXPECT_EQ(gameMain(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 2u);
    EXPECT_EQ(headless::messageBoxes()[1].text, "Program Will Now Close.");
    EXPECT_EQ(headless::messageBoxes()[1].caption, "ERROR");
    EXPECT_EQ(headless::messageBoxes()[1].flags, box::Ok | box::IconStop);
    EXPECT_EQ(headless::windows().size(), 1u);
    EXPECT_EQ(headless::frameCount(), 2);  // the frame of the pass in which F1 was seen is drawn
}

namespace {

// One failing teardown step, the message it must produce, and the log line of the step after it.
struct CloseFailure {
    Operation operation;
    const char* message;
    // Null when the failing step is the last one, so there is nothing after it to check.
    const char* laterStep;  // a step after the failing one that must still run
};

// Listed in teardown order, so each laterStep is the log line of the next entry's step. For
// example, when releasing the current context fails, "deleteContext" must still be logged after
// the report.
const CloseFailure closeFailures[] = {
    {Operation::ReleaseCurrent, "Release Of DC And RC Failed.", "deleteContext"},
    {Operation::DeleteRenderingContext, "Release Rendering Context Failed.", "releaseDC"},
    {Operation::ReleaseDeviceContext, "Release Device Context Failed.", "destroyWindow"},
    {Operation::DestroyWindow, "Could Not Release hWnd.", "unregisterClass"},
    {Operation::UnregisterClass, "Could Not Unregister Class.", nullptr},
};

class CloseWindowFailure : public ::testing::TestWithParam<CloseFailure> {};

}  // namespace

// One frame, then the teardown at the end of the game meets the failure.
TEST_P(CloseWindowFailure, IsReportedAndTheLaterStepsStillRun) {
    headless::failCall(GetParam().operation, 1);
    headless::frame();
    EXPECT_EQ(gameMain(), 0);
    // A window that could not be destroyed also keeps its class registered: a second report.
    ASSERT_GE(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, GetParam().message);
    for (const auto& shown : headless::messageBoxes()) {
        EXPECT_EQ(shown.caption, "SHUTDOWN ERROR");
        EXPECT_EQ(shown.flags, box::Ok | box::IconInformation);
    }
    int message = logIndex("messageBox SHUTDOWN ERROR");
    if (GetParam().laterStep) {
        // The search starts at the message, so the later step must come after the report and not
        // merely be somewhere in the log.
        EXPECT_GT(logIndex(GetParam().laterStep, message), message);
    }
}

INSTANTIATE_TEST_SUITE_P(EachStep, CloseWindowFailure, ::testing::ValuesIn(closeFailures),
                         [](const auto& info) { return std::to_string(info.index); });

// The class is still registered from the failed close, so registering it for the F1 window fails.
// Only the first window ever exists.
TEST(OpenWindow, ClassLeftRegisteredByAFailedCloseStopsTheNextOpen) {
    headless::failCall(Operation::UnregisterClass, 1);
    headless::frame();
    headless::press(key::F1);
    EXPECT_EQ(gameMain(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 2u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Could Not Unregister Class.");
    EXPECT_EQ(headless::messageBoxes()[1].text, "Failed To Register The Window Class.");
    EXPECT_EQ(headless::windows().size(), 1u);
}
