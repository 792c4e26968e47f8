/*
 * Reads two properties of an X window, its class name and its icon, over a display connection that
 * each call opens and closes for itself. Without a display the answers are an empty name and no
 * icon.
 */
#include "window_class.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::string WindowClass(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    std::string name;
    XClassHint hint{};
    // Xlib allocates both strings, so the class is copied before they are freed.
    if (XGetClassHint(display, window, &hint) != 0) {
        name = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(display);
    return name;
}

bool HasWindowIcon(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    // The length of 2 counts 32-bit units, but Xlib hands them over as unsigned longs, hence the
    // cast below. A missing property also returns Success, so the type and count are checked as
    // well.
    const bool read = XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                                         &after, &data) == Success;
    // The first two cardinals are the width and height of the first picture.
    const bool found = read && type == XA_CARDINAL && items == 2 && reinterpret_cast<unsigned long*>(data)[0] > 0;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return found;
}
