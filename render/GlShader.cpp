/*
 * Puts a version line that fits the running context before each source, compiles both stages,
 * links them and hands back a move-only owner of the program. A failure at any step ends the
 * build, frees the GL objects made so far and leaves the driver's log in the caller's string if
 * one was given. A current GL context is needed throughout, also when a program is destroyed.
 */
#include "render/GlShader.h"

#include <utility>
#include <vector>

namespace sl {

namespace {

std::string InfoLog(GLuint object, bool program)
{
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the result is a terminated, empty string when the driver
    // reports a length of 0.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, std::string_view body, std::string* error)
{
    // GLSL wants the version line ahead of all other code. The joined string is kept in a local
    // because the pointer handed to GL must stay valid during glShaderSource.
    const std::string source = GlslPreamble() + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error)
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string GlslPreamble()
{
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision mediump float;\n";
}

std::optional<GlShader> GlShader::Build(std::string_view vertexSource, std::string_view fragmentSource,
                                        std::string* error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return std::nullopt;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and live as long as the program, so
    // deleting the program later frees them too, whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return std::nullopt;
    }
    return GlShader(program);
}

GlShader::~GlShader()
{
    if (program_) glDeleteProgram(program_);
}

// The source is left with 0, so its destructor does not delete the program that moved here.
GlShader::GlShader(GlShader&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept
{
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

}  // namespace sl
