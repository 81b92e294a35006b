// The date window's large layout draws each text in its designed weight: bold in the window's own
// font, regular where the design names a regular font (today's line, the leap-day caption, the buttons).
#include "controls/button/xpbutton.h"
#include "platform/fonts.h"
#include "support/ink.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/dates/frmdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestDateFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function: the tool windows are deleted first, then the rig they were
    // opened against.
    void cleanup()
    {
        tmtest::deleteToolWindows();
        rig.reset();
    }
    void largeLayoutTextsKeepTheirWeight_data();
    void largeLayoutTextsKeepTheirWeight();
    void largeButtonsAreRegular();

private:
    std::unique_ptr<tmtest::ToolRig> rig;
};

// Each row names a control by its object name and the weight it must show; only today's line and
// the leap-day caption are regular.
void TestDateFont::largeLayoutTextsKeepTheirWeight_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("bold");
    QTest::newRow("initial date box") << u"txtData(0)"_s << true;
    QTest::newRow("initial date caption") << u"lblDat(0)"_s << true;
    QTest::newRow("final date caption") << u"lblDat(1)"_s << true;
    QTest::newRow("weekday") << u"lblData(1)"_s << true;
    QTest::newRow("years box") << u"txtAnos"_s << true;
    QTest::newRow("leap-day count") << u"lblBissextos"_s << true;
    QTest::newRow("today") << u"lblHoje"_s << false;
    QTest::newRow("leap-day caption") << u"lblBis"_s << false;
}

// Drawn, not only asked for: the same control drawn in the other weight shows how far apart the
// two are at this size.
void TestDateFont::largeLayoutTextsKeepTheirWeight()
{
    QFETCH(QString, control);
    QFETCH(bool, bold);
    rig = std::make_unique<tmtest::ToolRig>(u"pt_BR"_s, app::English);
    // Letrona set to True selects the large layout, where texts are 16.5 points against 8.25 in
    // the design layout.
    rig->settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
    QPointer<tools::frmData> w = tmtest::openTool<tools::frmData>(*rig);
    auto *field = tmtest::control<QWidget>(w, control);
    // A control with no text draws no ink in either weight, so a date box gets a date and an empty
    // label gets digits.
    if (auto *box = qobject_cast<QLineEdit *>(field))
        box->setText(u"01/01/2004"_s);
    if (auto *label = qobject_cast<QLabel *>(field); label && label->text().isEmpty())
        label->setText(u"123"_s);
    QCOMPARE(field->font().pointSizeF(), 16.5);
    QCOMPARE(field->font().bold(), bold);
    const qint64 shown = tmtest::inkOf(*field);
    // Redrawn at the same size in the opposite weight, to measure against.
    field->setFont(platform::tahoma(16.5, !bold));
    const qint64 other = tmtest::inkOf(*field);
    // Bold must cover more than a fifth more ink than regular, in integer arithmetic: with 1000
    // regular pixels, bold needs at least 1201.
    const qint64 boldInk = bold ? shown : other;
    const qint64 regularInk = bold ? other : shown;
    QVERIFY2(boldInk > regularInk * 6 / 5,
             qPrintable(u"shown %1, in the other weight %2"_s.arg(shown).arg(other)));
}

void TestDateFont::largeButtonsAreRegular()
{
    rig = std::make_unique<tmtest::ToolRig>(u"pt_BR"_s, app::English);
    rig->settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
    QPointer<tools::frmData> w = tmtest::openTool<tools::frmData>(*rig);
    // The five calculate buttons cmdCalcula(0) to (4) are checked through the button's own font
    // settings: 16 points, not bold.
    for (int i = 0; i < 5; ++i) {
        auto *button = tmtest::control<controls::XPButton>(w, u"cmdCalcula(%1)"_s.arg(i));
        QCOMPARE(button->fontSize(), qint16(16));
        QVERIFY(!button->fontBold());
    }
}

TALLYMOOR_TEST(TestDateFont)
#include "test_datefont.moc"
