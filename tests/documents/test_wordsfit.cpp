// The amount in words on the cheque and the note, and the note's due date in words: each words line
// ends with an asterisk that stands whole inside its field, a little way from its edge, on the screen and on
// paper, in either face of the bold switch.
#include "chequerig.h"
#include "documents/wordlines.h"
#include "noterig.h"
#include "platform/pagewidgets.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QImage>
#include <QtTest>

namespace
{

enum class Window { Cheque, Note };

// The last picture column of the field that holds ink, or -1.
int lastInkColumn(QLineEdit &field)
{
    const QImage image = field.grab().toImage();
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace
Q_DECLARE_METATYPE(Window)

class TestWordsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lastAsteriskInside_data();
    void lastAsteriskInside();
};

void TestWordsFit::lastAsteriskInside_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("bold");
    const QString shortTag = QStringLiteral("(UM REAL)");
    // Over both lines of either document.
    const QString longTag =
        QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)");
    for (const auto &[name, window] : {std::pair{"cheque", Window::Cheque}, std::pair{"note", Window::Note}})
        for (bool bold : {true, false}) {
            QTest::addRow("%s, short, %s", name, bold ? "bold" : "plain") << window << shortTag << bold;
            QTest::addRow("%s, long, %s", name, bold ? "bold" : "plain") << window << longTag << bold;
        }
}

void TestWordsFit::lastAsteriskInside()
{
    QFETCH(Window, window);
    QFETCH(QString, tag);
    QFETCH(bool, bold);
    tmtest::ChequeRig cheque;
    tmtest::NoteRig note;
    QWidget *w = nullptr;
    QList<QLineEdit *> lines;
    if (window == Window::Cheque) {
        w = &cheque.open(QStringLiteral("***1,00 "), tag);
        lines = {cheque.field(documents::frmCheque::Extenso1), cheque.field(documents::frmCheque::Extenso2)};
    } else {
        w = &note.open(QStringLiteral("20/04/2024"), QStringLiteral("***1,00"), tag);
        lines = {note.field(documents::frmPromissoria::Extenso1),
                 note.field(documents::frmPromissoria::Extenso2),
                 note.field(documents::frmPromissoria::AosDias)};
    }
    if (!bold)
        w->findChild<QCheckBox *>(QStringLiteral("chkNegrito"))->click();
    QCOMPARE(lines.first()->font().bold(), bold);
    for (QLineEdit *field : lines) {
        const QString text = field->text();
        QVERIFY2(text.endsWith(QStringLiteral(" *")) || text.endsWith(QStringLiteral(")*")),
                 qPrintable(text));
        // On the screen: the field shows its text to the last asterisk, which ends a few pixels
        // before the field cuts its text off.
        const int last = lastInkColumn(*field);
        QVERIFY2(
            last > 0 && last < field->width() - platform::FieldTextMargin - documents::EdgeGap,
            qPrintable(
                QStringLiteral("%1: ink up to column %2 of %3").arg(text).arg(last).arg(field->width())));
        QVERIFY(QFontMetricsF(field->font(), field).horizontalAdvance(text) <=
                field->width() - 2 * platform::FieldTextMargin - documents::EdgeGap);
        // On paper: every character prints, none cut off.
        QCOMPARE(platform::printedText(platform::fieldText(*field, *w)), text);
    }
    // A short amount takes its filler at once after the closing parenthesis.
    if (tag.size() < documents::NoteFirstLineLimit)
        QVERIFY(lines.first()->text().startsWith(tag + QStringLiteral("* *")));
}

TALLYMOOR_TEST(TestWordsFit)
#include "test_wordsfit.moc"
