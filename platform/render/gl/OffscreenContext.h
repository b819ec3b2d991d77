#pragma once
// An OpenGL 3.3 core context with no window, for pictures and benchmarks of headless runs.
//   OffscreenContext - EGL surfaceless (no X display needed) drawing into a framebuffer object
//
// Creating one makes its context current and binds its framebuffer; it throws
// std::runtime_error, naming the step that failed, where EGL or the driver refuses.

#include <cstdint>
#include <glm/vec2.hpp>

namespace platform {

class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    glm::ivec2 Size() const { return {_width, _height}; }
    // Makes the context current and binds its framebuffer.
    void MakeCurrent();
    // New framebuffer attachments of the given size (the contents are lost).
    void Resize(int width, int height);
    // The framebuffer object the picture is drawn into.
    uint32_t Framebuffer() const { return _framebuffer; }

private:
    void CreateAttachments();
    void DeleteAttachments();

    void* _display = nullptr; // EGLDisplay
    void* _context = nullptr; // EGLContext
    uint32_t _framebuffer = 0;
    uint32_t _color = 0;
    uint32_t _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace platform
