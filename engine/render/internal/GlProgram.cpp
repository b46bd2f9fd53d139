/*
 * Compiles and links GLSL programs and refills streamed buffers for the render passes.
 * Program::Build compiles both shaders, links them and hands back the driver's log as text on
 * failure. Everything here needs a current GL context, the destructor included.
 */
#include "engine/render/internal/GlProgram.h"

#include <vector>

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. At least one zeroed char is kept, so an
    // empty log still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

std::optional<std::string> Program::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    std::string error;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return std::string(name) + " vertex shader: " + error;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader has already compiled by now and would leak without this.
        glDeleteShader(vs);
        return std::string(name) + " fragment shader: " + error;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    // id_ keeps the unlinked program, which the destructor deletes.
    if (!ok) return std::string(name) + " program: " + InfoLog(id_, true);
    return std::nullopt;
}

void Stream(GLenum target, GLuint buffer, size_t bytes, const void* data) {
    // The buffer stays bound to target on return.
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
