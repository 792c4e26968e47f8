#pragma once
#include <EGL/egl.h>

// A compatibility-profile OpenGL context on Mesa's surfaceless platform with a small pbuffer:
// GL for tests without any window system. Current on the calling thread while it lives.
class EglContext {
public:
    static constexpr int DefaultSize = 64;

    explicit EglContext(int width = DefaultSize, int height = DefaultSize);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool Ok() const { return context_ != EGL_NO_CONTEXT; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
};
