/*
 * Opens an OpenGL context through EGL with no surface and gives it a framebuffer object to draw
 * into instead. The constructor goes through display, API, config, context, making it current and
 * attachments, in that order. Resize swaps the attachments but keeps the context, and the
 * destructor takes down the attachments before the context. The attachment helpers act on the
 * current context, so MakeCurrent must precede Resize when another context has been current.
 */
#include "render/gl/OffscreenContext.h"

#include <cstdio>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
// eglGetError reports on this thread's latest EGL call, so for a step outside EGL, such as the
// framebuffer check, the code tells of that call and not of the step.
[[noreturn]] void Fail(const char* step)
{
    throw std::runtime_error(std::string("offscreen OpenGL: ") + step + " failed (EGL error 0x" +
                             [] {
                                 char hex[16];
                                 std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(eglGetError()));
                                 return std::string(hex);
                             }() +
                             ")");
}
} // namespace

OffscreenContext::OffscreenContext(int width, int height) : _width(width), _height(height)
{
    EGLDisplay display = EGL_NO_DISPLAY;
    // Client extensions are asked of EGL_NO_DISPLAY, which works before a display exists.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY) Fail("surfaceless display");
    if (!eglInitialize(display, nullptr, nullptr)) Fail("eglInitialize");
    _display = display;
    // eglCreateContext makes a context for the bound API, and EGL starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) Fail("eglBindAPI");

    // A surface type of 0 asks for no surface support; left out, it would default to windows and
    // could rule out usable configs.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match still counts as success in EGL, hence the test of count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) Fail("eglChooseConfig");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) Fail("eglCreateContext");
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) Fail("eglMakeCurrent");
    CreateAttachments();
}

OffscreenContext::~OffscreenContext()
{
    if (_context) {
        // GL names are deleted in the current context, so this one has to be current first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
        DeleteAttachments();
        // A context that is still current would only be marked for destruction, so it is released
        // first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
    // The display stays initialised: EGL displays are shared per process, and terminating one
    // would pull it from under another context of the same run.
}

void OffscreenContext::MakeCurrent()
{
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void OffscreenContext::Resize(int width, int height)
{
    // An unchanged size keeps the attachments and the picture in them.
    if (width == _width && height == _height) return;
    DeleteAttachments();
    _width = width;
    _height = height;
    CreateAttachments();
}

void OffscreenContext::CreateAttachments()
{
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // A width or height of 0 makes the attachments incomplete and fails here too.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Fail("framebuffer");
    // There is no surface to give the viewport a size, and new attachments don't change it by
    // themselves.
    glViewport(0, 0, _width, _height);
}

void OffscreenContext::DeleteAttachments()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
}

} // namespace platform
