#include "documents/fieldadjust.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace documents;

namespace
{
// The cheque's eight fields at their design places; the date row (city, day, month, year) is one unit.
class DesignFields : public AdjustableFields
{
public:
    QList<QRect> rects{{454, 10, 177, 17},  {68, 38, 563, 17},  {8, 62, 605, 17},   {18, 86, 573, 17},
                       {262, 112, 167, 17}, {444, 112, 25, 17}, {480, 112, 97, 17}, {580, 112, 43, 17}};
    QList<bool> selected = QList<bool>(8, false);

    int fieldCount() const override { return int(rects.size()); }
    QRect fieldRect(int f) const override { return rects[f]; }
    void moveField(int f, QPoint p) override { rects[f].moveTopLeft(p); }
    bool isSelected(int f) const override { return selected[f]; }
    void setSelected(int f, bool s) override { selected[f] = s; }
};

const QList<SelectionUnit> units{{{0}}, {{1}}, {{2}}, {{3}}, {{4, 5, 6, 7}}};
// The cheque window's client area.
const QRect Window(0, 0, 658, 284);

QString selection(const DesignFields &f)
{
    QString s;
    for (bool b : f.selected)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
} // namespace

class TestFieldAdjust : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void band_data();
    void band();
    void bandKeepsTheEdgeItReached();
    void bandEdgesTouchingAField_data();
    void bandEdgesTouchingAField();
    void drag_data();
    void drag();
    void dragKeepsTheCornerInside_data();
    void dragKeepsTheCornerInside();
    void dragComesBackUnderTheCursor_data();
    void dragComesBackUnderTheCursor();
    void readout_data();
    void readout();
};

void TestFieldAdjust::band_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QString>("selected");
    QTest::newRow("design sweep") << QPoint(40, 20) << QList<QPoint>{{300, 120}} << "01111111";
    QTest::newRow("click without moving") << QPoint(40, 20) << QList<QPoint>{} << "00000000";
    QTest::newRow("only the amount") << QPoint(640, 5) << QList<QPoint>{{600, 20}} << "10000000";
    QTest::newRow("the year alone selects the row")
        << QPoint(600, 100) << QList<QPoint>{{610, 120}} << "00001111";
    QTest::newRow("between month and year") << QPoint(578, 105) << QList<QPoint>{{579, 130}} << "00001111";
    QTest::newRow("right of the row") << QPoint(650, 100) << QList<QPoint>{{640, 130}} << "00000000";
    QTest::newRow("upwards and leftwards") << QPoint(300, 120) << QList<QPoint>{{40, 20}} << "01111111";
}

void TestFieldAdjust::band()
{
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QString, selected);
    DesignFields fields;
    fields.selected.fill(true);
    RubberBand band;
    band.start(press);
    clearFieldSelection(fields);
    QVERIFY(band.isVisible());
    QCOMPARE(band.rect(), QRect(press, QSize(0, 0)));
    for (QPoint p : moves) {
        band.extend(p);
        selectByBand(fields, units, band.rect());
    }
    QCOMPARE(selection(fields), selected);
    band.release();
    QVERIFY(!band.isVisible());
    QCOMPARE(selection(fields), selected);
}

void TestFieldAdjust::bandKeepsTheEdgeItReached()
{
    RubberBand band;
    band.start({200, 50});
    band.extend({300, 60});
    QCOMPARE(band.rect(), QRect(200, 50, 100, 10));
    band.extend({150, 40});
    QCOMPARE(band.rect(), QRect(150, 40, 150, 20));
    band.release();
    QCOMPARE(band.rect(), QRect(150, 0, 150, 0));
}

void TestFieldAdjust::bandEdgesTouchingAField_data()
{
    QTest::addColumn<QRect>("band");
    QTest::addColumn<bool>("selects");
    // The payee field spans 18..591 across, 86..103 down.
    QTest::newRow("band top on the field's bottom") << QRect(100, 103, 10, 10) << true;
    QTest::newRow("band bottom on the field's top") << QRect(100, 76, 10, 10) << false;
    QTest::newRow("band left on the field's right") << QRect(591, 90, 10, 2) << true;
    QTest::newRow("band right on the field's left") << QRect(8, 90, 10, 2) << false;
    QTest::newRow("zero size inside") << QRect(100, 90, 0, 0) << true;
    QTest::newRow("one pixel inside") << QRect(100, 90, 1, 1) << true;
}

void TestFieldAdjust::bandEdgesTouchingAField()
{
    QFETCH(QRect, band);
    QFETCH(bool, selects);
    DesignFields fields;
    QCOMPARE(unitOverlaps(fields, units[3], band), selects);
}

void TestFieldAdjust::drag_data()
{
    QTest::addColumn<QString>("selectedBefore");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("adjustMode");
    QTest::addColumn<QPoint>("expectedShift"); // of the field dragged
    QTest::addColumn<QString>("movedFields");
    QTest::newRow("unselected field alone") << "01100000" << 5 << 1 << true << QPoint(10, 5) << "00000100";
    QTest::newRow("selected group moves") << "01100000" << 1 << 1 << true << QPoint(10, 5) << "01100000";
    QTest::newRow("right button") << "00000000" << 0 << 2 << true << QPoint() << "00000000";
    QTest::newRow("left and right") << "00000000" << 0 << 3 << true << QPoint() << "00000000";
    QTest::newRow("adjust mode off") << "00000000" << 0 << 1 << false << QPoint() << "00000000";
}

void TestFieldAdjust::drag()
{
    QFETCH(QString, selectedBefore);
    QFETCH(int, field);
    QFETCH(int, buttons);
    QFETCH(bool, adjustMode);
    QFETCH(QPoint, expectedShift);
    QFETCH(QString, movedFields);
    DesignFields fields;
    for (int i = 0; i < 8; ++i)
        fields.selected[i] = selectedBefore[i] == QLatin1Char('1');
    const QList<QRect> before = fields.rects;
    FieldDrag drag;
    // A move without a button records where the cursor is; the drag step measures from there.
    QVERIFY(!drag.moveFieldsWithMouse(fields, field, 0, {500, 400}, adjustMode, Window));
    QCOMPARE(drag.moveFieldsWithMouse(fields, field, buttons, {510, 405}, adjustMode, Window),
             buttons == 1 && adjustMode);
    QCOMPARE(fields.rects[field].topLeft() - before[field].topLeft(), expectedShift);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(fields.rects[i] != before[i], movedFields[i] == QLatin1Char('1'));
        QCOMPARE(fields.rects[i].size(), before[i].size());
    }
    QCOMPARE(selection(fields), selectedBefore);
    // The next step measures from the last call made in adjust mode, whatever its buttons.
    drag.moveFieldsWithMouse(fields, field, 1, {512, 405}, adjustMode, Window);
    QCOMPARE(fields.rects[field].topLeft() - before[field].topLeft(),
             adjustMode ? expectedShift + QPoint(2, 0) : QPoint());
}

void TestFieldAdjust::dragKeepsTheCornerInside_data()
{
    QTest::addColumn<QString>("selectedBefore");
    QTest::addColumn<int>("field");
    QTest::addColumn<QPoint>("start"); // where the dragged field starts; the design place when null
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QPoint>("shift"); // of every field that moves
    // The day, at (444, 112).
    QTest::newRow("far left and up") << "00000000" << 5 << QPoint() << QPoint(-900, -900)
                                     << QPoint(-444, -112);
    // Its last 8 pixels stay in the window, at (650, 276).
    QTest::newRow("far right and down")
        << "00000000" << 5 << QPoint() << QPoint(900, 900) << QPoint(206, 164);
    QTest::newRow("to the last place shown")
        << "00000000" << 5 << QPoint() << QPoint(206, 164) << QPoint(206, 164);
    // The words lines together: the second, at 8, stops the first, at 68, at 60.
    QTest::newRow("a group stops as one") << "01100000" << 1 << QPoint() << QPoint(-50, 10) << QPoint(-8, 10);
    // A field left outside (by an older model) comes back, and goes no further out.
    QTest::newRow("outside, further out") << "00000000" << 0 << QPoint(700, -20) << QPoint(5, -5) << QPoint();
    QTest::newRow("outside, coming back")
        << "00000000" << 0 << QPoint(700, -20) << QPoint(-5, 5) << QPoint(-5, 5);
}

// However far the cursor travels, a dragged field's top-left corner and its last 8 pixels stay in
// the window, where the field can be grabbed again.
void TestFieldAdjust::dragKeepsTheCornerInside()
{
    QFETCH(QString, selectedBefore);
    QFETCH(int, field);
    QFETCH(QPoint, start);
    QFETCH(QPoint, travel);
    QFETCH(QPoint, shift);
    DesignFields fields;
    for (int i = 0; i < 8; ++i)
        fields.selected[i] = selectedBefore[i] == QLatin1Char('1');
    if (!start.isNull())
        fields.rects[field].moveTopLeft(start);
    const QList<QRect> before = fields.rects;
    FieldDrag drag;
    drag.moveFieldsWithMouse(fields, field, 0, {1000, 1000}, true, Window);
    QVERIFY(drag.moveFieldsWithMouse(fields, field, 1, QPoint(1000, 1000) + travel, true, Window));
    for (int i = 0; i < 8; ++i) {
        const bool moves = i == field || (fields.selected[field] && fields.selected[i]);
        QCOMPARE(fields.rects[i].topLeft() - before[i].topLeft(), moves ? shift : QPoint());
    }
}

void TestFieldAdjust::dragComesBackUnderTheCursor_data()
{
    QTest::addColumn<QString>("selectedBefore");
    QTest::addColumn<int>("field");
    QTest::addColumn<QList<QPoint>>("cursor"); // from where the drag starts, step by step
    QTest::addColumn<QList<int>>("buttons");   // at each step
    QTest::addColumn<QPoint>("shift");         // of every field that moves
    const QList<int> held{1, 1};
    QTest::newRow("all eight up 50 and back")
        << "11111111" << 0 << QList<QPoint>{{0, -50}, {0, 0}} << held << QPoint(0, 0);
    QTest::newRow("far right and back")
        << "00000000" << 5 << QList<QPoint>{{900, 0}, {0, 0}} << held << QPoint(0, 0);
    QTest::newRow("far out, part of the way back")
        << "00000000" << 5 << QList<QPoint>{{900, 900}, {400, 300}} << held << QPoint(206, 164);
    QTest::newRow("far left, back past the start")
        << "00000000" << 5 << QList<QPoint>{{-900, 0}, {-5, 0}} << held << QPoint(-5, 0);
    // A drag that ends outside leaves the fields where they are shown; the next starts from there.
    QTest::newRow("the next drag starts afresh")
        << "00000000" << 0 << QList<QPoint>{{0, -50}, {0, -50}, {0, 0}} << QList<int>{1, 0, 1}
        << QPoint(0, 40);
    // The bottom edge keeps the payee's last 8 pixels in view.
    QTest::newRow("down to the bottom")
        << "00000000" << 3 << QList<QPoint>{{0, 900}} << QList<int>{1} << QPoint(0, 190);
}

// The window's edges stop what is shown of a drag, not the drag: once the cursor comes back, the
// fields are under it where they were, and no calibration shifts unseen.
void TestFieldAdjust::dragComesBackUnderTheCursor()
{
    QFETCH(QString, selectedBefore);
    QFETCH(int, field);
    QFETCH(QList<QPoint>, cursor);
    QFETCH(QList<int>, buttons);
    QFETCH(QPoint, shift);
    DesignFields fields;
    for (int i = 0; i < 8; ++i)
        fields.selected[i] = selectedBefore[i] == QLatin1Char('1');
    const QList<QRect> before = fields.rects;
    const QPoint start(1000, 1000);
    FieldDrag drag;
    drag.moveFieldsWithMouse(fields, field, 0, start, true, Window);
    for (qsizetype i = 0; i < cursor.size(); ++i)
        drag.moveFieldsWithMouse(fields, field, buttons[i], start + cursor[i], true, Window);
    for (int i = 0; i < 8; ++i) {
        const bool moves = i == field || (fields.selected[field] && fields.selected[i]);
        QCOMPARE(fields.rects[i].topLeft() - before[i].topLeft(), moves ? shift : QPoint());
    }
}

void TestFieldAdjust::readout_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << QPoint(5, 12) << " Posição:  005 / 012";
    QTest::newRow("four digits") << QPoint(1024, 100) << " Posição:  1024 / 100";
    QTest::newRow("negative") << QPoint(-3, 0) << " Posição:  -003 / 000";
}

void TestFieldAdjust::readout()
{
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QCOMPARE(positionReadout(place, platform::Locale::fromName(QStringLiteral("pt_BR"))), text);
}

TALLYMOOR_TEST(TestFieldAdjust)
#include "test_fieldadjust.moc"
