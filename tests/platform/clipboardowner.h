#pragma once
// Another program on the X server that takes the CLIPBOARD (or another selection): one that answers every
// request (its text whole, or in pieces, or only as Latin-1), one that offers no text, one that offers
// only an image and hands its bytes over whatever form is asked for, one that holds every request until
// the test lets it answer (a slow program), or one that never answers at all. A paced owner takes its
// time over every answer: its list of forms, its text and each of its pieces.
#include <QByteArray>
#include <QString>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <poll.h>
#include <thread>
#include <utility>
#include <vector>

namespace tmtest
{

class ClipboardOwner
{
public:
    enum class Answers { Never, Whole, InPieces, Latin1Only, NoText, ImageOnly, Held };

    ClipboardOwner(Answers answers, const QString &text = {}, const char *selection = "CLIPBOARD",
                   std::chrono::milliseconds pace = {})
        : m_answers(answers), m_pace(pace), m_display(XOpenDisplay(nullptr)),
          m_data(answers == Answers::Latin1Only || answers == Answers::ImageOnly ? text.toLatin1()
                                                                                 : text.toUtf8())
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_display, selection, False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_incr = XInternAtom(m_display, "INCR", False);
        m_targets = XInternAtom(m_display, "TARGETS", False);
        m_png = XInternAtom(m_display, "image/png", False);
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { serve(); });
    }
    ~ClipboardOwner()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display)
            XCloseDisplay(m_display);
    }
    ClipboardOwner(const ClipboardOwner &) = delete;
    ClipboardOwner &operator=(const ClipboardOwner &) = delete;

    bool owns() const { return m_display && XGetSelectionOwner(m_display, m_clipboard) == m_window; }
    // How many requests reached it (answered or not), and how many answers it gave (each piece of a
    // text in pieces is one).
    int asked() const { return m_asked; }
    int answered() const { return m_answered; }
    // A held owner answers the requests it holds, and those that follow, as Whole does.
    void release() { m_released = true; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int PieceSize = 4096;

    void serve()
    {
        while (!m_stop) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest) {
                    ++m_asked;
                    if (m_answers == Answers::Held && !m_released)
                        m_held.push_back(event.xselectionrequest);
                    else if (m_answers != Answers::Never)
                        m_due.emplace_back(Clock::now() + m_pace, event.xselectionrequest);
                } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
                           event.xproperty.window == m_pieceWindow && event.xproperty.atom == m_pieceProperty)
                    m_pieceDue = Clock::now() + m_pace;
            }
            if (m_released) {
                for (const XSelectionRequestEvent &request : std::exchange(m_held, {}))
                    answer(request);
            }
            const Clock::time_point now = Clock::now();
            while (!m_due.empty() && m_due.front().first <= now) {
                const XSelectionRequestEvent request = m_due.front().second;
                m_due.erase(m_due.begin());
                answer(request);
            }
            if (m_pieceDue && *m_pieceDue <= now) {
                m_pieceDue.reset();
                nextPiece();
            }
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, 20);
        }
    }

    void answer(const XSelectionRequestEvent &request)
    {
        const Atom form = m_answers == Answers::Latin1Only  ? XA_STRING
                          : m_answers == Answers::ImageOnly ? m_png
                                                            : m_utf8;
        Atom property = None;
        if (request.target == m_targets) {
            property = request.property;
            const Atom targets[] = {m_targets, form};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(targets),
                            m_answers == Answers::NoText ? 1 : 2);
        } else if (m_answers == Answers::ImageOnly) {
            // Whatever is asked for, the image's bytes come, named as what they are.
            property = request.property;
            XChangeProperty(m_display, request.requestor, property, m_png, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(m_data.constData()), int(m_data.size()));
        } else if (request.target == form && m_answers != Answers::NoText) {
            property = request.property;
            if (m_answers == Answers::InPieces) {
                const long size = long(m_data.size());
                XSelectInput(m_display, request.requestor, PropertyChangeMask);
                XChangeProperty(m_display, request.requestor, property, m_incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(&size), 1);
                m_pieceWindow = request.requestor;
                m_pieceProperty = property;
                m_sent = 0;
            } else {
                XChangeProperty(m_display, request.requestor, property, form, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(m_data.constData()),
                                int(m_data.size()));
            }
        }
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.property = property;
        notify.xselection.time = request.time;
        XSendEvent(m_display, request.requestor, False, NoEventMask, &notify);
        XFlush(m_display);
        ++m_answered;
    }

    // The reader took the last piece (the size announcement first): the next one, empty at the end.
    void nextPiece()
    {
        const int size = int(std::min<qsizetype>(PieceSize, m_data.size() - m_sent));
        XChangeProperty(m_display, m_pieceWindow, m_pieceProperty, m_utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(m_data.constData() + m_sent), size);
        m_sent += size;
        if (size == 0)
            m_pieceWindow = None;
        XFlush(m_display);
        ++m_answered;
    }

    Answers m_answers;
    std::chrono::milliseconds m_pace;
    Display *m_display;
    QByteArray m_data;
    Window m_window = None;
    Atom m_clipboard = None, m_utf8 = None, m_incr = None, m_targets = None, m_png = None;
    Window m_pieceWindow = None;
    Atom m_pieceProperty = None;
    qsizetype m_sent = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_released = false;
    std::atomic<int> m_asked = 0;
    std::atomic<int> m_answered = 0;
    std::vector<XSelectionRequestEvent> m_held;
    std::vector<std::pair<Clock::time_point, XSelectionRequestEvent>> m_due; // in the order of their time
    std::optional<Clock::time_point> m_pieceDue;                             // the next piece's time
    std::thread m_thread;
};

} // namespace tmtest
