// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

XConnection::XConnection(const QString& name)
{
    static std::once_flag once;
    // Xlib needs XInitThreads before any other of its calls, and the error handler is
    // process-wide, so both are done once for every connection the process opens.
    std::call_once(once, [] {
        // Connections may live on more than one thread.
        XInitThreads();
        // A window may vanish between listing it and asking about it; the
        // request then fails and says so, rather than ending the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    });
    // display stays null when the server cannot be reached; isOpen() reports that, and the other
    // methods expect an open connection.
    display = XOpenDisplay(name.toLocal8Bit().constData());
}

XConnection::~XConnection()
{
    if (display) {
        XCloseDisplay(display);
    }
}

QString XConnection::title(WindowId window) const
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    QString text;
    // Only _NET_WM_NAME typed UTF8_STRING is read, at most 1024 32-bit units (4096 bytes); a
    // window with nothing but WM_NAME gets an empty title.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data) {
        // When the property exists in another type, data can still come back; it is freed without
        // being read.
        if (type == utf8 && format == 8) {
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
        }
        XFree(data);
    }
    return text;
}

WindowId XConnection::findWindow(const QString& wanted) const
{
    // Three levels: the root's children, their children and theirs, which reaches a client window
    // inside a frame one or two levels deep.
    return findBelow(DefaultRootWindow(display), wanted, 3);
}

// A window manager puts each top-level window into a frame of its own, a level
// or two below the root; without one, top-level windows are the root's
// children.
WindowId XConnection::findBelow(WindowId parent, const QString& wanted, int levels) const
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // levels reaching 0 ends the recursion; a failed query, such as a window that has vanished,
    // finds nothing.
    if (levels == 0 || !XQueryTree(display, parent, &root, &parentOfParent, &children, &count)) {
        return 0;
    }
    WindowId found = 0;
    // Depth first, in the order XQueryTree lists the children, stopping at the first match.
    for (unsigned int k = 0; k < count && !found; ++k) {
        XWindowAttributes attributes;
        // A window that is gone or not viewable is skipped together with everything below it.
        if (!XGetWindowAttributes(display, children[k], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        found =
            title(children[k]) == wanted ? children[k] : findBelow(children[k], wanted, levels - 1);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

QRect XConnection::geometry(WindowId window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return {};
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    // The size comes from the attributes (border not included), and the position is the window's
    // origin translated into root coordinates; a window that is gone gives an empty rectangle.
    return QRect(x, y, attributes.width, attributes.height);
}

QImage XConnection::grab(const QRect& rect) const
{
    // Reads from the root window, so the picture is whatever is on screen there, other windows
    // included; a failed read gives an empty image.
    XImage* image = XGetImage(display, DefaultRootWindow(display), rect.x(), rect.y(),
                              unsigned(rect.width()), unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    QImage result(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // With masks 0xff0000, 0x00ff00 and 0x0000ff, the pixel 0x336699 becomes red 0x33,
            // green 0x66 and blue 0x99.
            line[x] = qRgb(int((pixel & image->red_mask) >> 16),
                           int((pixel & image->green_mask) >> 8), int(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return result;
}

QImage XConnection::grabScreen() const
{
    const Screen* screen = DefaultScreenOfDisplay(display);
    return grab(QRect(0, 0, screen->width, screen->height));
}

void XConnection::askToClose(WindowId window) const
{
    // Zero-initialized, so the unused data slots go out as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the X protocol delivers the event to the client that created the
    // window, which is how the program receives a window manager's close request.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Flushed so the request leaves at once rather than waiting for a later Xlib call on this
    // connection.
    XFlush(display);
}
