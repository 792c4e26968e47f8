#include "window_class.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::string WindowClass(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    std::string name;
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        name = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(display);
    return name;
}
