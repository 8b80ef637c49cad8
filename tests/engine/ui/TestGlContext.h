/*
 * Sets up EGL in the constructor, one step after another, and stops at the first step that fails
 * instead of throwing. Callers therefore check valid() before any GL call. On success the context
 * is already current on the constructing thread, and the destructor undoes whatever was set up.
 */
#pragma once
// A surfaceless EGL + GLES 3.0 context on Mesa's software rasterizer, for render tests of the UI.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "engine/platform/GraphicsContext.h"

namespace eng::test {

class TestGlContext final : public GraphicsContext {
public:
    TestGlContext(int width, int height) : w(width), h(height) {
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr) return;
        display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return;
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT, EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        // eglChooseConfig also succeeds when no config matches, so the count must be checked
        // before config is read.
        if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) return;
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                            EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        ok = context != EGL_NO_CONTEXT && MakeCurrent();
    }
    ~TestGlContext() override {
        if (display != EGL_NO_DISPLAY) {
            // A context that is still current is only marked for deletion, so it is released
            // first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
            eglTerminate(display);
        }
    }
    bool valid() const { return ok; }
    bool MakeCurrent() override {
        return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
    }
    int drawableWidth() const override { return w; }
    int drawableHeight() const override { return h; }
    // The context is made current without a surface, so framebuffer 0 cannot be drawn to;
    // rendering needs a framebuffer object.
    bool hasDefaultFramebuffer() const override { return false; }
    std::string description() const override { return "test surfaceless EGL"; }

private:
    // Only reported to callers; no surface of this size is created.
    int w, h;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool ok = false;
};

}  // namespace eng::test
