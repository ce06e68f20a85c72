// The game's one window and its OpenGL rendering context: opening, closing, the view, and the
// window procedure that turns window messages into the active flag and the KeyTable.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern platform::WindowHandle windowHandle;          // null when there is no window
extern platform::DeviceContext deviceContext;        // null when there is none
extern platform::RenderingContext renderingContext;  // null when there is none
extern platform::InstanceHandle instanceHandle;
extern bool active;      // the window is not minimised: the main loop draws only while set
extern bool fullscreen;  // the current window is full screen with a changed display mode

constexpr const char* WindowClassName = "OpenGL";

// Opens the window with a current rendering context and the view set up. On failure it has
// already shown its message and taken down what it built, and returns false.
bool openWindow(const char* title, int width, int height, int bits, bool fullscreenFlag);
// Takes down everything openWindow built; safe when only part of it exists.
void closeWindow();
// Viewport and projection for a client area of this size: one unit a pixel, y downwards.
void resizeView(int width, int height);
// The first OpenGL state of a new context. Always true.
bool setupRenderState();
std::intptr_t windowProcedure(platform::WindowHandle window, platform::MessageType type,
                              std::uintptr_t wParam, std::intptr_t lParam);
