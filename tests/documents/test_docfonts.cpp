// The captions of the document windows and of the printer choice draw in the faces they are
// designed with, once the whole window is built: the family, the size, and a bold caption that
// shows bold on the screen. The windows' hint reads as lines apart, all of it inside its place.
#include "chequerig.h"
#include "noterig.h"
#include "support/testregistry.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QtTest>

namespace
{
enum class Window { Cheque, Note, PrinterChoice };

// The pixels of the widget's picture dark enough to be text (black or blue on grey or white).
int inkOf(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return ink;
}

// The runs of picture rows that hold ink (the text's lines, when they stand apart), as
// [first, last] rows.
QList<std::pair<int, int>> inkBands(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    QList<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 96;
        if (ink && !inBand)
            bands.append({y, y});
        if (ink)
            bands.last().second = y;
        inBand = ink;
    }
    return bands;
}
} // namespace
Q_DECLARE_METATYPE(Window)

class TestDocumentFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionFaces_data();
    void captionFaces();
    void hintLinesStandApart_data();
    void hintLinesStandApart();
};

void TestDocumentFonts::captionFaces_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    const struct {
        const char *row;
        Window window;
        const char *control;
        double points;
        bool bold;
    } rows[] = {
        {"cheque lblCopias", Window::Cheque, "lblCopias", 8.25, true},
        {"cheque chkNegrito", Window::Cheque, "chkNegrito", 8.25, true},
        {"cheque chkAno", Window::Cheque, "chkAno", 8.25, true},
        {"cheque Check2", Window::Cheque, "Check2", 8.25, true},
        {"cheque lblAviso", Window::Cheque, "lblAviso", 9, true},
        {"cheque lstFavorecido", Window::Cheque, "lstFavorecido", 8.25, false},
        {"note lblCopias", Window::Note, "lblCopias", 8.25, true},
        {"note chkNegrito", Window::Note, "chkNegrito", 8.25, true},
        {"note Check2", Window::Note, "Check2", 8.25, true},
        {"note lblAviso", Window::Note, "lblAviso", 9, true},
        {"printer choice heading", Window::PrinterChoice, "Label1_0", 8.25, true},
        {"printer choice port caption", Window::PrinterChoice, "Label1_3", 8.25, true},
        {"printer choice option", Window::PrinterChoice, "optPadrão", 8.25, true},
        {"printer choice hint", Window::PrinterChoice, "lblDica", 8.25, false},
    };
    for (const auto &r : rows)
        QTest::newRow(r.row) << r.window << QString::fromUtf8(r.control) << r.points << r.bold;
}

void TestDocumentFonts::captionFaces()
{
    QFETCH(Window, window);
    QFETCH(QString, control);
    QFETCH(double, points);
    QFETCH(bool, bold);

    tmtest::ChequeRig cheque;
    tmtest::NoteRig note;
    std::unique_ptr<documents::frmImp> choice;
    QWidget *w = nullptr;
    switch (window) {
    case Window::Cheque:
        w = &cheque.open();
        break;
    case Window::Note:
        w = &note.open();
        break;
    case Window::PrinterChoice:
        choice = std::make_unique<documents::frmImp>(
            documents::ImpServices{cheque.rig.settings, cheque.rig.dialogs, cheque.printers, cheque.jobs});
        choice->Form_Load();
        QVERIFY(cheque.answered());
        choice->show();
        w = choice.get();
        break;
    }
    auto *c = w->findChild<QWidget *>(control);
    QVERIFY(c);
    const QFontInfo info(c->font());
    QCOMPARE(info.family(), QStringLiteral("Tahoma"));
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.pointSizeF(), points);

    if (bold) {
        // The caption as shown against the same caption in the face's regular weight: a face
        // that draws its bold as a regular weight puts no more ink on the screen.
        const int shown = inkOf(*c);
        QFont regular = c->font();
        regular.setBold(false);
        c->setFont(regular);
        const int asRegular = inkOf(*c);
        QVERIFY2(shown > asRegular * 5 / 4,
                 qPrintable(QStringLiteral("%1 dark pixels bold, %2 regular").arg(shown).arg(asRegular)));
    }
}

void TestDocumentFonts::hintLinesStandApart_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("lines"); // the lines the hint wraps to
    QTest::newRow("cheque") << Window::Cheque << 4;
    QTest::newRow("note") << Window::Note << 19;
}

void TestDocumentFonts::hintLinesStandApart()
{
    QFETCH(Window, window);
    QFETCH(int, lines);
    tmtest::ChequeRig cheque;
    tmtest::NoteRig note;
    QWidget &w = window == Window::Cheque ? static_cast<QWidget &>(cheque.open()) : note.open();
    auto *hint = w.findChild<QLabel *>(QStringLiteral("lblAviso"));
    QVERIFY(hint);
    const QList<std::pair<int, int>> bands = inkBands(*hint);
    // Touching lines run together into fewer, taller bands (a line without tall letters may show
    // its accents apart).
    QVERIFY2(bands.size() >= lines, qPrintable(QString::number(bands.size())));
    const int pixels = QFontInfo(hint->font()).pixelSize();
    for (const auto &[first, last] : bands)
        QVERIFY2(last - first + 1 <= pixels * 3 / 2,
                 qPrintable(QStringLiteral("rows %1-%2").arg(first).arg(last)));
    // Every line is whole, and the hint stays in the window.
    QVERIFY(bands.first().first > 0);
    QVERIFY(bands.last().second < hint->height() - 1);
    QVERIFY(w.rect().contains(hint->geometry()));
}

TALLYMOOR_TEST(TestDocumentFonts)
#include "test_docfonts.moc"
