// The tape view against its model: the text, the end edits and the selection, also on a tape of
// more lines than one block of the view holds.
#include "calculator/tape.h"
#include "mainwindow/tapeview.h"
#include "support/testregistry.h"

#include <QPlainTextEdit>
#include <QTest>

namespace
{

// The model's text as the view shows it: every line end one character.
QString shown(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString lines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1 +\r\n").arg(i, 24);
    return text;
}

} // namespace

class TestTapeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheModel_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<qsizetype>("removed");
        QTest::addColumn<QString>("added");
        QTest::newRow("append a line") << lines(3) << qsizetype(0) << QStringLiteral("x +\r\n");
        QTest::newRow("replace the last line") << lines(3) << qsizetype(28) << QStringLiteral("y\r\n");
        QTest::newRow("only the LF of a CR LF") << lines(3) << qsizetype(1) << QStringLiteral("z");
        QTest::newRow("lone CR and LF")
            << QStringLiteral("a\rb\nc\r\n") << qsizetype(2) << QStringLiteral("\nd");
        QTest::newRow("across blocks") << lines(200) << qsizetype(28 * 70 + 5) << QStringLiteral("e\r\nf");
        QTest::newRow("everything") << lines(70) << qsizetype(28 * 70) << QStringLiteral("g\r\n");
        // A long text goes into the view in pieces; a CR LF may be cut by the end of one.
        QTest::newRow("a CR LF across pieces") << QString(16383, u'x') + QStringLiteral("\r\n") + lines(700)
                                               << qsizetype(28 * 700 + 3) << QStringLiteral("h\ri");
        QTest::newRow("a lone CR at the end of a piece")
            << QString(16383, u'x') + QStringLiteral("\r") + lines(700) << qsizetype(28 * 700 + 2)
            << QStringLiteral("j");
    }
    void followsTheModel()
    {
        QFETCH(QString, start);
        QFETCH(qsizetype, removed);
        QFETCH(QString, added);
        calculator::Tape tape;
        tape.setText(start);
        QPlainTextEdit view;
        mainwindow::TapeView shownTape(tape, view);
        QCOMPARE(view.toPlainText(), shown(start));
        tape.replaceEnd(removed, added);
        QCOMPARE(view.toPlainText(), shown(tape.text()));
        tape.append(lines(1));
        QCOMPARE(view.toPlainText(), shown(tape.text()));
    }

    // A selection on the model selects the same text in the view, wherever it lies.
    void selectionMapsOntoTheView_data()
    {
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("last line") << qsizetype(28 * 199) << qsizetype(26);
        QTest::newRow("across a block boundary") << qsizetype(28 * 60 + 3) << qsizetype(28 * 10);
        QTest::newRow("first line") << qsizetype(0) << qsizetype(10);
        QTest::newRow("inside a CR LF") << qsizetype(28 * 5 + 27) << qsizetype(5);
    }
    void selectionMapsOntoTheView()
    {
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        calculator::Tape tape;
        tape.setText(lines(200));
        QPlainTextEdit view;
        mainwindow::TapeView shownTape(tape, view);
        tape.setSelection(start, length);
        QString selected = view.textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
        QCOMPARE(selected, shown(tape.text().mid(start, length)));
    }
};

TALLYMOOR_TEST(TestTapeView)
#include "test_tapeview.moc"
