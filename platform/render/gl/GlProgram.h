#pragma once
// A linked OpenGL shader program.
//   GlProgram    - compiles a vertex and a fragment shader and links them; uniform look-ups, and
//                  setters by name or by a location looked up once
//   UsingProgram - binds a program for its lifetime and then puts back the one bound before,
//                  for setting uniforms outside a draw
//
// Needs a current context. A shader that fails to compile or link throws std::runtime_error
// with the driver's log and the stage's name. Setters act on the bound program (Use), as OpenGL
// 3.3 has it.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace platform {

class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    uint32_t Id() const { return _program; }
    // -1 when the program has no such active uniform (setting it is then a no-op).
    int Uniform(const char* name) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;
    void Set(const char* name, const glm::vec2& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, const glm::vec4& value) const;
    void Set(const char* name, const glm::mat4& value) const;
    // By a location from Uniform: no look-up, for what changes every frame.
    void Set(int location, float value) const;
    void Set(int location, int value) const;
    void Set(int location, const glm::vec2& value) const;
    void Set(int location, const glm::vec3& value) const;
    void Set(int location, const glm::vec4& value) const;
    void Set(int location, const glm::mat4& value) const;

private:
    std::string _name;
    uint32_t _program = 0;
};

class UsingProgram {
public:
    explicit UsingProgram(const GlProgram& program);
    ~UsingProgram();
    UsingProgram(const UsingProgram&) = delete;
    UsingProgram& operator=(const UsingProgram&) = delete;

private:
    int _previous = 0;
};

} // namespace platform
