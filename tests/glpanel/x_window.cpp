/*
 * Uses Qt's own X connection to redirect a window offscreen and to read back single pixels.
 */
#include "x_window.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace {

Display* XDisplay()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

}  // namespace

void KeepContentsOffscreen(WId topLevel)
{
    XCompositeRedirectWindow(XDisplay(), topLevel, CompositeRedirectAutomatic);
    // Waits until the server has handled the request, so the redirection holds before the caller
    // goes on to show the window.
    XSync(XDisplay(), False);
}

QColor WindowPixel(WId window, QPoint at)
{
    XImage* image = XGetImage(XDisplay(), window, at.x(), at.y(), 1, 1, AllPlanes, ZPixmap);
    // A failed read gives an invalid QColor.
    if (!image)
        return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The pixel is taken as red, green and blue bytes from high to low: 0x00ff00 gives 0, 255, 0.
    return QColor(static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                  static_cast<int>(pixel & 0xff));
}
