/*
 * Compiles two shader stages and links them into one program, turning a driver failure into an
 * exception that carries its log. A GL context must be current for building and for destruction.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {

namespace {

GLuint compile(GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so log.data() is a valid, empty string when the driver reports
        // no log.
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

void GlProgram::build(const char* vertexSource, const char* fragmentSource) {
    GLuint v = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint f = 0;
    try {
        f = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader has no owner but this function, so it must be deleted before the error
        // travels on.
        glDeleteShader(v);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion and frees it along with the program, so this
    // is right before the link result is known and covers both outcomes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // program_ keeps the failed program's id, and the destructor deletes it.
        throw std::runtime_error(std::string("shaders do not link: ") + log.data());
    }
}

}  // namespace engine::gl
