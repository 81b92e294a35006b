// The amount in words on the cheque and the note, and the note's due date in words: each words line
// ends with an asterisk that stands whole inside its field, a little way from its edge, on the screen and on
// paper, in either face of the bold switch; on paper each character stands where the window shows it.
#include "chequerig.h"
#include "documents/wordlines.h"
#include "noterig.h"
#include "platform/pagewidgets.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>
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

// The cheque or the note for `amount` (without its asterisks) in words `tag`, in the bold or the
// plain face, and its words lines: the amount's two, then the note's due date in words.
struct WordsWindow {
    QWidget *w = nullptr;
    QList<QLineEdit *> lines;
};
WordsWindow openWords(Window window, tmtest::ChequeRig &cheque, tmtest::NoteRig &note, const QString &amount,
                      const QString &tag, bool bold)
{
    WordsWindow opened;
    if (window == Window::Cheque) {
        opened.w = &cheque.open(QStringLiteral("***") + amount + u' ', tag);
        opened.lines = {cheque.field(documents::frmCheque::Extenso1),
                        cheque.field(documents::frmCheque::Extenso2)};
    } else {
        opened.w = &note.open(QStringLiteral("20/04/2024"), QStringLiteral("***") + amount, tag);
        opened.lines = {note.field(documents::frmPromissoria::Extenso1),
                        note.field(documents::frmPromissoria::Extenso2),
                        note.field(documents::frmPromissoria::AosDias)};
    }
    if (!bold)
        opened.w->findChild<QCheckBox *>(QStringLiteral("chkNegrito"))->click();
    return opened;
}

} // namespace
Q_DECLARE_METATYPE(Window)

class TestWordsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lastAsteriskInside_data();
    void lastAsteriskInside();
    void paperKeepsTheScreensPlaces_data();
    void paperKeepsTheScreensPlaces();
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
    const auto [w, lines] = openWords(window, cheque, note, QStringLiteral("1,00"), tag, bold);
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

void TestWordsFit::paperKeepsTheScreensPlaces_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("bold");
    for (const auto &[name, window] : {std::pair{"cheque", Window::Cheque}, std::pair{"note", Window::Note}})
        for (bool bold : {true, false})
            QTest::addRow("%s, %s", name, bold ? "bold" : "plain") << window << bold;
}

// Fields drawn unsmoothed space their fixed-pitch letters whole pixels apart (13-pixel Courier New
// bold: 8 pixels, where the face's own design gives 7.8). The printed line keeps the window's
// spacing: its first and last characters stand on paper where the window shows them, so that the
// filler that strikes out the rest of the line reaches as far on paper as in the window.
void TestWordsFit::paperKeepsTheScreensPlaces()
{
    QFETCH(Window, window);
    QFETCH(bool, bold);
    const QString tag = QStringLiteral("(NOVECENTOS E OITENTA E SETE MIL, SEISCENTOS E CINQUENTA E QUATRO "
                                       "REAIS E TRINTA E DOIS CENTAVOS)");
    tmtest::ChequeRig cheque;
    tmtest::NoteRig note;
    QTemporaryDir pdfs;
    cheque.printer.pdfFolder = note.printer.pdfFolder = pdfs.path();
    tmtest::DocumentRig &rig = window == Window::Cheque ? static_cast<tmtest::DocumentRig &>(cheque) : note;
    const auto [w, allLines] = openWords(window, cheque, note, QStringLiteral("987.654,32"), tag, bold);
    // The two lines of the amount in words.
    const QList<QLineEdit *> lines = allLines.first(2);
    QCOMPARE(lines.first()->font().bold(), bold);

    // Where each line's first and last characters start in the window, in pixels across.
    struct Line {
        QString text;
        QRect rect;
        double first, last;
    };
    QList<Line> shown;
    for (QLineEdit *field : lines) {
        const QString text = field->text();
        const QFontMetricsF metrics(field->font(), field);
        const double left = field->x() + platform::FieldTextMargin;
        shown.append({text, field->geometry(), left, left + metrics.horizontalAdvance(text.chopped(1))});
    }
    rig.rig.dialogs.answers = {app::MsgResult::Ok};
    tmtest::press(w->findChild<controls::XPButton *>(QStringLiteral("cmdImprimir")));
    QVERIFY(rig.answered());
    QCOMPARE(rig.printer.jobs.size(), 1);
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(rig.printer.jobs.first().pdfPath);
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    for (const Line &line : shown) {
        // The printed words of the line: those that stand in its field's band.
        double first = 1e9;
        tmtest::PdfWord rightmost{QString(), QRectF(-1e9, 0, 0, 0)};
        for (const tmtest::PdfWord &word : words) {
            const double middle = word.box.center().y() / 0.75;
            if (middle < line.rect.top() || middle > line.rect.bottom())
                continue;
            first = std::min(first, word.box.left() / 0.75);
            if (word.box.left() > rightmost.box.left())
                rightmost = word;
        }
        // Each line ends with an asterisk of the filler, a word of its own.
        QCOMPARE(rightmost.text, QStringLiteral("*"));
        const double last = rightmost.box.left() / 0.75;
        QVERIFY2(std::abs(first - line.first) < 0.5,
                 qPrintable(QStringLiteral("%1: starts at %2 on paper, %3 in the window")
                                .arg(line.text)
                                .arg(first)
                                .arg(line.first)));
        QVERIFY2(std::abs(last - line.last) < 0.5,
                 qPrintable(QStringLiteral("%1: last character at %2 on paper, %3 in the window")
                                .arg(line.text)
                                .arg(last)
                                .arg(line.last)));
    }
}

TALLYMOOR_TEST(TestWordsFit)
#include "test_wordsfit.moc"
