/*
 * Sets up GL ES 3.0 drawing through EGL without any window or surface. Create takes the display,
 * the API binding, a config and the context in that order, and each step that fails undoes the
 * earlier ones by hand before returning null. The context is current when Create returns, and the
 * destructor releases everything in reverse. The width and height never reach EGL: they are only
 * numbers reported to the renderer.
 */
#include "engine/platform/egl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>

namespace eng {

namespace {
// eglGetError reports the thread's latest EGL call and then resets, so Fail must run before any
// cleanup call such as eglTerminate. A failure code of 0x3009 ends the text with "(EGL error
// 0x3009)".
bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + " (EGL error 0x" + [] {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(eglGetError()));
            return std::string(buf);
        }() + ")";
    return false;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
    // The EXT entry point: the core eglGetPlatformDisplay is missing from some loaders.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        Fail(error, "EGL has no eglGetPlatformDisplayEXT");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Fail(error, "no surfaceless EGL display");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Fail(error, "EGL cannot bind GL ES");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no config is not fatal here: a null config goes on to eglCreateContext, which
    // drivers with EGL_KHR_no_config_context accept, and the check below catches a refusal.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Fail(error, "cannot create a GL ES 3.0 context");
        eglTerminate(display);
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Fail(error, "cannot make the surfaceless context current");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    // From here the object owns both handles, so its destructor does the cleanup.
    c->display = display;
    c->context = context;
    c->w = std::max(width, 1);
    c->h = std::max(height, 1);
    // glGetString needs a current context, and a null result must not reach std::string.
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    c->info = "EGL surfaceless: " + text(GL_VERSION) + ", " + text(GL_RENDERER);
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (display != nullptr) {
        // A context that is still current is only marked for deletion, so it is released first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != nullptr) eglDestroyContext(display, context);
        eglTerminate(display);
    }
}

void OffscreenContext::Present() {
    // glFinish blocks until the current context's commands are done, so this context has to be the
    // current one.
    if (context != nullptr) glFinish();
}

bool OffscreenContext::MakeCurrent() {
    if (eglGetCurrentContext() == context) return true;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

void OffscreenContext::SetSize(int width, int height) {
    // Sizes below 1 become 1, so 0 x -5 is reported as 1 x 1.
    w = std::max(width, 1);
    h = std::max(height, 1);
}

}  // namespace eng
