/*
 * Wraps a promissory note window in a document rig and opens it the way the calculator does: made
 * by make, loaded, given its values, shown and made active, in that order. The window is held by a
 * QPointer, so closed() and the destructor can tell when it is already gone. field, child and
 * selection read state back from the open window.
 */
#pragma once
// The promissory note window in a document rig, opened as the calculator opens it.
#include "documentrig.h"
#include "documents/frmpromissoria.h"
#include "support/desktopwait.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace tmtest
{

inline const QString NoteSection = QStringLiteral("Promissoria");
inline const QString NoteTitle = QStringLiteral(" Imprimir Nota Promissória");

struct NoteRig : DocumentRig {
    QPointer<documents::frmPromissoria> window;
    // Unloading, or already gone.
    bool closed() const { return !window || window->isUnloading(); }
    // The window reads this through the lambda in make each time it asks, so a test can change it
    // after the window is made.
    int screenWidth = 1024;

    documents::frmPromissoria *make()
    {
        return new documents::frmPromissoria(rig.context(), {printing, [this] { return screenWidth; }});
    }

    // A fresh window: load, hand-over, shown and active.
    documents::frmPromissoria &open(const QString &due = QStringLiteral("20/04/2024"),
                                    const QString &valor = QStringLiteral("***1.234,56"),
                                    const QString &tag = QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO "
                                                                        "REAIS E CINQUENTA E SEIS CENTAVOS)"))
    {
        window = make();
        window->Form_Load();
        // The hand-over takes the amount, the words and then the due date, unlike open's parameter
        // order.
        window->receive({valor, tag, due});
        window->show();
        window->activateWindow();
        // A window that never becomes active only warns; the test goes on.
        if (!tmtest::waitActive(window))
            qWarning("the note window did not become active");
        return *window;
    }

    // Deletes nothing when the window is already destroyed, since the QPointer is then null.
    ~NoteRig() { delete window.data(); }

    QLineEdit *field(documents::frmPromissoria::Field f) const { return window->field(f); }
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromUtf8(name));
    }
    // "1" for a selected field, "0" for another, in the window's field order.
    QString selection() const
    {
        QString s;
        // Needs an open window, as every field is read through it.
        for (int i = 0; i < documents::frmPromissoria::FieldCount; ++i)
            s += documents::fieldSelected(*field(documents::frmPromissoria::Field(i))) ? QLatin1Char('1')
                                                                                       : QLatin1Char('0');
        return s;
    }
};

} // namespace tmtest
