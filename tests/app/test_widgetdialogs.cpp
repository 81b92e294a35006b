/*
 * Checks the message and input boxes that app::WidgetDialogs opens. It covers how each button set
 * answers Enter on the default button and Escape, how text and titles are passed through, how an
 * input box returns its text, which window a box belongs to and whether it stays on top, and how
 * wide it is. Each test answers or inspects the box in a callback handed to whenShown before the
 * call that opens it. That call then returns the box's result for the comparisons that follow.
 */
#include "app/widgetdialogs.h"
#include "support/desktopwait.h"
#include "support/modal.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

// QTest data columns of these types need registered metatypes.
Q_DECLARE_METATYPE(app::MsgButtons)
Q_DECLARE_METATYPE(app::MsgResult)

enum class ShownOver { NamedWindow, ActiveWindow, NoWindow };
Q_DECLARE_METATYPE(ShownOver)

namespace
{
using tmtest::whenShown;
} // namespace

class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // defaultButton is the 1-based position of the button among those shown: with YesNo, 2 is No;
    // with YesNoCancel, 3 is Cancel. Escape answers Ok for a lone Ok, and No or Cancel otherwise.
    void messageBox_data()
    {
        QTest::addColumn<app::MsgButtons>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<bool>("pressEscape"); // else Enter on the default button
        QTest::addColumn<app::MsgResult>("expected");
        QTest::newRow("ok") << app::MsgButtons::Ok << 1 << false << app::MsgResult::Ok;
        QTest::newRow("ok escape") << app::MsgButtons::Ok << 1 << true << app::MsgResult::Ok;
        QTest::newRow("yes default") << app::MsgButtons::YesNo << 1 << false << app::MsgResult::Yes;
        QTest::newRow("no default") << app::MsgButtons::YesNo << 2 << false << app::MsgResult::No;
        QTest::newRow("yes/no escape") << app::MsgButtons::YesNo << 1 << true << app::MsgResult::No;
        QTest::newRow("cancel default")
            << app::MsgButtons::YesNoCancel << 3 << false << app::MsgResult::Cancel;
        QTest::newRow("ok/cancel escape") << app::MsgButtons::OkCancel << 1 << true << app::MsgResult::Cancel;
        QTest::newRow("retry") << app::MsgButtons::RetryCancel << 1 << false << app::MsgResult::Retry;
    }
    void messageBox()
    {
        QFETCH(app::MsgButtons, buttons);
        QFETCH(int, defaultButton);
        QFETCH(bool, pressEscape);
        QFETCH(app::MsgResult, expected);
        QString shownTitle, shownText;
        // pressEscape is captured by value; the answer is either Escape or a click on whichever
        // button the box made its default.
        whenShown<QMessageBox>([&, pressEscape](QMessageBox *box) {
            shownTitle = box->windowTitle();
            shownText = box->text();
            if (pressEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->defaultButton()->click();
        });
        app::WidgetDialogs dialogs;
        // The text's CR LF must reach the box as a single LF, and defaultBoxTitle gives the
        // program name with its leading space.
        QCOMPARE(dialogs.message(QStringLiteral("a\r\nb"), buttons, app::MsgIcon::Question,
                                 app::defaultBoxTitle(), defaultButton),
                 expected);
        QCOMPARE(shownTitle, QStringLiteral(" Tallymoor"));
        QCOMPARE(shownText, QStringLiteral("a\nb"));
    }

    void inputBox()
    {
        app::WidgetDialogs dialogs;
        whenShown<QInputDialog>([](QInputDialog *d) {
            // The third argument of input() is the initial text of the field; accepting returns
            // the edited text.
            QCOMPARE(d->windowTitle(), QStringLiteral(" Escolher"));
            QCOMPARE(d->textValue(), QStringLiteral("0"));
            d->setTextValue(QStringLiteral("50"));
            d->accept();
        });
        QCOMPARE(dialogs.input(QStringLiteral("Digite"), QStringLiteral(" Escolher"), QStringLiteral("0")),
                 QStringLiteral("50"));
        // A rejected input box returns a null QString, not the initial text.
        whenShown<QInputDialog>([](QInputDialog *d) { d->reject(); });
        QCOMPARE(dialogs.input(QStringLiteral("Digite"), QStringLiteral(" Escolher"), QStringLiteral("0")),
                 QString());
    }

    // An Alt chord in the input box's field is a command, never a character.
    void inputBoxTakesNoAltChord()
    {
        app::WidgetDialogs dialogs;
        whenShown<QInputDialog>([](QInputDialog *d) {
            auto *field = d->findChild<QLineEdit *>();
            QVERIFY(field);
            // Neither Alt+E nor Alt+Shift+$ may add a character, so the field ends holding only
            // the plain "1".
            QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
            QTest::keyClick(field, Qt::Key_Dollar, Qt::AltModifier | Qt::ShiftModifier);
            QTest::keyClick(field, Qt::Key_1);
            d->accept();
        });
        QCOMPARE(dialogs.input(QStringLiteral("Digite"), QStringLiteral(" Escolher")), QStringLiteral("1"));
    }

    // Every box opens in front of the window that shows it, also when that window stays on top of
    // the others (the tool windows, the calculator with "always on top"): the box belongs to it,
    // stays on top itself and takes the activation.
    void boxesOpenInFrontOfTheirWindow_data()
    {
        QTest::addColumn<bool>("input"); // else a message box
        QTest::addColumn<ShownOver>("over");
        QTest::addColumn<bool>("windowOnTop");
        QTest::addColumn<bool>("toFront");
        for (const bool input : {false, true}) {
            const char *kind = input ? "input" : "message";
            QTest::addRow("%s, named stay-on-top window", kind)
                << input << ShownOver::NamedWindow << true << false;
            QTest::addRow("%s, active stay-on-top window", kind)
                << input << ShownOver::ActiveWindow << true << false;
            QTest::addRow("%s, active plain window", kind)
                << input << ShownOver::ActiveWindow << false << false;
            // In "no window" rows the test window is never shown, so no window is active when the
            // box opens.
            QTest::addRow("%s, no window", kind) << input << ShownOver::NoWindow << false << false;
        }
        // The tray's boxes: a window of their own over whatever window is active.
        QTest::addRow("tray box") << false << ShownOver::NoWindow << true << true;
    }
    void boxesOpenInFrontOfTheirWindow()
    {
        QFETCH(bool, input);
        QFETCH(ShownOver, over);
        QFETCH(bool, windowOnTop);
        QFETCH(bool, toFront);
        QWidget window;
        // The stay-on-top flag is set before the window is shown so it applies from the first
        // show.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop);
        // The window is shown and awaited as active only when a row needs an active window, either
        // to own the box or to stand behind a tray box.
        if (over != ShownOver::NoWindow || toFront) {
            window.show();
            window.activateWindow();
            QVERIFY(tmtest::waitActive(&window));
        }
        bool onTop = false;
        bool belongs = false;
        bool active = false;
        const auto look = [&](QDialog *box) {
            // active is set only after this comparison passes, so QVERIFY(active) below fails if
            // the box never became active.
            TM_TRY_COMPARE(QApplication::activeWindow(), box);
            active = true;
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The transient parent of the box's native window is what ties it to the window it
            // belongs to.
            const QWindow *transient = box->windowHandle()->transientParent();
            belongs = transient && transient == window.windowHandle();
            // Rejecting closes the box so message() or input() returns and the results can be
            // checked.
            box->reject();
        };
        // Only NamedWindow rows pass the window itself; in ActiveWindow rows the box must still
        // end up belonging to the window that is active.
        app::WidgetDialogs dialogs(over == ShownOver::NamedWindow ? &window : nullptr, toFront);
        if (input) {
            whenShown<QInputDialog>(look);
            dialogs.input(QStringLiteral("Enter time:"));
        } else {
            whenShown<QMessageBox>(look);
            dialogs.message(QStringLiteral("Invalid Data! Operation aborted."), app::MsgButtons::Ok,
                            app::MsgIcon::Critical);
        }
        QVERIFY(active);
        QCOMPARE(onTop, windowOnTop);
        // A box belongs to the test window in every row except those with no window, the tray box
        // included.
        QCOMPARE(belongs, over != ShownOver::NoWindow);
    }

    // An input box shows its whole title and wraps a long prompt: neither a title cut to
    // "Set A... uling)" nor a box as wide as the screen.
    void inputBoxFitsItsTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("alarm") << " Set Alarm (Scheduling)"
                               << "Enter time:";
        QTest::newRow("alarm pt") << QStringLiteral(" Agendar Horário para Alarme")
                                  << "Informe o Horário Desejado:";
        QTest::newRow("shutdown")
            << " Set Time to Turn Off the Computer"
            << "WARNING: Be careful at using this feature because the computer will be turned off on the "
               "entered time. If there were some opened files without saving you might lose your last "
               "changes.\r\n\r\nEnter time:";
    }
    void inputBoxFitsItsTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QSize size;
        QString cut;
        whenShown<QInputDialog>([&](QInputDialog *box) {
            size = box->size();
            auto *label = box->findChild<QLabel *>();
            QVERIFY(label);
            // A label shorter than the height its wrapped text needs at its width shows the prompt
            // cut off; the fault is recorded and checked after the box closes.
            if (label->height() < label->heightForWidth(label->width()))
                cut = QStringLiteral("the prompt is cut");
            box->reject();
        });
        app::WidgetDialogs().input(prompt, title);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // Room for the title beside the title bar's icon and three buttons.
        QVERIFY2(size.width() >= QFontMetrics(titleFont).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(size.width())));
        // Upper bounds force the long shutdown prompt to wrap rather than stretch the box across
        // the screen.
        QVERIFY2(size.width() <= 640, qPrintable(QString::number(size.width())));
        QVERIFY2(size.height() <= 400, qPrintable(QString::number(size.height())));
    }

    // A message box with a short text is still as wide as its title needs: the window manager
    // cuts nothing of " Tallymoor" to "Ta… oor".
    void messageBoxAsWideAsItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("program's title") << QStringLiteral(" Tallymoor") << QStringLiteral("Ok.");
        QTest::newRow("long title") << QStringLiteral(" Imprimir Cheque Bancário e Nota Promissória")
                                    << QStringLiteral("Feito.");
    }
    void messageBoxAsWideAsItsTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        int width = 0;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            // Only the width is taken; the box is closed so message() returns.
            width = box->width();
            box->reject();
        });
        app::WidgetDialogs().message(text, app::MsgButtons::Ok, app::MsgIcon::Information, title);
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // Room for the title beside the title bar's icon and three buttons.
        QVERIFY2(width >= QFontMetrics(titleFont).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(width)));
    }
};

TALLYMOOR_TEST(TestWidgetDialogs)
#include "test_widgetdialogs.moc"
