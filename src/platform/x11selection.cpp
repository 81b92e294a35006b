#include "platform/x11selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <memory>
#include <poll.h>
#include <utility>
#include <vector>

namespace platform
{

namespace
{

using Clock = std::chrono::steady_clock;

// How often a read that waits for its owner looks whether it should stop.
constexpr long long QuitSliceMs = 50;

// A text that comes in pieces is taken up to this size; a bigger one is refused as a whole.
constexpr qsizetype MaxPiecedText = 16 * 1024 * 1024;

struct Property {
    Atom type = None;
    int format = 0;
    QByteArray data;         // a text's bytes (8 bits a unit)
    std::vector<Atom> atoms; // a list of forms (32 bits a unit)
};

// One connection to the X server and the steps of one read over it.
class Connection
{
public:
    Connection(const QByteArray &displayName, QByteArray selection, const std::atomic<bool> &stop)
        : m_stop(stop), m_display(XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData()))
    {
        if (!m_display)
            return;
        char utf8[] = "UTF8_STRING", incr[] = "INCR", property[] = "TALLYMOOR_CLIPBOARD",
             targets[] = "TARGETS", plainUtf8[] = "text/plain;charset=utf-8", plain[] = "text/plain",
             text[] = "TEXT";
        char *names[] = {selection.data(), utf8, incr, property, targets, plainUtf8, plain, text};
        Atom atoms[8] = {};
        XInternAtoms(m_display, names, 8, False, atoms);
        m_selection = atoms[0];
        m_utf8 = atoms[1];
        m_incr = atoms[2];
        m_property = atoms[3];
        m_targets = atoms[4];
        m_plainUtf8 = atoms[5];
        m_plain = atoms[6];
        m_text = atoms[7];
    }
    ~Connection()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool connected() const { return m_display != nullptr; }

    // The text and the window it came from. A selection that changed hands while it was read is
    // read again: the answer may have come from either owner.
    X11SelectionReader::Answer read(std::chrono::milliseconds bound)
    {
        for (;;) {
            const Window owner = XGetSelectionOwner(m_display, m_selection);
            std::optional<QString> text = owner == None ? QString() : readText(bound);
            if (!text || m_stop || XGetSelectionOwner(m_display, m_selection) == owner)
                return {std::move(text), owner};
        }
    }

private:
    std::optional<QString> readText(std::chrono::milliseconds bound)
    {
        // A window of its own for every read: an answer to an earlier read that came too late names
        // a window that is gone, so it is never taken for this read's answer.
        const Window window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_display, window, PropertyChangeMask);
        std::optional<Property> answer = readTextForm(window, bound);
        XDestroyWindow(m_display, window);
        XFlush(m_display);
        if (!answer)
            return std::nullopt;
        QByteArray &data = answer->data;
        while (data.endsWith('\0'))
            data.chop(1);
        // Only an answer that says it is text is read as text: an owner may hand its image (or
        // whatever it holds) over any form it is asked for.
        if (answer->type == XA_STRING)
            return QString::fromLatin1(data);
        if (answer->type == m_utf8 || answer->type == m_plainUtf8 || answer->type == m_plain)
            return QString::fromUtf8(data);
        return QString();
    }

    // The owner's text in the best text form it offers; no text (type None) when it offers none.
    // An owner that does not list its forms is asked for UTF-8, then Latin-1 text.
    std::optional<Property> readTextForm(Window window, std::chrono::milliseconds bound)
    {
        std::optional<Property> list = convert(window, m_targets, bound);
        if (!list)
            return std::nullopt;
        if (list->type == XA_ATOM && list->format == 32 && !list->atoms.empty()) {
            const std::vector<Atom> &offered = list->atoms;
            for (const Atom form : {m_utf8, m_plainUtf8, XA_STRING, m_text, m_plain}) {
                if (std::find(offered.begin(), offered.end(), form) != offered.end())
                    return convert(window, form, bound);
            }
            return Property{};
        }
        std::optional<Property> answer = convert(window, m_utf8, bound);
        if (answer && answer->type == None)
            answer = convert(window, XA_STRING, bound);
        return answer;
    }

    // Asks the owner for the clipboard as `target`. An answer of type None: the owner has no such
    // form; nothing: the owner let `bound` pass without its answer or its next piece.
    std::optional<Property> convert(Window window, Atom target, std::chrono::milliseconds bound)
    {
        XConvertSelection(m_display, m_selection, target, m_property, window, CurrentTime);
        XFlush(m_display);
        XEvent event;
        if (!waitFor(window, SelectionNotify, Clock::now() + bound, event))
            return std::nullopt;
        if (event.xselection.property == None)
            return Property{};
        Property whole = takeProperty(window);
        if (whole.type != m_incr)
            return whole;
        // In pieces: taking the property asks for the next one; an empty piece ends the text.
        Property text;
        for (;;) {
            if (!waitFor(window, PropertyNotify, Clock::now() + bound, event, PropertyNewValue))
                return std::nullopt;
            Property piece = takeProperty(window);
            if (piece.data.isEmpty())
                return text;
            text.type = piece.type;
            text.data += piece.data;
            if (text.data.size() > MaxPiecedText)
                return std::nullopt;
        }
    }

    // The window's property as bytes, deleted from the window.
    Property takeProperty(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        Property property;
        if (XGetWindowProperty(m_display, window, m_property, 0, 0x1fffffff, True, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success) {
            property.type = type;
            property.format = format;
            // Text (8 bits a unit) and a list of forms are kept; the size announced by a text in
            // pieces is not needed. Xlib hands 32-bit units over as longs.
            if (format == 8 && data)
                property.data = QByteArray(reinterpret_cast<const char *>(data), qsizetype(count));
            else if (format == 32 && type == XA_ATOM && data)
                property.atoms.assign(reinterpret_cast<const long *>(data),
                                      reinterpret_cast<const long *>(data) + count);
        }
        if (data)
            XFree(data);
        return property;
    }

    // Waits for the window's event of `type` (for PropertyNotify: of the read's property in
    // `state`), dropping the others; false at the deadline.
    bool waitFor(Window window, int type, Clock::time_point deadline, XEvent &event, int state = 0)
    {
        for (;;) {
            while (XPending(m_display) > 0) {
                XNextEvent(m_display, &event);
                if (event.type != type || event.xany.window != window)
                    continue;
                if (type != PropertyNotify ||
                    (event.xproperty.atom == m_property && event.xproperty.state == state))
                    return true;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || m_stop)
                return false;
            // In slices, so that neither a newer read nor the program's end waits for an owner's answer.
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, int(std::min<long long>(left, QuitSliceMs)));
        }
    }

    const std::atomic<bool> &m_stop;
    Display *m_display;
    Atom m_selection = None;
    Atom m_utf8 = None;
    Atom m_incr = None;
    Atom m_property = None;
    Atom m_targets = None;
    Atom m_plainUtf8 = None;
    Atom m_plain = None;
    Atom m_text = None;
};

} // namespace

X11SelectionReader::X11SelectionReader(QByteArray displayName, QByteArray selection, Newer newer)
    : m_displayName(std::move(displayName)), m_selection(std::move(selection)), m_newer(newer)
{
}

X11SelectionReader::~X11SelectionReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void X11SelectionReader::read(std::chrono::milliseconds bound, Done done)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_asked.push_back(std::move(done));
        m_bound = bound;
        if (m_newer == Newer::StopsOlder)
            m_stop = true;
    }
    m_wake.notify_one();
}

void X11SelectionReader::run()
{
    std::unique_ptr<Connection> connection;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_asked.empty(); });
        if (m_quit)
            return;
        std::vector<Done> asked = std::exchange(m_asked, {});
        m_stop = false;
        const std::chrono::milliseconds bound = m_bound;
        lock.unlock();
        // A server that could not be reached is tried again by the next read.
        if (!connection || !connection->connected())
            connection = std::make_unique<Connection>(m_displayName, m_selection, m_stop);
        const Answer answer = connection->connected() ? connection->read(bound) : Answer{};
        lock.lock();
        if (m_quit)
            return;
        lock.unlock();
        for (const Done &done : asked)
            done(answer);
        lock.lock();
    }
}

} // namespace platform
