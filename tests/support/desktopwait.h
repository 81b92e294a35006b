#pragma once
// Waiting for the state a check needs on a desktop (a window shown and active, another process's
// answer), never for a fixed time. The bound only ends a test that hangs: a loaded machine may use
// much of it, and CTest's own limit is far above it. Giving up names what was waited for.
#include <QTest>
#include <QWidget>

namespace tmtest
{

constexpr int PatienceMs = 60000;

// Whether `done` came true within the patience, the event loop running meanwhile.
template <typename Done> bool waitFor(Done done, const char *what)
{
    if (QTest::qWaitFor(done, PatienceMs))
        return true;
    qWarning("gave up after %d s waiting for %s", PatienceMs / 1000, what);
    return false;
}

inline bool waitActive(QWidget *window)
{
    if (window && QTest::qWaitForWindowActive(window, PatienceMs))
        return true;
    qWarning("gave up after %d s waiting for %s to become the active window", PatienceMs / 1000,
             window ? window->metaObject()->className() : "a window");
    return false;
}

inline bool waitExposed(QWidget *window)
{
    if (window && QTest::qWaitForWindowExposed(window, PatienceMs))
        return true;
    qWarning("gave up after %d s waiting for %s to be shown on the screen", PatienceMs / 1000,
             window ? window->metaObject()->className() : "a window");
    return false;
}

} // namespace tmtest

// QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE with the patience above in place of the toolkit's 5 s.
#define TM_TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, tmtest::PatienceMs)
#define TM_TRY_VERIFY2(expr, what) QTRY_VERIFY2_WITH_TIMEOUT(expr, what, tmtest::PatienceMs)
#define TM_TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, tmtest::PatienceMs)
