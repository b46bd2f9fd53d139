/*
 * Keeps off-screen pictures in GL objects: one per name in targets_, plus world_ for the scaled
 * world. Bind and BindWorld both go through Prepare, which reuses or rebuilds the objects and
 * leaves framebuffer and viewport set for drawing. StretchWorld copies world_ to the window, so
 * BindWorld must have run first. The destructor and each rebuild free objects through Release,
 * which needs the GL context to be current.
 */
#include "engine/render/internal/TargetTextures.h"

#include "engine/core/Log.h"

namespace engine::gl {

TargetTextures::~TargetTextures() {
    for (auto& [name, t] : targets_) Release(t);
    Release(world_);
}

void TargetTextures::Release(TargetTexture& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // The zeroed names make Prepare treat the target as not built, and make a second Release do
    // nothing.
    t = {};
}

const TargetTexture& TargetTextures::Bind(const std::string& name, int width, int height) {
    // A new name gets an empty entry here, which Prepare then fills. References to unordered_map
    // elements survive rehashing, so targets handed out earlier stay valid when names are added.
    TargetTexture& t = targets_[name];
    Prepare(t, "render target \"" + name + "\"", width, height);
    return t;
}

const TargetTexture& TargetTextures::BindWorld(int width, int height) {
    Prepare(world_, "the scaled world picture", width, height);
    return world_;
}

void TargetTextures::StretchWorld(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, world_.width, world_.height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The blit left different framebuffers bound for reading and drawing; this puts both back on
    // the window.
    BindScreen(screenWidth, screenHeight);
}

void TargetTextures::Prepare(TargetTexture& t, const std::string& what, int width, int height) {
    if (t.framebuffer == 0 || t.width != width || t.height != height) {
        Release(t);
        t.width = width;
        t.height = height;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        // Null data allocates storage with undefined contents, so the caller has to clear or cover
        // the picture before it is read.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::WarningOnce("render-target:" + what, what + ": the driver cannot draw into it");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, width, height);
}

void TargetTextures::BindScreen(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

const TargetTexture* TargetTextures::Find(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : &it->second;
}

}  // namespace engine::gl
