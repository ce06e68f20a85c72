/*
 * Reads the headless backend's records: copies the message-box texts in order, and checks with
 * non-fatal expectations that windows, contexts, the class registration, the display mode and the
 * cursor count are all back to their starting state.
 */
#include "support/observations.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"

std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& shown : headless::messageBoxes()) texts.push_back(shown.text);
    return texts;
}

void expectEverythingReleased() {
    EXPECT_EQ(headless::openWindowCount(), 0);
    EXPECT_EQ(headless::liveContextCount(), 0);
    EXPECT_FALSE(headless::classRegistered());
    EXPECT_FALSE(headless::displayModeChanged());
    EXPECT_EQ(headless::cursorShowCount(), 0);
}
