/*
 * Keeps a colour texture, and a depth renderbuffer if asked for, attached to one framebuffer.
 * Construction makes no GL objects: GetFramebuffer, GetNativeTexture and ReadPixels go through
 * Ensure, which makes them at the current size when there are none or their context is gone.
 * Resize only releases them, so a new size reaches the GPU at the next such call.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlCommon.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, bool depth)
    : Object("RenderTexture"), w(std::max(width, 1)), h(std::max(height, 1)), withDepth(depth) {}

RenderTexture::~RenderTexture() {
    ReleaseGpu();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, bool depth) {
    return std::make_shared<RenderTexture>(width, height, depth);
}

void RenderTexture::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The same size keeps the picture, any other discards it. The comparison follows the clamping,
    // so asking for 0 by 0 on a 1 by 1 texture changes nothing.
    if (width == w && height == h) return;
    ReleaseGpu();
    w = width;
    h = height;
}

void RenderTexture::RequestDestroy(bool) {
    MarkDestroyRequested();
    ReleaseGpu();
}

void RenderTexture::ReleaseGpu() {
    if (gl::Alive(glGeneration)) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    }
    fbo = color = depthBuffer = 0;
    glGeneration = 0;
}

bool RenderTexture::Ensure() {
    if (!gl::Available()) return false;
    if (fbo != 0 && gl::Alive(glGeneration)) return true;
    // Names left from a lost context are forgotten, not deleted: the same numbers may name other
    // objects in the new one.
    fbo = color = depthBuffer = 0;
    glGeneration = GraphicsContext::generation();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is made, and GL's default minifying filter would need mipmaps for the texture
    // to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the status is judged, so a failure leaves the caller's framebuffer bound
    // too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture: framebuffer incomplete (" + std::to_string(status) + ")");
        ReleaseGpu();
        return false;
    }
    return true;
}

unsigned RenderTexture::GetFramebuffer() {
    return Ensure() ? fbo : 0;
}

unsigned RenderTexture::GetNativeTexture() {
    return Ensure() ? color : 0;
}

bool RenderTexture::ReadPixels(std::uint8_t* out) {
    if (!Ensure()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Rows are packed without padding, so `out` needs w * h * 4 bytes. At an alignment of 8, a row
    // of 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

}  // namespace eng
