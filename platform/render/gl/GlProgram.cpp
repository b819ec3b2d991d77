/*
 * Turns GLSL source into a linked program object and feeds uniforms to it. The constructor
 * compiles both stages, links them and then lets go of the shader objects, so what stays is the
 * program's own GL name; a failed compile or link releases the GL objects made so far and throws
 * with the driver's log. Setters by name look up the location and pass it to the overload by
 * location, which writes to whichever program is bound, so Use or a UsingProgram has to come
 * first.
 */
#include "render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {
GLuint Compile(const std::string& program, GLenum stage, std::string_view source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length goes along because a string_view need not end in a null character.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // At least one zeroed char, so that log.data() is a valid empty string when the driver reports
    // a length of 0.
    std::vector<char> log(static_cast<size_t>(std::max(logLength, 1)));
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(program + ": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log.data());
}
} // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : _name(name)
{
    const GLuint vertex = Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare GL name that no destructor frees, so it is deleted here
        // before the error goes on.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // While attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok) return;
    GLint logLength = 0;
    glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<size_t>(std::max(logLength, 1)));
    glGetProgramInfoLog(_program, logLength, nullptr, log.data());
    // A constructor that throws gets no destructor call, so the program is deleted by hand.
    glDeleteProgram(_program);
    throw std::runtime_error(_name + ": the program does not link: " + log.data());
}

GlProgram::~GlProgram()
{
    glDeleteProgram(_program);
}

void GlProgram::Use() const
{
    glUseProgram(_program);
}

int GlProgram::Uniform(const char* name) const
{
    return glGetUniformLocation(_program, name);
}

void GlProgram::Set(const char* name, float value) const { Set(Uniform(name), value); }
void GlProgram::Set(const char* name, int value) const { Set(Uniform(name), value); }
void GlProgram::Set(const char* name, const glm::vec2& value) const { Set(Uniform(name), value); }
void GlProgram::Set(const char* name, const glm::vec3& value) const { Set(Uniform(name), value); }
void GlProgram::Set(const char* name, const glm::vec4& value) const { Set(Uniform(name), value); }
void GlProgram::Set(const char* name, const glm::mat4& value) const { Set(Uniform(name), value); }

void GlProgram::Set(int location, float value) const { glUniform1f(location, value); }
void GlProgram::Set(int location, int value) const { glUniform1i(location, value); }
void GlProgram::Set(int location, const glm::vec2& value) const { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::vec3& value) const { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::vec4& value) const { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::mat4& value) const
{
    // No transpose: glm stores matrices by column, as GL expects them.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

UsingProgram::UsingProgram(const GlProgram& program)
{
    // Read before Use replaces it. It is 0 when no program was bound, and the destructor then goes
    // back to none.
    glGetIntegerv(GL_CURRENT_PROGRAM, &_previous);
    program.Use();
}

UsingProgram::~UsingProgram()
{
    glUseProgram(static_cast<GLuint>(_previous));
}

} // namespace platform
