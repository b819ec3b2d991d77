#pragma once
// The game's window: a GLFW window with an OpenGL 3.3 core context, feeding the engine's input.
//   WindowSettings - size, full screen, vsync, title
//   KeyboardState  - the movement keys held (W/A/S/D and the arrows)
//   TakeEscapePress - Esc, counted press by press (a pause menu opens and closes on it)
//   TakeInspectorPress - F3, counted the same way (the inspector overlay shows and hides on it)
//   Window         - creates the window and makes its context current; each PollEvents hands
//                    the pointer (left mouse button, or a touchscreen's emulated mouse) to the
//                    Input as raw events, in framebuffer pixels with the origin at the bottom left
//
// Creating a window throws std::runtime_error when there is no display or no OpenGL 3.3;
// StartWindowSystem asks the first of those alone, before anything else of a run starts.

#include <glm/vec2.hpp>
#include <string>

struct GLFWwindow;

namespace platform {

class Input;

struct WindowSettings {
    int width = 1280;          // screen coordinates
    int height = 720;          // screen coordinates
    bool fullscreen = false;   // on the primary monitor at its current mode
    bool vsync = true;
    std::string title = "Zoo";
};

struct KeyboardState {
    bool left = false;
    bool right = false;
    bool down = false;
    bool up = false;
};

class Window {
public:
    // Starts the window system once per process; throws the "no window" error without a display.
    static void StartWindowSystem();

    Window(const WindowSettings& settings, Input& input);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles the window's events (pointer, keys, resizes, the close button).
    void PollEvents();
    bool CloseRequested() const;
    void SwapBuffers();
    void SetVsync(bool on);
    glm::ivec2 FramebufferSize() const; // pixels
    KeyboardState Keys() const;
    // True when Esc went down since the last call (one press per call).
    bool TakeEscapePress();
    // True when F3 went down since the last call (one press per call).
    bool TakeInspectorPress();

private:
    static void OnKey(GLFWwindow* handle, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* handle, int button, int action, int mods);
    static void OnCursorMoved(GLFWwindow* handle, double x, double y);
    glm::vec2 ToFramebufferPixels(double x, double y) const;

    GLFWwindow* _window = nullptr;
    Input& _input;
    int _escapePresses = 0;    // not yet taken
    int _inspectorPresses = 0; // not yet taken
};

} // namespace platform
