// A window's own event filters: they see the window's widgets, those added later included, in the
// order last added first, and nothing of another window; removed, they see nothing more.
#include "app/windowfilter.h"
#include "support/testregistry.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

class KeyLog final : public QObject
{
public:
    KeyLog(QStringList &log, const QString &name) : m_log(log), m_name(name) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_log << m_name + u':' + watched->objectName();
        return false;
    }

private:
    QStringList &m_log;
    QString m_name;
};

QLineEdit *field(QWidget &parent, const QString &name)
{
    auto *f = new QLineEdit(&parent);
    f->setObjectName(name);
    parent.layout()->addWidget(f);
    return f;
}

} // namespace

class TestWindowFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seesOnlyTheWindowsOwnWidgets();
};

void TestWindowFilter::seesOnlyTheWindowsOwnWidgets()
{
    QStringList log;
    KeyLog first(log, QStringLiteral("first")), second(log, QStringLiteral("second"));
    QWidget window, other;
    new QVBoxLayout(&window);
    new QVBoxLayout(&other);
    QLineEdit *early = field(window, QStringLiteral("early"));
    QLineEdit *elsewhere = field(other, QStringLiteral("elsewhere"));
    app::installWindowFilter(window, first);
    app::installWindowFilter(window, second);
    window.show();
    other.show();
    QLineEdit *late = field(window, QStringLiteral("late"));
    late->show();
    // A window of its own inside the window is not watched.
    auto *popup = new QWidget(&window, Qt::Window);
    popup->setObjectName(QStringLiteral("popup"));
    popup->show();

    for (QWidget *w : QList<QWidget *>{early, late, elsewhere, popup})
        QTest::keyClick(w, Qt::Key_A);
    QCOMPARE(log, (QStringList{u"second:early"_s, u"first:early"_s, u"second:late"_s, u"first:late"_s}));

    log.clear();
    app::removeWindowFilter(window, second);
    QTest::keyClick(late, Qt::Key_A);
    app::removeWindowFilter(window, first);
    QTest::keyClick(early, Qt::Key_A);
    QCOMPARE(log, QStringList{u"first:late"_s});
}

TALLYMOOR_TEST(TestWindowFilter)
#include "test_windowfilter.moc"
