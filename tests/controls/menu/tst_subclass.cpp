// The event subscription service: order of clients and of the object's own handling, errors.
#include "controls/menu/subclass.h"
#include "support/testregistry.h"

#include <QTest>
#include <QThread>
#include <memory>

using namespace controls;

namespace
{

// Log of what handled each event, in order; clients and Target append to it, and init empties it
// before every test row.
QStringList journal;

class Target : public QObject
{
public:
    // Logs "own" only for QEvent::User, then passes every event to QObject::event, whose result it
    // returns.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            journal << QStringLiteral("own");
        return QObject::event(e);
    }
};

class Client : public ISubclass
{
public:
    Client(QString name, int response) : name(std::move(name)), response(response) {}
    int MsgResponse() override { return response; }
    bool WindowProc(QObject *, QEvent *) override
    {
        journal << name;
        return true;
    }
    QString name;
    int response;
};

// sendEvent delivers at once, so the journal is complete when send returns.
void send(QObject *target)
{
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(target, &e);
}

} // namespace

class SubclassTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { journal.clear(); }

    // B subscribes after A yet logs first in every row; only A's response places "own": 0 drops
    // it, 1 puts it after both clients, 2 between B and A.
    void order_data()
    {
        QTest::addColumn<int>("firstResponse");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("0 never") << 0 << QStringList{"B", "A"};
        QTest::newRow("1 after all") << 1 << QStringList{"B", "A", "own"};
        QTest::newRow("2 before the first subscriber") << 2 << QStringList{"B", "own", "A"};
    }
    void order()
    {
        QFETCH(int, firstResponse);
        QFETCH(QStringList, expected);
        MSubclass service;
        Target target;
        Client a(QStringLiteral("A"), firstResponse);
        Client b(QStringLiteral("B"), 0); // later subscribers' answers do not count
        // A null result means the subscription took; a refusal comes back as an object with a
        // code.
        QVERIFY(!service.SubscribeMessage(&a, &target, QEvent::User));
        QVERIFY(!service.SubscribeMessage(&b, &target, QEvent::User));
        send(&target);
        QCOMPARE(journal, expected);
        service.UnsubscribeMessage(&a, &target, QEvent::User);
        service.UnsubscribeMessage(&b, &target, QEvent::User);
    }

    void errorsAndRestore()
    {
        MSubclass service;
        Client a(QStringLiteral("A"), 1);
        QCOMPARE(service.SubscribeMessage(&a, nullptr, QEvent::User)->code, 13083);

        auto target = std::make_unique<Target>();
        QVERIFY(!service.SubscribeMessage(&a, target.get(), QEvent::User));
        // The same client, object and event type a second time is refused with 13082, and the
        // client stays counted once.
        const auto twice = service.SubscribeMessage(&a, target.get(), QEvent::User);
        QVERIFY(twice);
        QCOMPARE(twice->code, 13082);
        QCOMPARE(twice->number, 0x8004331Au);
        QCOMPARE(twice->description, QStringLiteral("Message already handled by another class"));
        QVERIFY(twice->source.endsWith(QLatin1String(".WindowProc")));
        QCOMPARE(service.clientCount(target.get(), QEvent::User), 1);

        QThread other;
        QObject foreign;
        foreign.moveToThread(&other);
        // An object living in another thread is refused with 13084 and never subclassed; the
        // thread need not be running.
        QCOMPARE(service.SubscribeMessage(&a, &foreign, QEvent::User)->code, 13084);
        QVERIFY(!service.isSubclassed(&foreign));

        // The last unsubscription restores the object: its events reach it unfiltered.
        QVERIFY(!service.SubscribeMessage(&a, target.get(), QEvent::MouseButtonPress));
        service.UnsubscribeMessage(&a, target.get(), QEvent::User);
        // The object stays subclassed while any event type still has a subscriber.
        QVERIFY(service.isSubclassed(target.get()));
        service.UnsubscribeMessage(&a, target.get(), QEvent::MouseButtonPress);
        QVERIFY(!service.isSubclassed(target.get()));
        send(target.get());
        QCOMPARE(journal, QStringList{"own"});
        QCOMPARE(service.CallOriginalWindowProc(target.get(), nullptr), false); // not filtered

        // An object destroyed while subscribed drops its entries.
        QVERIFY(!service.SubscribeMessage(&a, target.get(), QEvent::User));
        // Kept only to ask the service about this address after the object is deleted.
        const QObject *gone = target.get();
        target.reset();
        QVERIFY(!service.isSubclassed(gone));
    }

    void clientGoingAwayIsForgotten()
    {
        Target target;
        {
            Client a(QStringLiteral("A"), 0);
            // The client is destroyed at the end of this block while still subscribed, with no
            // unsubscription.
            QVERIFY(!MSubclass::instance().SubscribeMessage(&a, &target, QEvent::User));
        }
        QVERIFY(!MSubclass::instance().isSubclassed(&target));
        send(&target);
        QCOMPARE(journal, QStringList{"own"});
    }
};

TALLYMOOR_TEST(SubclassTest)
#include "tst_subclass.moc"
