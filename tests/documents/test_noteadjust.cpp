// The note window's adjust mode: the band over its twelve units, dragging fields and rows.
#include "controls/button/xpbutton.h"
#include "noterig.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using documents::frmPromissoria;
using tmtest::hover;
using tmtest::NoteRig;
using tmtest::sendMouse;
using F = documents::frmPromissoria;

namespace
{
// A left-button band on the window's background from one point to another, released.
void band(frmPromissoria &w, QPoint from, QPoint to)
{
    const QPoint origin = w.mapToGlobal(QPoint());
    sendMouse(&w, QEvent::MouseButtonPress, from, origin + from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseMove, to, origin + to, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseButtonRelease, to, origin + to, Qt::NoButton, Qt::LeftButton);
}

// A left-button drag of a field by `by`, its first step measured from a plain move over it.
void drag(QLineEdit *f, QPoint by)
{
    const QPoint start = f->mapToGlobal(QPoint(5, 5));
    hover(f, start);
    hover(f, start + by, Qt::LeftButton);
}
} // namespace

class TestNoteAdjust : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { r = std::make_unique<NoteRig>(); }
    void cleanup() { r.reset(); }
    void bandSelectsUnits_data();
    void bandSelectsUnits();
    void otherButtonsNeitherBandNorDrag();
    void dragsMoveFieldsAndRows();
    void outsideAdjustModeOnlyTheRowFollows();
    void aFieldDraggedFarStaysInTheWindow();
    void aDragOutAndBackLeavesTheLayout_data();
    void aDragOutAndBackLeavesTheLayout();

private:
    std::unique_ptr<NoteRig> r;
};

void TestNoteAdjust::bandSelectsUnits_data()
{
    QTest::addColumn<int>("dayLeft");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("selected");
    // Fields: day month year, number amount words-of-date verb, creditor pair, the two words
    // lines, place, issuer, issuer's number, address.
    QTest::newRow("the month alone selects the date row")
        << 492 << QPoint(600, 5) << QPoint(610, 20) << QStringLiteral("111000000000000");
    QTest::newRow("right of the year")
        << 492 << QPoint(760, 5) << QPoint(770, 20) << QStringLiteral("000000000000000");
    QTest::newRow("top on the amount's bottom edge")
        << 492 << QPoint(600, 55) << QPoint(610, 60) << QStringLiteral("000010000000000");
    QTest::newRow("bottom on the amount's top edge")
        << 492 << QPoint(600, 30) << QPoint(610, 38) << QStringLiteral("000000000000000");
    QTest::newRow("left on the amount's right edge")
        << 492 << QPoint(759, 40) << QPoint(770, 45) << QStringLiteral("000010000000000");
    QTest::newRow("the tax number alone selects the creditor row")
        << 492 << QPoint(600, 112) << QPoint(610, 115) << QStringLiteral("000000011000000");
    QTest::newRow("drawn up and left over the lower fields")
        << 492 << QPoint(300, 290) << QPoint(160, 200) << QStringLiteral("000000000001111");
    // The day dragged right of the year: the row reaches from the day's Left to the year's right.
    QTest::newRow("row reversed, band over the year alone")
        << 760 << QPoint(700, 12) << QPoint(720, 14) << QStringLiteral("000000000000000");
    QTest::newRow("row reversed, band right of the year")
        << 760 << QPoint(755, 12) << QPoint(770, 14) << QStringLiteral("111000000000000");
}

void TestNoteAdjust::bandSelectsUnits()
{
    QFETCH(int, dayLeft);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, selected);
    frmPromissoria &w = r->open();
    r->field(F::Dia)->move(dayLeft, 10);
    band(w, from, to);
    QCOMPARE(r->selection(), selected);
    QVERIFY(!w.band().isVisible());
    // A band drag switches adjust mode on: the hint goes, the read-out shows.
    QVERIFY(r->child<QCheckBox>("Check2")->isChecked());
    QVERIFY(!r->child<QLabel>("lblAviso")->isVisible());
    QVERIFY(r->child<QLabel>("lblLocal")->isVisible());
    QCOMPARE(r->child<QLabel>("lblLocal")->text(), QString());
    // A plain left click on the background empties the selection.
    band(w, {770, 300}, {770, 300});
    QCOMPARE(r->selection(), QStringLiteral("000000000000000"));
}

void TestNoteAdjust::otherButtonsNeitherBandNorDrag()
{
    frmPromissoria &w = r->open();
    band(w, {600, 5}, {610, 20});
    const QPoint origin = w.mapToGlobal(QPoint());
    sendMouse(&w, QEvent::MouseButtonPress, {300, 300}, origin + QPoint(300, 300), Qt::RightButton,
              Qt::RightButton);
    QVERIFY(!w.band().isVisible());
    QCOMPARE(r->selection(), QStringLiteral("111000000000000"));
    sendMouse(&w, QEvent::MouseMove, {100, 100}, origin + QPoint(100, 100), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(r->selection(), QStringLiteral("111000000000000"));
    const QPoint dia = r->field(F::Dia)->pos();
    drag(r->field(F::Dia), {10, 10});
    hover(r->field(F::Dia), r->field(F::Dia)->mapToGlobal(QPoint(30, 30)), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(r->field(F::Dia)->pos(), dia + QPoint(10, 10));
}

void TestNoteAdjust::dragsMoveFieldsAndRows()
{
    r->open();
    auto *save = r->child<controls::XPButton>("cmdSalvar");
    r->child<QCheckBox>("Check2")->setChecked(true);
    // A step of no movement still marks the layout changed.
    drag(r->field(F::Numero), {0, 0});
    QVERIFY(save->buttonEnabled());
    QCOMPARE(r->field(F::Numero)->pos(), QPoint(218, 38));

    // An unselected month alone; the day and the year take its Top.
    drag(r->field(F::Mes), {6, 3});
    QCOMPARE(r->field(F::Mes)->pos(), QPoint(560, 13));
    QCOMPARE(r->field(F::Dia)->pos(), QPoint(492, 13));
    QCOMPARE(r->field(F::Ano)->pos(), QPoint(698, 13));
    QCOMPARE(r->child<QLabel>("lblLocal")->text(), QStringLiteral(" Posição:  560 / 013"));
    QCOMPARE(r->field(F::Mes)->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(r->field(F::Mes)->cursor().hotSpot(), QPoint(10, 10));

    // The selected creditor row and the address move together; other fields stay.
    band(*r->window, {600, 112}, {610, 115});
    documents::setFieldSelected(*r->field(F::Endereco), true);
    drag(r->field(F::Credor), {-4, 7});
    QCOMPARE(r->field(F::Credor)->pos(), QPoint(158, 117));
    QCOMPARE(r->field(F::Credor2)->pos(), QPoint(542, 117));
    QCOMPARE(r->field(F::Endereco)->pos(), QPoint(150, 285));
    QCOMPARE(r->field(F::Cidade)->pos(), QPoint(200, 206));
    QCOMPARE(r->selection(), QStringLiteral("000000011000001"));

    // The read-out empties over the background; adjust mode off clears the selection.
    const QPoint origin = r->window->mapToGlobal(QPoint());
    sendMouse(r->window, QEvent::MouseMove, {770, 300}, origin + QPoint(770, 300), Qt::NoButton);
    QCOMPARE(r->child<QLabel>("lblLocal")->text(), QString());
    r->child<QCheckBox>("Check2")->click();
    QCOMPARE(r->selection(), QStringLiteral("000000000000000"));
    QVERIFY(!r->child<QLabel>("lblLocal")->isVisible());
    QVERIFY(!r->child<QLabel>("lblAviso")->isVisible());
}

void TestNoteAdjust::outsideAdjustModeOnlyTheRowFollows()
{
    r->open();
    r->field(F::Credor2)->move(546, 140);
    drag(r->field(F::Credor2), {20, 20});
    QCOMPARE(r->field(F::Credor2)->pos(), QPoint(546, 140));
    QCOMPARE(r->field(F::Credor)->pos(), QPoint(162, 140));
    QVERIFY(!r->child<controls::XPButton>("cmdSalvar")->buttonEnabled());
    QVERIFY(!r->child<QLabel>("lblLocal")->isVisible());
    QCOMPARE(r->field(F::Credor2)->cursor().shape(), Qt::IBeamCursor);
}

// However far the cursor goes, a dragged field stops with its top-left corner and its last 8
// pixels in the window, where it can be grabbed and dragged back; its row follows it.
void TestNoteAdjust::aFieldDraggedFarStaysInTheWindow()
{
    frmPromissoria &w = r->open();
    r->child<QCheckBox>("Check2")->setChecked(true);
    const int lastTop = w.height() - 8;
    drag(r->field(F::Dia), {-2000, 3000});
    QCOMPARE(r->field(F::Dia)->pos(), QPoint(0, lastTop));
    QCOMPARE(r->field(F::Ano)->pos(), QPoint(698, lastTop));
    drag(r->field(F::Dia), {40, -100});
    QCOMPARE(r->field(F::Dia)->pos(), QPoint(40, lastTop - 100));
}

void TestNoteAdjust::aDragOutAndBackLeavesTheLayout_data()
{
    QTest::addColumn<bool>("everything"); // every field selected, or the field alone
    QTest::addColumn<int>("field");
    QTest::addColumn<QPoint>("out");
    QTest::newRow("every field up 50") << true << int(F::Valor) << QPoint(0, -50);
    QTest::newRow("the address far down") << false << int(F::Endereco) << QPoint(0, 2000);
    QTest::newRow("the creditor's number far right") << false << int(F::Credor2) << QPoint(3000, 0);
    QTest::newRow("the day far left and up") << false << int(F::Dia) << QPoint(-3000, -3000);
}

// The window's edges stop what is shown of a drag: once the cursor comes back to where the drag
// started, every field is back at its place, so that no calibration shifts unseen.
void TestNoteAdjust::aDragOutAndBackLeavesTheLayout()
{
    QFETCH(bool, everything);
    QFETCH(int, field);
    QFETCH(QPoint, out);
    frmPromissoria &w = r->open();
    r->child<QCheckBox>("Check2")->setChecked(true);
    if (everything)
        band(w, {0, 0}, {w.width() - 1, w.height() - 1});
    QList<QPoint> before;
    for (int i = 0; i < F::FieldCount; ++i)
        before << r->field(F::Field(i))->pos();
    QLineEdit *f = r->field(F::Field(field));
    const QPoint start = f->mapToGlobal(QPoint(5, 5));
    hover(f, start);
    hover(f, start + out, Qt::LeftButton);
    QVERIFY(f->pos() != before[field]);
    hover(f, start + out / 2, Qt::LeftButton);
    hover(f, start, Qt::LeftButton);
    for (int i = 0; i < F::FieldCount; ++i)
        QCOMPARE(r->field(F::Field(i))->pos(), before[i]);
}

TALLYMOOR_TEST(TestNoteAdjust)
#include "test_noteadjust.moc"
