/*
 * Opens a GLFW window with its OpenGL context and passes its events on in two ways. The static
 * callbacks find their Window through the user pointer; pointer events go straight to the Input,
 * while Esc and F3 presses are counted until a Take call collects them. Movement keys are not
 * queued: Keys reads their current state, which is as fresh as the last PollEvents.
 */
#include "render/Window.h"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>
#include <stdexcept>

#include "input/Input.h"

namespace platform {

// GLFW is initialised once per process and ends with it: a second window would need it again.
void Window::StartWindowSystem()
{
    // The static keeps the first result, so after a failed start each later call throws without
    // trying again.
    static const bool initialised = glfwInit() == GLFW_TRUE;
    if (!initialised) throw std::runtime_error("no window: GLFW can't start (is there a display?)");
}

Window::Window(const WindowSettings& settings, Input& input) : _input(input)
{
    StartWindowSystem();
    // Hints persist from one window creation to the next, so they are reset before these are set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);

    GLFWmonitor* monitor = nullptr;
    int width = settings.width, height = settings.height;
    if (settings.fullscreen) {
        monitor = glfwGetPrimaryMonitor();
        // Without a primary monitor the window opens windowed at the configured size; without a
        // video mode it keeps that size on the monitor.
        if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr) {
            width = mode->width;
            height = mode->height;
        }
    }
    _window = glfwCreateWindow(width, height, settings.title.c_str(), monitor, nullptr);
    if (!_window) throw std::runtime_error("no window: OpenGL 3.3 core is not available here");
    glfwMakeContextCurrent(_window);
    // Set before the callbacks are registered, because they dereference it unchecked.
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, &Window::OnMouseButton);
    glfwSetCursorPosCallback(_window, &Window::OnCursorMoved);
    glfwSetKeyCallback(_window, &Window::OnKey);
    // The swap interval belongs to the current context, so this has to follow
    // glfwMakeContextCurrent.
    SetVsync(settings.vsync);
}

Window::~Window()
{
    // The context goes with the window, so OpenGL objects made in it must be deleted earlier.
    glfwDestroyWindow(_window);
}

void Window::PollEvents()
{
    glfwPollEvents();
}

bool Window::CloseRequested() const
{
    return glfwWindowShouldClose(_window) == GLFW_TRUE;
}

void Window::SwapBuffers()
{
    glfwSwapBuffers(_window);
}

void Window::SetVsync(bool on)
{
    glfwSwapInterval(on ? 1 : 0);
}

glm::ivec2 Window::FramebufferSize() const
{
    int width = 0, height = 0;
    glfwGetFramebufferSize(_window, &width, &height);
    return {width, height};
}

KeyboardState Window::Keys() const
{
    auto held = [this](int a, int b) {
        return glfwGetKey(_window, a) == GLFW_PRESS || glfwGetKey(_window, b) == GLFW_PRESS;
    };
    // The order must match KeyboardState's fields: left, right, down, up.
    return {held(GLFW_KEY_A, GLFW_KEY_LEFT), held(GLFW_KEY_D, GLFW_KEY_RIGHT), held(GLFW_KEY_S, GLFW_KEY_DOWN),
            held(GLFW_KEY_W, GLFW_KEY_UP)};
}

namespace {

// One counted press taken, if there is one.
bool TakePress(int& presses)
{
    // A count rather than a flag: two presses within one poll give true on two calls.
    if (presses == 0) return false;
    --presses;
    return true;
}

} // namespace

bool Window::TakeEscapePress()
{
    return TakePress(_escapePresses);
}

bool Window::TakeInspectorPress()
{
    return TakePress(_inspectorPresses);
}

void Window::OnKey(GLFWwindow* handle, int key, int, int action, int)
{
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    // Holding the key sends GLFW_REPEAT, which is not counted.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) ++self->_escapePresses;
    if (key == GLFW_KEY_F3 && action == GLFW_PRESS) ++self->_inspectorPresses;
}

glm::vec2 Window::ToFramebufferPixels(double x, double y) const
{
    int windowWidth = 1, windowHeight = 1;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    const glm::ivec2 framebuffer = FramebufferSize();
    // With a 1280x720 window and a 2560x1440 framebuffer both scales are 2, so the cursor at (320,
    // 180) becomes (640, 1440 - 360 = 1080). A window of zero size gets scale 1 instead of a
    // division by zero.
    const double sx = windowWidth > 0 ? static_cast<double>(framebuffer.x) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(framebuffer.y) / windowHeight : 1.0;
    // GLFW counts from the top left; the engine's screen from the bottom left.
    return {static_cast<float>(x * sx), static_cast<float>(framebuffer.y - y * sy)};
}

void Window::OnMouseButton(GLFWwindow* handle, int button, int action, int)
{
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    double x = 0, y = 0;
    // The button callback carries no position, so the cursor is asked for it.
    glfwGetCursorPos(handle, &x, &y);
    if (action == GLFW_PRESS) {
        self->_input.PressPointer(self->ToFramebufferPixels(x, y));
    } else if (action == GLFW_RELEASE) {
        self->_input.ReleasePointer();
    }
}

void Window::OnCursorMoved(GLFWwindow* handle, double x, double y)
{
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(handle));
    self->_input.MovePointer(self->ToFramebufferPixels(x, y));
}

} // namespace platform
