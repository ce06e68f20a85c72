#include "platform/sdl/offscreen_picture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdlib>

namespace platform::sdl {

namespace {

// The framebuffer calls of OpenGL 3.0 (or ARB_framebuffer_object), else of EXT_framebuffer_object
// with EXT_framebuffer_blit: the same calls and constants under other names.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    bool complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && checkFramebufferStatus &&
               framebufferRenderbuffer && genRenderbuffers && deleteRenderbuffers && bindRenderbuffer &&
               renderbufferStorage && blitFramebuffer;
    }
};

template <typename Call>
void load(Call& call, const char* name, const char* suffix) {
    char full[64];
    SDL_snprintf(full, sizeof full, "%s%s", name, suffix);
    call = reinterpret_cast<Call>(SDL_GL_GetProcAddress(full));
}

// The calls of the current context's driver; all null where it has no framebuffer objects.
FramebufferCalls framebufferCalls() {
    FramebufferCalls calls;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* suffix = nullptr;
    if ((version && std::atoi(version) >= 3) || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"))
        suffix = "";
    else if (SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
             SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit"))
        suffix = "EXT";
    if (!suffix) return calls;
    load(calls.genFramebuffers, "glGenFramebuffers", suffix);
    load(calls.deleteFramebuffers, "glDeleteFramebuffers", suffix);
    load(calls.bindFramebuffer, "glBindFramebuffer", suffix);
    load(calls.checkFramebufferStatus, "glCheckFramebufferStatus", suffix);
    load(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix);
    load(calls.genRenderbuffers, "glGenRenderbuffers", suffix);
    load(calls.deleteRenderbuffers, "glDeleteRenderbuffers", suffix);
    load(calls.bindRenderbuffer, "glBindRenderbuffer", suffix);
    load(calls.renderbufferStorage, "glRenderbufferStorage", suffix);
    load(calls.blitFramebuffer, "glBlitFramebuffer", suffix);
    if (!calls.complete()) calls = FramebufferCalls();
    return calls;
}

// One set for the process: on Linux the entry points do not depend on the context. Loaded again
// by each make, since a new context may come from another driver.
FramebufferCalls gl;

}  // namespace

bool OffscreenPicture::make(Size picture, int depthBits) {
    gl = framebufferCalls();
    if (!gl.genFramebuffers || picture.width <= 0 || picture.height <= 0) return false;
    size = picture;
    gl.genRenderbuffers(1, &colour);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    gl.genRenderbuffers(1, &depth);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.renderbufferStorage(GL_RENDERBUFFER, depthBits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                           size.width, size.height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.deleteFramebuffers(1, &framebuffer);
        gl.deleteRenderbuffers(1, &colour);
        gl.deleteRenderbuffers(1, &depth);
        framebuffer = colour = depth = 0;
        return false;
    }
    return true;
}

void OffscreenPicture::target(Size drawable) {
    if (!made()) return;
    direct = drawable.width == size.width && drawable.height == size.height;
    gl.bindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : framebuffer);
}

void OffscreenPicture::present(Size drawable) {
    if (!made()) return;
    // A frame drawn straight into the window is shown as it is (the window changed size while it
    // was drawn: for this one frame, at its lower left corner).
    if (direct) return target(drawable);
    const PictureRect rect = pictureRect(drawable, size);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The bars: a swapped back buffer holds anything. (The game never scissors or masks colours,
    // which would also limit this clear and the copy.)
    if (rect.width != drawable.width || rect.height != drawable.height) {
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
    }
    if (rect.width > 0 && rect.height > 0) {
        // GL counts rows from the bottom: the rectangle's top row is drawable.height - rect.y.
        const int bottom = drawable.height - rect.y - rect.height;
        gl.blitFramebuffer(0, 0, size.width, size.height, rect.x, bottom, rect.x + rect.width,
                           bottom + rect.height, GL_COLOR_BUFFER_BIT, rect.crisp ? GL_NEAREST : GL_LINEAR);
    }
    target(drawable);
}

}  // namespace platform::sdl
