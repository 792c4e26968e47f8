#pragma once
#include <EGL/egl.h>

// A compatibility-profile OpenGL context on Mesa's surfaceless platform with a small pbuffer:
// GL for tests without any window system. Current on the calling thread while it lives.
class EglContext {
public:
    static constexpr int Width = 64;
    static constexpr int Height = 64;

    EglContext();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool Ok() const { return context_ != EGL_NO_CONTEXT; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
};
