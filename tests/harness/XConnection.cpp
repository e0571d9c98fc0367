// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <mutex>

namespace
{

// The children of a window, bottom to top.
std::vector<Window> childrenOf(Display* display, Window window)
{
    // A failed query, for instance on a window that has vanished, gives an empty list. Callers
    // never see Xlib's array: it is copied here and freed either way.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        list.assign(children, children + count);
    }
    if (children) {
        XFree(children);
    }
    return list;
}

// Asks for zero items of any type, so only the type comes back. A property that exists reports its
// type, and a missing one reports None. A failed request also counts as missing.
bool hasProperty(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                          &type, &format, &count, &rest, &data) == Success &&
                       type != None;
    if (data) {
        XFree(data);
    }
    return found;
}

// Only IsViewable counts. A mapped window with an unmapped ancestor is IsUnviewable and is left
// out, as is one whose attributes cannot be read.
bool isViewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace

// XInitThreads must come before other Xlib calls, so the setup runs once in the process, ahead of
// the first open, and serves every connection after it. An empty name or a failed open leaves
// display null, which isOpen() reports. Every other method hands display to Xlib unchecked, so
// callers check isOpen() first.
XConnection::XConnection(const QString& name)
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Connections may live on more than one thread.
        XInitThreads();
        // A window may vanish between listing it and asking about it; the
        // request then fails and says so, rather than ending the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    });
    // No name would mean $DISPLAY: never the private display we meant.
    if (!name.isEmpty()) {
        display = XOpenDisplay(name.toLocal8Bit().constData());
    }
}

// Closing the connection also drops every event selection this connection made on the root.
XConnection::~XConnection()
{
    if (display) {
        XCloseDisplay(display);
    }
}

// Reads at most 1024 32-bit units (4096 bytes) of _NET_WM_NAME as UTF8_STRING. A window with no
// such title, or with one in another type, gets an empty string, so findWindow never matches it.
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
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data) {
        if (type == utf8 && format == 8) {
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
        }
        XFree(data);
    }
    return text;
}

// A window manager puts each program's window into a frame of its own and
// marks the program's window with WM_STATE; without a manager the program's
// windows are the root's children themselves.
WindowId XConnection::clientOf(WindowId frame) const
{
    // The search is breadth first: each pass scans one level of descendants in stacking order and
    // returns the first one carrying WM_STATE, so a shallower marked window wins over a deeper
    // one. When no descendant carries it, the window itself is taken as the program's own.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    if (hasProperty(display, frame, wmState)) {
        return frame;
    }
    std::vector<Window> level = childrenOf(display, frame);
    while (!level.empty()) {
        std::vector<Window> next;
        for (const Window child : level) {
            if (hasProperty(display, child, wmState)) {
                return child;
            }
            const std::vector<Window> below = childrenOf(display, child);
            next.insert(next.end(), below.begin(), below.end());
        }
        level = std::move(next);
    }
    return frame;
}

std::vector<WindowId> XConnection::topLevels() const
{
    std::vector<WindowId> windows;
    // The root's children come bottom to top, and the result keeps that order. The frame and the
    // client found in it must both be viewable, so an unmapped client inside a mapped frame is
    // skipped.
    for (const Window child : childrenOf(display, DefaultRootWindow(display))) {
        if (isViewable(display, child)) {
            const WindowId client = clientOf(child);
            if (isViewable(display, client)) {
                windows.push_back(client);
            }
        }
    }
    return windows;
}

WindowId XConnection::findWindow(const QString& wanted) const
{
    // When several windows share a title, the lowest in the stack wins. 0 is None in X, never a
    // real window.
    for (const WindowId window : topLevels()) {
        if (title(window) == wanted) {
            return window;
        }
    }
    return 0;
}

std::vector<WindowId> XConnection::windowsOf(qint64 pid) const
{
    // Asks for one CARDINAL item. A window without _NET_WM_PID, or whose value has another type or
    // length, is skipped.
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    std::vector<WindowId> windows;
    for (const WindowId window : topLevels()) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long rest = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &rest, &data) == Success &&
            data) {
            // Xlib hands 32-bit items out as longs.
            if (format == 32 && count == 1 && *reinterpret_cast<long*>(data) == pid) {
                windows.push_back(window);
            }
            XFree(data);
        }
    }
    return windows;
}

QRect XConnection::geometry(WindowId window) const
{
    // Width and height are the window's inside, without its border. The window's own (0,0),
    // translated to the root, gives its top-left in screen coordinates, also inside a manager's
    // frame. Should the translation fail, x and y stay 0.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return {};
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

WindowId XConnection::focus() const
{
    // Returns whatever the server reports, which may be a frame or one of the special values None
    // and PointerRoot. A caller compares it with ids from findWindow or windowsOf.
    Window window = 0;
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    return window;
}

QImage XConnection::grab(const QRect& rect) const
{
    // The root's pixels come in one request. A rectangle that reaches outside the screen makes the
    // request fail, which gives a null QImage.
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
            // Each channel is masked and shifted into 0..255. With masks 0xff0000, 0xff00 and
            // 0xff, pixel 0x336699 gives red 0x33, green 0x66 and blue 0x99.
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
    // The default screen's full size from (0,0) covers the whole root window.
    return grab(QRect(0, 0, screen->width, screen->height));
}

void XConnection::sendProtocol(WindowId window, const char* protocol, unsigned long stamp) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The three longs are the protocol atom, the time stamp and the window. ping() matches its
    // answer by the first two.
    event.xclient.data.l[0] = long(XInternAtom(display, protocol, False));
    event.xclient.data.l[1] = long(stamp);
    event.xclient.data.l[2] = long(window);
    // With no event mask, the event goes to the client that created the window. XFlush sends it at
    // once, since nothing here waits for a reply that would flush the buffer.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void XConnection::askToClose(WindowId window) const
{
    // Returns at once. Whether and when the window goes is left to its program.
    sendProtocol(window, "WM_DELETE_WINDOW", CurrentTime);
}

// The program answers by sending the message back to the root window, to
// those who watch the root's structure.
bool XConnection::ping(WindowId window, int ms) const
{
    const Window root = DefaultRootWindow(display);
    const Atom netWmPing = XInternAtom(display, "_NET_WM_PING", False);
    // XSelectInput replaces this connection's whole mask on the root, and the end of this method
    // resets it to none. A watchMaps() or listenForStartup() selection therefore ends here and
    // must be made again after a ping.
    XSelectInput(display, root, StructureNotifyMask);
    // The stamp is kept to 31 bits, so it stays positive as a long in the message and compares
    // equal when read back as unsigned long. It tells this ping's answer from older ones.
    const auto stamp =
        (unsigned long)(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    sendProtocol(window, "_NET_WM_PING", stamp);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool answered = false;
    while (!answered) {
        // Events that are not the answer are taken off the queue and dropped, including maps or
        // startup messages that other waits would want.
        while (!answered && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == ClientMessage && event.xclient.window == root &&
                       Atom(event.xclient.data.l[0]) == netWmPing &&
                       (unsigned long)(event.xclient.data.l[1]) == stamp;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (answered || left <= 0) {
            break;
        }
        // Sleeps on the connection's socket until data arrives or the time left runs out, then
        // drains again. Being woken by other traffic just loops.
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
    // Nothing more is wanted from the root: no events pile up in between.
    XSelectInput(display, root, NoEventMask);
    // Discarding drops whatever arrived in between, so a late answer or other event does not
    // linger in the queue for nextMap or nextStartupMessage.
    XSync(display, True);
    return answered;
}

// Owning the selection is not yet managing: KWin takes it seconds before it
// asks for the windows' map requests, and a window mapped in between stands
// unmanaged where it asked to until KWin takes it over and places it.
bool XConnection::hasWindowManager() const
{
    XWindowAttributes root;
    // all_event_masks is the OR of every client's selection on the root, and only one client at a
    // time can hold SubstructureRedirect. Its presence shows that some client takes map requests.
    return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None &&
           XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
}

std::vector<long> XConnection::numbers(WindowId window, const char* property) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    // Any type is accepted, but only 32-bit items are kept, at most the first 1024. A property of
    // 8- or 16-bit items gives an empty list, just as a missing one does.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &rest, &data) == Success &&
        data) {
        // Xlib hands 32-bit items out as longs.
        if (format == 32) {
            const auto* longs = reinterpret_cast<const long*>(data);
            items.assign(longs, longs + count);
        }
        XFree(data);
    }
    return items;
}

QStringList XConnection::atomNames(WindowId window, const char* property) const
{
    QStringList names;
    // Each item is read as an atom. One the server does not know gives no name and is skipped, so
    // the list can be shorter than the property.
    for (const long atom : numbers(window, property)) {
        if (char* name = XGetAtomName(display, Atom(atom))) {
            names << QString::fromLatin1(name);
            XFree(name);
        }
    }
    return names;
}

// Programs send their startup messages to the root window, to those who
// watch the root's properties.
void XConnection::listenForStartup()
{
    // This replaces the connection's root mask, ending a watchMaps() selection, and ping() clears
    // it.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    // XSync returns only once the server holds the selection, so a message sent after this returns
    // is seen.
    XSync(display, False);
}

QString XConnection::nextStartupMessage(int ms)
{
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (startupMessages.empty()) {
        // Draining stops at the first finished message and leaves later events queued in Xlib for
        // the next call. Other events are dropped.
        while (startupMessages.empty() && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.format != 8 ||
                (event.xclient.message_type != begin && event.xclient.message_type != more)) {
                continue;
            }
            // Pieces are kept per sending window. BEGIN starts afresh and _NET_STARTUP_INFO adds
            // to what is there. An unfinished message stays in startupPieces between calls, so a
            // message split across a timeout is still finished later.
            std::string& pieces = startupPieces[event.xclient.window];
            if (event.xclient.message_type == begin) {
                pieces.clear();
            }
            // A message ends at its first zero byte.
            const char* bytes = event.xclient.data.b;
            const std::size_t length = strnlen(bytes, sizeof event.xclient.data.b);
            pieces.append(bytes, length);
            // A piece that fills all 20 bytes never ends a message, and a shorter one does. A
            // 45-byte message thus comes as pieces of 20, 20 and 5 bytes, and the third finishes
            // it.
            if (length < sizeof event.xclient.data.b) {
                startupMessages.push_back(
                    QString::fromUtf8(pieces.data(), qsizetype(pieces.size())));
                pieces.clear();
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (!startupMessages.empty() || left <= 0) {
            break;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
    if (startupMessages.empty()) {
        return {};
    }
    QString message = startupMessages.front();
    startupMessages.pop_front();
    return message;
}

void XConnection::watchMaps() const
{
    // SubstructureNotify on the root reports MapNotify for the root's children. XSync makes the
    // selection take effect before returning. This replaces the connection's root mask, ending
    // listenForStartup(), and ping() clears it.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
}

WindowId XConnection::nextMap(int ms) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        // Queued events are checked before the deadline, so even with ms of 0 a map that already
        // arrived is returned.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Override-redirect windows, such as menus and tooltips, are skipped. Every other kind
            // of event is dropped.
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return event.xmap.window;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return 0;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
}
