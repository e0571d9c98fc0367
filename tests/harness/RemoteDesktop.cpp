// SPDX-FileCopyrightText: 2026 The Quibblemoor developers
// SPDX-License-Identifier: MIT

#include "RemoteDesktop.h"

#include "Wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QVariantMap>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#ifdef QUIBBLEMOOR_PIPEWIRE
// PipeWire's and SPA's headers build their structures with C's compound
// literals, which C++ knows only as an extension.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <pipewire/pipewire.h>
#include <spa/param/buffers.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#endif

#include <cstring>

namespace
{

// Each blocking D-Bus call, and each wait in start() for the PipeWire side to reach a state, gives
// up after this many milliseconds.
constexpr int callMs = 10000;
// evdev's left button.
constexpr int leftButton = 0x110;

} // namespace

#ifdef QUIBBLEMOOR_PIPEWIRE

// The stream's side in PipeWire's own thread; the picture is handed over
// under the thread loop's lock.
struct RemoteDesktop::Stream {
    // The thread loop runs the PipeWire callbacks (global, paramChanged, process) on a thread of
    // its own; the fields they write (source, format, latest) are read from the harness's thread
    // only with this loop locked.
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_registry* registry = nullptr;
    pw_stream* stream = nullptr;
    pw_proxy* link = nullptr;
    // The hooks stay registered for as long as the registry and the stream live, so they are kept
    // in the struct beside them.
    spa_hook registryListener{};
    spa_hook streamListener{};
    // Stays SPA_ID_INVALID until global() sees a video output node; start() waits for it to change
    // before it connects the stream.
    uint32_t source = SPA_ID_INVALID; // mutter's node
    spa_video_info_raw format{};
    // A deep copy of the last usable frame, opaque everywhere; null until the first frame arrives,
    // which start() waits for.
    QImage latest;

    // The loop's thread is stopped first, so no callback runs while the objects it uses are
    // destroyed; then the link, the stream and the registry go before the core, the core before
    // its context, and the loop last.
    ~Stream()
    {
        if (loop) {
            pw_thread_loop_stop(loop);
        }
        if (link) {
            pw_proxy_destroy(link);
        }
        if (stream) {
            pw_stream_destroy(stream);
        }
        if (registry) {
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
        }
        if (core) {
            pw_core_disconnect(core);
        }
        if (context) {
            pw_context_destroy(context);
        }
        if (loop) {
            pw_thread_loop_destroy(loop);
        }
    }

    // mutter's screen cast is the one video stream that gives pictures out.
    static void global(void* data, uint32_t id, uint32_t, const char* type, uint32_t,
                       const spa_dict* props)
    {
        // Called for every global object that the registry announces; any later node that also
        // matches overwrites source.
        auto* self = static_cast<Stream*>(data);
        const char* mediaClass = props ? spa_dict_lookup(props, PW_KEY_MEDIA_CLASS) : nullptr;
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && mediaClass &&
            std::strcmp(mediaClass, "Stream/Output/Video") == 0) {
            self->source = id;
            // Wakes a thread waiting on the loop; start() itself polls source under the lock
            // instead.
            pw_thread_loop_signal(self->loop, false);
        }
    }

    static void paramChanged(void* data, uint32_t id, const spa_pod* param)
    {
        auto* self = static_cast<Stream*>(data);
        // Only the negotiated format matters here; every other parameter change is ignored.
        if (!param || id != SPA_PARAM_Format) {
            return;
        }
        spa_video_info_raw format{};
        if (spa_format_video_raw_parse(param, &format) < 0) {
            return;
        }
        // Stored so that process() knows each frame's width and height.
        self->format = format;
        // Memory that the harness can read: no GPU buffers.
        uint8_t buffer[1024];
        // Asks for buffers of type MemFd or MemPtr, which together with PW_STREAM_FLAG_MAP_BUFFERS
        // at connect leaves plane.data pointing at mapped memory.
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
        const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
        pw_stream_update_params(self->stream, &buffers, 1);
    }

    static const pw_registry_events* registryEvents()
    {
        static const pw_registry_events events = [] {
            pw_registry_events e{};
            e.version = PW_VERSION_REGISTRY_EVENTS;
            e.global = &global;
            return e;
        }();
        return &events;
    }

    static const pw_stream_events* streamEvents()
    {
        static const pw_stream_events events = [] {
            pw_stream_events e{};
            e.version = PW_VERSION_STREAM_EVENTS;
            e.param_changed = &paramChanged;
            e.process = &process;
            return e;
        }();
        return &events;
    }

    static void process(void* data)
    {
        auto* self = static_cast<Stream*>(data);
        // No buffer may be ready when process() is called; then there is nothing to do.
        pw_buffer* buffer = pw_stream_dequeue_buffer(self->stream);
        if (!buffer) {
            return;
        }
        const spa_data& plane = buffer->buffer->datas[0];
        const int width = int(self->format.size.width);
        const int height = int(self->format.size.height);
        // Without a stride from the chunk, rows are taken as four bytes a pixel: a width of 1000
        // gives 4000.
        const int stride = plane.chunk->stride > 0 ? plane.chunk->stride : width * 4;
        // The frame is used only if every row fits in the mapped buffer: at a stride of 4000 and a
        // height of 740, maxsize must be at least 2,960,000 bytes.
        if (plane.data && plane.chunk->size > 0 && width > 0 && height > 0 &&
            qsizetype(stride) * height <= qsizetype(plane.maxsize)) {
            // BGRx and BGRA alike: 0xAARRGGBB in memory order; the fourth
            // byte may be anything.
            QImage picture(static_cast<const uchar*>(plane.data) + plane.chunk->offset, width,
                           height, stride, QImage::Format_RGB32);
            // The wrapping picture points into memory that goes back to PipeWire below, so the
            // pixels are copied; OR-ing 0xff000000 makes the padding byte read as opaque.
            QImage copy(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                auto* to = reinterpret_cast<QRgb*>(copy.scanLine(y));
                for (int x = 0; x < width; ++x) {
                    to[x] = from[x] | 0xff000000;
                }
            }
            self->latest = copy;
        }
        // The buffer is queued back whether or not its frame was used.
        pw_stream_queue_buffer(self->stream, buffer);
    }
};

// Builds with PipeWire can take a headless mutter's pictures.
bool RemoteDesktop::available()
{
    return true;
}

#else

// An empty Stream lets the class hold its stream pointer in builds without PipeWire.
struct RemoteDesktop::Stream {
};

bool RemoteDesktop::available()
{
    return false;
}

#endif

RemoteDesktop::RemoteDesktop(const QString& busAddress, const QString& pipewireSocket)
{
    // Most failing paths of start() leave their own message; this one covers a false return that
    // left none.
    if (!start(busAddress, pipewireSocket) && failure.isEmpty()) {
        failure = QStringLiteral("mutter's screen cast did not start");
    }
}

RemoteDesktop::~RemoteDesktop()
{
    // The PipeWire side, link and stream included, is torn down before the bus connection that the
    // session lives on.
    stream.reset();
    if (!busName.isEmpty()) {
        QDBusConnection::disconnectFromBus(busName);
    }
}

bool RemoteDesktop::start(const QString& busAddress, const QString& pipewireSocket)
{
#ifndef QUIBBLEMOOR_PIPEWIRE
    Q_UNUSED(busAddress);
    Q_UNUSED(pipewireSocket);
    failure = QStringLiteral("built without PipeWire (libpipewire-0.3-dev)");
    return false;
#else
    // The object's address makes the connection's name unique for each RemoteDesktop, so each has
    // its own named connection, which the destructor closes.
    busName = QStringLiteral("quibblemoor-remote-desktop-%1").arg(quintptr(this));
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, busName);
    if (!bus.isConnected()) {
        failure = QStringLiteral("cannot join mutter's session bus");
        return false;
    }
    // Blocks for up to callMs; a reply that is not a ReplyMessage records interface, method and
    // error in failure, and the reply goes back either way for the caller to check.
    const auto call = [&](const QString& service, const QString& object, const QString& interface,
                          const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, object, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = bus.call(message, QDBus::Block, callMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            failure = QStringLiteral("%1.%2: %3").arg(interface, method, reply.errorMessage());
        }
        return reply;
    };
    const QString remote = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    const QString cast = QStringLiteral("org.gnome.Mutter.ScreenCast");
    // The order is fixed: a remote desktop session, its SessionId, a screen cast session tied to
    // that id, a monitor recorded in it; Start comes only after PipeWire is reached.
    QDBusMessage reply = call(remote, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), remote,
                              QStringLiteral("CreateSession"), {});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    remoteSession = reply.arguments().value(0).value<QDBusObjectPath>().path();
    reply = call(remote, remoteSession, QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("Get"),
                 {remote + QStringLiteral(".Session"), QStringLiteral("SessionId")});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    // Properties.Get answers with a variant wrapped in QDBusVariant, unwrapped here to the id
    // string.
    const QString sessionId = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    reply = call(cast, QStringLiteral("/org/gnome/Mutter/ScreenCast"), cast,
                 QStringLiteral("CreateSession"),
                 {QVariantMap{{QStringLiteral("remote-desktop-session-id"), sessionId}}});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    const QString castSession = reply.arguments().value(0).value<QDBusObjectPath>().path();
    // The primary monitor (mutter's one virtual monitor), without the
    // pointer: it is no part of a window.
    reply =
        call(cast, castSession, cast + QStringLiteral(".Session"), QStringLiteral("RecordMonitor"),
             {QString(), QVariantMap{{QStringLiteral("cursor-mode"), QVariant(quint32(0))}}});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    // The stream's path is what NotifyPointerMotionAbsolute takes, so pointer coordinates are
    // relative to this recorded monitor.
    castStream = reply.arguments().value(0).value<QDBusObjectPath>().path();

    // PipeWire is initialised before any other PipeWire call.
    pw_init(nullptr, nullptr);
    stream = std::make_unique<Stream>();
    Stream& s = *stream;
    s.loop = pw_thread_loop_new("quibblemoor-screen-cast", nullptr);
    // A failed loop leaves the context null too, so one check on the context covers both.
    s.context = s.loop ? pw_context_new(pw_thread_loop_get_loop(s.loop), nullptr, 0) : nullptr;
    if (!s.context || pw_thread_loop_start(s.loop) < 0) {
        failure = QStringLiteral("PipeWire's loop did not start");
        return false;
    }
    // The loop's thread already runs, so the core and the registry listener are set up under its
    // lock.
    pw_thread_loop_lock(s.loop);
    // The remote name is the socket path, so the harness reaches the private PipeWire in the
    // runtime folder.
    s.core = pw_context_connect(s.context,
                                pw_properties_new(PW_KEY_REMOTE_NAME,
                                                  QFile::encodeName(pipewireSocket).constData(),
                                                  nullptr),
                                0);
    if (s.core) {
        s.registry = pw_core_get_registry(s.core, PW_VERSION_REGISTRY, 0);
        pw_registry_add_listener(s.registry, &s.registryListener, Stream::registryEvents(), &s);
    }
    pw_thread_loop_unlock(s.loop);
    if (!s.core) {
        failure = QStringLiteral("cannot reach PipeWire at %1").arg(pipewireSocket);
        return false;
    }

    // Starting the session makes mutter publish its stream node, which global() watches for.
    reply = call(remote, remoteSession, remote + QStringLiteral(".Session"),
                 QStringLiteral("Start"), {});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    // Polls a condition under the loop's lock until it holds or callMs has passed.
    const auto locked = [&](auto condition) {
        return harness::within(callMs, [&] {
            pw_thread_loop_lock(s.loop);
            const bool held = condition();
            pw_thread_loop_unlock(s.loop);
            return held;
        });
    };
    if (!locked([&] { return s.source != SPA_ID_INVALID; })) {
        failure = QStringLiteral("mutter's screen cast did not show in PipeWire");
        return false;
    }

    pw_thread_loop_lock(s.loop);
    // A capture stream whose events reach paramChanged() and process() with the Stream as data.
    s.stream = pw_stream_new(s.core, "quibblemoor-harness",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                               "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    pw_stream_add_listener(s.stream, &s.streamListener, Stream::streamEvents(), &s);
    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    // The offer: BGRx (the default) or BGRA, preferably 1000x740 but anything from 1x1 to
    // 8192x8192, at 30 frames a second within 0 to 60.
    const spa_rectangle size = SPA_RECTANGLE(1000, 740);
    const spa_rectangle smallest = SPA_RECTANGLE(1, 1);
    const spa_rectangle largest = SPA_RECTANGLE(8192, 8192);
    const spa_fraction rate = SPA_FRACTION(30, 1);
    const spa_fraction slowest = SPA_FRACTION(0, 1);
    const spa_fraction fastest = SPA_FRACTION(60, 1);
    const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(3, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                               SPA_VIDEO_FORMAT_BGRA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
    // Connected as an input to mutter's node, with buffers mapped for reading.
    const int connected =
        pw_stream_connect(s.stream, PW_DIRECTION_INPUT, s.source,
                          static_cast<pw_stream_flags>(PW_STREAM_FLAG_MAP_BUFFERS), &format, 1);
    pw_thread_loop_unlock(s.loop);
    if (connected < 0) {
        failure = QStringLiteral("cannot connect to mutter's screen cast");
        return false;
    }
    // No session manager links the two: the harness does, once its own
    // node is there.
    if (!locked([&] { return pw_stream_get_node_id(s.stream) != SPA_ID_INVALID; })) {
        failure = QStringLiteral("no PipeWire node for the harness's stream");
        return false;
    }
    pw_thread_loop_lock(s.loop);
    // The link factory takes both node ids as decimal strings.
    const QByteArray output = QByteArray::number(s.source);
    const QByteArray input = QByteArray::number(pw_stream_get_node_id(s.stream));
    pw_properties* link =
        pw_properties_new(PW_KEY_LINK_OUTPUT_NODE, output.constData(), PW_KEY_LINK_INPUT_NODE,
                          input.constData(), PW_KEY_OBJECT_LINGER, "false", nullptr);
    s.link = static_cast<pw_proxy*>(pw_core_create_object(
        s.core, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &link->dict, 0));
    pw_properties_free(link);
    pw_thread_loop_unlock(s.loop);
    // Up only once a frame has actually reached process() and been kept.
    if (!locked([&] { return !s.latest.isNull(); })) {
        failure = QStringLiteral("mutter's screen cast brought no picture");
        return false;
    }
    // mutter plugs the session's keyboard in at its first key, and only
    // then do clients see a keyboard on the seat: a Shift, pressed and
    // released, plugs it in before any window wants it.
    if (!keysym(XK_Shift_L, true) || !keysym(XK_Shift_L, false)) {
        failure = QStringLiteral("mutter took no key from the remote desktop");
        return false;
    }
    // A success leaves error() empty.
    failure.clear();
    return true;
#endif
}

QImage RemoteDesktop::screen() const
{
#ifdef QUIBBLEMOOR_PIPEWIRE
    // With no stream (start() failed before making one) or no loop, the picture is null.
    if (stream && stream->loop) {
        pw_thread_loop_lock(stream->loop);
        // Read under the lock, since process() replaces latest on the loop's thread.
        const QImage picture = stream->latest;
        pw_thread_loop_unlock(stream->loop);
        return picture;
    }
#endif
    return {};
}

// One press or one release per blocking call; true only when mutter replied.
bool RemoteDesktop::keysym(unsigned keysym, bool pressed) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.RemoteDesktop"), remoteSession,
        QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
        QStringLiteral("NotifyKeyboardKeysym"));
    message.setArguments({quint32(keysym), pressed});
    // Looks up the named connection opened in start().
    return QDBusConnection(busName).call(message, QDBus::Block, callMs).type() ==
           QDBusMessage::ReplyMessage;
}

bool RemoteDesktop::keys(const QStringList& names) const
{
    for (const QString& name : names) {
        // "alt+F4": the modifiers held while the last key goes down and up.
        std::vector<unsigned> held;
        // "alt+F4" becomes Alt_L and F4; other parts must be X keysym names, and an unknown one
        // fails that name before any of its keys go down, after earlier names were already sent.
        for (QString part : name.split(u'+')) {
            if (part == QLatin1String("alt")) {
                part = QStringLiteral("Alt_L");
            } else if (part == QLatin1String("shift")) {
                part = QStringLiteral("Shift_L");
            } else if (part == QLatin1String("ctrl")) {
                part = QStringLiteral("Control_L");
            }
            const KeySym symbol = XStringToKeysym(part.toLatin1().constData());
            if (symbol == NoSymbol) {
                return false;
            }
            held.push_back(unsigned(symbol));
        }
        // Presses in order and releases in reverse: Alt_L down, F4 down, F4 up, Alt_L up.
        for (const unsigned symbol : held) {
            if (!keysym(symbol, true)) {
                return false;
            }
        }
        for (auto symbol = held.rbegin(); symbol != held.rend(); ++symbol) {
            if (!keysym(*symbol, false)) {
                return false;
            }
        }
    }
    return true;
}

bool RemoteDesktop::type(const QString& text) const
{
    for (const char32_t character : text.toUcs4()) {
        // Latin-1 characters are their own keysyms; the others Unicode's.
        const unsigned symbol = character < 0x100 ? unsigned(character) : 0x01000000 | character;
        if (!keysym(symbol, true) || !keysym(symbol, false)) {
            return false;
        }
    }
    return true;
}

bool RemoteDesktop::move(QPoint point) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.RemoteDesktop"), remoteSession,
        QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
        QStringLiteral("NotifyPointerMotionAbsolute"));
    message.setArguments({castStream, double(point.x()), double(point.y())});
    return QDBusConnection(busName).call(message, QDBus::Block, callMs).type() ==
           QDBusMessage::ReplyMessage;
}

bool RemoteDesktop::clickHere(int count) const
{
    // Twice count button events, alternating: even steps press and odd steps release, so a count
    // of 2 is press, release, press, release.
    for (int i = 0; i < count * 2; ++i) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.RemoteDesktop"), remoteSession,
            QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
            QStringLiteral("NotifyPointerButton"));
        message.setArguments({leftButton, i % 2 == 0});
        if (QDBusConnection(busName).call(message, QDBus::Block, callMs).type() !=
            QDBusMessage::ReplyMessage) {
            return false;
        }
    }
    return true;
}
#ifdef QUIBBLEMOOR_PIPEWIRE
#pragma GCC diagnostic pop
#endif
