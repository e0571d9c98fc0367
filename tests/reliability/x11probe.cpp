// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

// A small X client for the soak run, which has no window manager:
//   x11probe ping WINDOW MS   asks the window's program to answer a
//                             _NET_WM_PING; fails if no answer comes in time.
//                             Only a program whose event loop runs answers.
//   x11probe close WINDOW     asks the window to close, as a window manager's
//                             close button does (WM_DELETE_WINDOW).
// WINDOW is a number as xdotool prints it.
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{

struct Free {
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, Free> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void sendProtocol(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocol,
                  std::uint32_t stamp)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = protocol;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The answer comes back as a client message to the root window, sent to
// those who watch its structure (or redirect its substructure).
bool ping(xcb_connection_t* connection, xcb_window_t window, int timeoutMs)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmPing = atom(connection, "_NET_WM_PING");
    const auto stamp =
        std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    sendProtocol(connection, window, netWmPing, stamp);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (const std::unique_ptr<xcb_generic_event_t, Free> event{
            xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto* answer = reinterpret_cast<xcb_client_message_event_t*>(event.get());
            if (answer->window == root && answer->data.data32[0] == netWmPing &&
                answer->data.data32[1] == stamp) {
                return true;
            }
        }
        if (xcb_connection_has_error(connection)) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return false;
        }
        poll(&fd, 1, int(left));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string command = argc > 2 ? argv[1] : "";
    if (!(command == "ping" && argc == 4) && !(command == "close" && argc == 3)) {
        std::fprintf(stderr, "usage: x11probe ping WINDOW MS | x11probe close WINDOW\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11probe: cannot open the display\n");
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[2], nullptr, 0));
    int status = 0;
    if (command == "ping") {
        status = ping(connection, window, std::atoi(argv[3])) ? 0 : 1;
    } else {
        sendProtocol(connection, window, atom(connection, "WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
    }
    xcb_disconnect(connection);
    return status;
}
