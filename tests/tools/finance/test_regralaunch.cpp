/*
 * Drives the calculator window through a rig whose launcher builds the rule-of-three window into a
 * slot, then checks that Ctrl+T shows it, that Esc closes it and that the calculator's tape is
 * unchanged. The checks inside the modal window run from a zero-delay timer queued before the key
 * press, because the Ctrl+T key click does not return until the modal loop ends.
 */
#include "mainwindow/windowrig.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "tools/common/calculalink.h"
#include "tools/common/toolhost.h"
#include "tools/finance/frmregra.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The calculator's Ctrl+T opens the rule-of-three window modally; Esc closes it and the
// calculator goes on with its tape untouched.
class TestRegraLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ctrlTOpensAndEscCloses()
    {
        mwtest::WindowRig rig;
        tools::ToolLauncher launcher;
        tools::CalculaLink link(rig.host);
        tmtest::RecordingDocumentPrinter printer;
        std::unique_ptr<app::ManagedWindow> slot;
        // The factory runs only on launch, and the slot holds the built window, so the timer can
        // read slot->isLoaded() to learn whether Esc unloaded it.
        launcher.install(mainwindow::Tool::Regra, slot, [&] {
            return new tools::finance::frmRegra(
                {rig.globals, rig.settings, rig.catalogue, rig.dialogs, link, rig.locale}, printer,
                printer.printJobs);
        });
        rig.tools = &launcher;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3"_s);
        const QString tape = w.calc().state().tape.text();

        bool shown = false;
        bool closedByEsc = false;
        QTimer::singleShot(0, [&] {
            auto *regra = qobject_cast<tools::finance::frmRegra *>(QApplication::activeModalWidget());
            // With no frmRegra as the active modal widget, shown stays false and the first check
            // fails.
            if (!regra)
                return;
            shown = QTest::qWaitForWindowActive(regra) &&
                    regra->windowTitle() == rig.catalogue.GetMessageText(178);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closedByEsc = !slot->isLoaded();
            // If Esc did not close the window, it is unloaded here so that the modal loop ends and
            // the key click returns to report the failure instead of hanging.
            if (!closedByEsc)
                regra->unloadWindow();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(shown);
        QVERIFY(closedByEsc);
        QCOMPARE(w.calc().state().tape.text(), tape);
        QVERIFY(rig.dialogs.shown.isEmpty());
    }
};

TALLYMOOR_TEST(TestRegraLaunch)
#include "test_regralaunch.moc"
