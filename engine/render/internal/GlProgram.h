#pragma once
// A linked GLSL program and the small GL helpers the passes share. Engine-only:
// included by render .cpp files, never by game code.
#include <epoxy/gl.h>

#include <optional>
#include <string>

namespace engine::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The compiler's or linker's complaint, or nothing when the program is ready.
    std::optional<std::string> Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// One GL object name owned for the lifetime of a pass.
struct Buffer {
    GLuint id = 0;
    Buffer() { glGenBuffers(1, &id); }
    ~Buffer() { glDeleteBuffers(1, &id); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
};

struct VertexArray {
    GLuint id = 0;
    VertexArray() { glGenVertexArrays(1, &id); }
    ~VertexArray() { glDeleteVertexArrays(1, &id); }
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;
};

// Replaces a buffer's contents, letting the driver hand out fresh storage instead
// of waiting for draws that still read the old one.
void Stream(GLenum target, GLuint buffer, size_t bytes, const void* data);

}  // namespace engine::gl
