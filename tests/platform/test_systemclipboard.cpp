#include "platform/systemclipboard.h"
#include "support/testregistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

class TestSystemClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setAndClear()
    {
        platform::SystemClipboard clip;
        clip.setText(QStringLiteral("1.234,50"));
        QCOMPARE(clip.text(), QStringLiteral("1.234,50"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.234,50"));
        clip.clear();
        QCOMPARE(clip.text(), QString());
    }

    // Text put there by someone else reaches text() through the change signal.
    void followsOtherWriters()
    {
        platform::SystemClipboard clip;
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        QTRY_COMPARE(clip.text(), QStringLiteral("42"));
        // A second object starts from what is already there.
        platform::SystemClipboard later;
        QCOMPARE(later.text(), QStringLiteral("42"));
    }
};

TALLYMOOR_TEST(TestSystemClipboard)
#include "test_systemclipboard.moc"
