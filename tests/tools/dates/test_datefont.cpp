// The date window's large layout draws its dates in a bold that shows as bold.
#include "platform/fonts.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/dates/frmdata.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace
{

// How dark the field's picture is, all pixels summed.
qint64 inkOf(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

} // namespace

class TestDateFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        tmtest::deleteToolWindows();
        rig.reset();
    }
    void largeDatesAreBold();

private:
    std::unique_ptr<tmtest::ToolRig> rig;
};

void TestDateFont::largeDatesAreBold()
{
    rig = std::make_unique<tmtest::ToolRig>(QStringLiteral("pt_BR"), app::English);
    rig->settings.save(QStringLiteral("Configura"), QStringLiteral("Letrona"), QStringLiteral("True"));
    QPointer<tools::frmData> w = tmtest::openTool<tools::frmData>(*rig);
    auto *date = tmtest::control<QLineEdit>(w, QStringLiteral("txtData(0)"));
    QCOMPARE(date->font().pointSizeF(), 16.5);
    date->setText(QStringLiteral("01/01/2004"));
    const qint64 shown = inkOf(*date);
    date->setFont(platform::tahoma(16.5, false));
    const qint64 regular = inkOf(*date);
    QVERIFY2(shown > regular * 6 / 5,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(shown).arg(regular)));
    tmtest::deleteToolWindows();
}

TALLYMOOR_TEST(TestDateFont)
#include "test_datefont.moc"
