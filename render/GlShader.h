#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace sl {

// A linked GL program. Sources are written in the OpenGL ES 3.0 subset without
// a version line; the line that fits the running context is put in front.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // The program, or nothing with the compiler's or linker's text in `error`.
    static std::optional<GlShader> Build(std::string_view vertexSource, std::string_view fragmentSource,
                                         std::string* error = nullptr);

    void Use() const { glUseProgram(program_); }
    GLuint Id() const { return program_; }
    // -1 for a uniform the program does not have (or the compiler removed).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    explicit GlShader(GLuint program) : program_(program) {}
    GLuint program_ = 0;
};

// "#version 330 core" on desktop GL, "#version 300 es" with a float precision on GL ES.
std::string GlslPreamble();

}  // namespace sl
