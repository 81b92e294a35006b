#include "app/widgetdialogs.h"
#include "support/modal.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(app::MsgButtons)
Q_DECLARE_METATYPE(app::MsgResult)

namespace
{
using tmtest::whenShown;
} // namespace

class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        whenShown<QMessageBox>([&, pressEscape](QMessageBox *box) {
            shownTitle = box->windowTitle();
            shownText = box->text();
            if (pressEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->defaultButton()->click();
        });
        app::WidgetDialogs dialogs;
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
            QCOMPARE(d->windowTitle(), QStringLiteral(" Escolher"));
            QCOMPARE(d->textValue(), QStringLiteral("0"));
            d->setTextValue(QStringLiteral("50"));
            d->accept();
        });
        QCOMPARE(dialogs.input(QStringLiteral("Digite"), QStringLiteral(" Escolher"), QStringLiteral("0")),
                 QStringLiteral("50"));
        whenShown<QInputDialog>([](QInputDialog *d) { d->reject(); });
        QCOMPARE(dialogs.input(QStringLiteral("Digite"), QStringLiteral(" Escolher"), QStringLiteral("0")),
                 QString());
    }
};

TALLYMOOR_TEST(TestWidgetDialogs)
#include "test_widgetdialogs.moc"
