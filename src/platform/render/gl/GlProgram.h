#pragma once
// A linked vertex + fragment shader pair. A shader that does not compile is
// a bug in this program, not in the player's machine, so the error names the
// stage and carries the driver's log.

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Throws std::runtime_error with the compiler's log.
    void build(const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
