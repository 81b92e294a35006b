// The images page's editing commands: keys and when a key being edited is committed, moving images
// back and forward, removing one and clearing the list.
#include "controls/imagelist/iconfixture.h"
#include "imagelisteditor/propertypage.h"
#include "imagesrig.h"
#include "support/testregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

using imagelisttest::ImagesRig;
using imagelisttest::keysOf;
using imagelisttest::seedsOf;

using Command = std::function<void(ImagesRig &)>;
Q_DECLARE_METATYPE(Command)

class ImagesEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A typed key is committed by the commands that move on, to the image it was typed for.
    void keyEditIsCommittedFirst_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("next") << Command([](ImagesRig &r) { r.page->cmdNext->click(); });
        QTest::newRow("back") << Command([](ImagesRig &r) { r.page->cmdBack->click(); });
        QTest::newRow("move forward") << Command([](ImagesRig &r) { r.page->cmdMoveUp->click(); });
        QTest::newRow("move back") << Command([](ImagesRig &r) { r.page->cmdMoveDown->click(); });
        QTest::newRow("click") << Command([](ImagesRig &r) { r.click(QPoint(10, 215)); });
        QTest::newRow("scroll bar") << Command([](ImagesRig &r) { r.page->hscScroll->setValue(18); });
        QTest::newRow("colour box") << Command([](ImagesRig &r) { r.page->txtRGB[1]->setText("7"); });
        QTest::newRow("apply") << Command([](ImagesRig &r) { r.page->PropertyPage_ApplyChanges(); });
    }
    void keyEditIsCommittedFirst()
    {
        QFETCH(Command, command);
        ImagesRig rig(21, {"A", "B", "C"});
        rig.page->cmdNext->click();
        QTest::keyClicks(rig.page->txtKey, "X");
        QVERIFY(rig.page->Changed());
        command(rig);
        const qsizetype at = keysOf(rig.list).indexOf("BX");
        QVERIFY(at >= 0);
        QCOMPARE(seedsOf(rig.list).at(at), 2);
        QCOMPARE(rig.page->txtKey->text(), keysOf(rig.list).at(rig.page->selectedPosition()));
        QCOMPARE(rig.dialogs.shown.size(), 0);
    }

    // Remove and Clear drop a typed key; so does Add, whose strip drawing rewrites the box.
    void keyEditIsDroppedByOtherCommands_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("remove") << Command([](ImagesRig &r) { r.page->cmdRemove->click(); });
        QTest::newRow("clear") << Command([](ImagesRig &r) {
            r.dialogs.answers << app::MsgResult::Yes;
            r.page->cmdClear->click();
        });
        QTest::newRow("add") << Command(
            [](ImagesRig &r) { r.add({r.file("ARROW.ICO", imagelisttest::iconFile(3))}); });
    }
    void keyEditIsDroppedByOtherCommands()
    {
        QFETCH(Command, command);
        ImagesRig rig(3, {"A", "B", "C"});
        rig.page->cmdNext->click();
        QTest::keyClicks(rig.page->txtKey, "X");
        command(rig);
        rig.page->PropertyPage_ApplyChanges();
        rig.page->cmdNext->click();
        QVERIFY(!keysOf(rig.list).contains("BX"));
    }

    // A key another image has, or one the stored forms cannot hold: the control's description (and
    // what a key may hold), information icon; the selection still moves and the edited image keeps
    // its key.
    void refusedKeyIsReported_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("another image's")
            << "C"
            << "This key is already associated with an element of this collection";
        const QString unstorable =
            QStringLiteral("Invalid property value\r\n\r\nA key can hold only characters of the Western "
                           "European (Windows-1252) character set, other than \u00FF.");
        QTest::newRow("outside the character set") << QStringLiteral("\u65E5\u672C") << unstorable;
        QTest::newRow("the stored forms' separator") << QStringLiteral("a\u00FFb") << unstorable;
    }
    void refusedKeyIsReported()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        ImagesRig rig(3, {"A", "B", "C"});
        rig.dialogs.answers << app::MsgResult::Ok;
        rig.page->txtKey->setText(key);
        rig.page->cmdNext->click();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text, text);
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Information);
        QCOMPARE(rig.dialogs.shown[0].title, imagelisteditor::editorName());
        QCOMPARE(rig.page->selectedPosition(), 1);
        QCOMPARE(keysOf(rig.list), QStringList({"A", "B", "C"}));
        // Once reported, the edit is over.
        rig.page->cmdBack->click();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.page->txtKey->text(), QStringLiteral("A"));
    }

    // The page's own writes of the key box do not count as edits.
    void showingKeysMarksNothing()
    {
        ImagesRig rig(3, {"A", "B", "C"});
        rig.page->cmdNext->click();
        rig.page->cmdNext->click();
        rig.click(QPoint(10, 215));
        QVERIFY(!rig.page->Changed());
        QCOMPARE(keysOf(rig.list), QStringList({"A", "B", "C"}));
    }

    // The selected image and its neighbour trade places, keys included; the selection follows.
    void movesTradePlaces()
    {
        ImagesRig rig(3, {"A", "B", "C"});
        rig.page->cmdMoveUp->click();
        QCOMPARE(seedsOf(rig.list), QList<int>({2, 1, 3}));
        QCOMPARE(keysOf(rig.list), QStringList({"B", "A", "C"}));
        QCOMPARE(rig.page->selectedPosition(), 1);
        QVERIFY(rig.page->Changed());
        rig.page->cmdMoveUp->click();
        QCOMPARE(seedsOf(rig.list), QList<int>({2, 3, 1}));
        QCOMPARE(rig.buttonStates(), QStringLiteral("Back MoveDown Remove Add Clear"));
        rig.page->cmdMoveDown->click();
        rig.page->cmdMoveDown->click();
        QCOMPARE(seedsOf(rig.list), QList<int>({1, 2, 3}));
        QCOMPARE(keysOf(rig.list), QStringList({"A", "B", "C"}));
        QCOMPARE(rig.buttonStates(), QStringLiteral("Next MoveUp Remove Add Clear"));
        // Neither end is passed, whatever calls the handlers.
        rig.page->cmdMoveDown_Click();
        QCOMPARE(seedsOf(rig.list), QList<int>({1, 2, 3}));
    }

    void moveForwardScrollsIntoView()
    {
        ImagesRig rig(21);
        rig.click(QPoint(347, 230));
        rig.page->cmdMoveUp->click();
        QCOMPARE(rig.page->selectedPosition(), 20);
        QCOMPARE(rig.page->hscScroll->value(), 18);
        QCOMPARE(seedsOf(rig.list).mid(19), QList<int>({21, 20}));
    }

    // The image after the removed one is selected, the last when the last went; no question and
    // no changed mark.
    void removeKeepsThePosition()
    {
        ImagesRig rig(3, {"A", "B", "C"});
        rig.page->cmdNext->click();
        rig.page->cmdRemove->click();
        QCOMPARE(keysOf(rig.list), QStringList({"A", "C"}));
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("2 of 2"));
        QCOMPARE(rig.page->txtKey->text(), QStringLiteral("C"));
        rig.page->cmdRemove->click();
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("1 of 1"));
        rig.page->cmdRemove->click();
        QCOMPARE(rig.list.ImageCount(), 0);
        QCOMPARE(rig.buttonStates(), QStringLiteral("Add Clear"));
        QVERIFY(!rig.page->txtKey->isEnabled());
        QVERIFY(!rig.page->Changed());
        QCOMPARE(rig.dialogs.shown.size(), 0);
    }

    // Removing brings the bar back to 0 while the strip draws; the key being edited is not committed
    // by the bar's own change handler, and the strip ends as the outer drawing leaves it.
    void removeThatResetsTheBarCommitsNothing()
    {
        ImagesRig rig(21, {"A"});
        rig.page->hscScroll->setValue(18);
        rig.click(QPoint(370, 230));
        QCOMPARE(rig.page->selectedPosition(), 20);
        QTest::keyClicks(rig.page->txtKey, "X");
        rig.page->cmdRemove->click();
        QCOMPARE(rig.page->hscScroll->value(), 0);
        QVERIFY(!rig.page->hscScroll->isEnabled());
        QCOMPARE(rig.page->selectedPosition(), 19);
        QCOMPARE(keysOf(rig.list).count("X"), 0);
        QCOMPARE(rig.shown().pixel(6 + 5, 209 + 5), imagelisttest::testPicture(16, 16, 1).pixel(5, 5));
        QCOMPARE(rig.page->txtIndex->text(), QStringLiteral("20 of 20"));
    }

    void clearAsksFirst()
    {
        ImagesRig rig(3);
        rig.dialogs.answers << app::MsgResult::No << app::MsgResult::Yes;
        rig.page->cmdClear->click();
        QCOMPARE(rig.list.ImageCount(), 3);
        QVERIFY(!rig.page->Changed());
        rig.page->cmdClear->click();
        QCOMPARE(rig.list.ImageCount(), 0);
        QVERIFY(rig.page->Changed());
        QCOMPARE(rig.dialogs.shown.size(), 2);
        QCOMPARE(rig.dialogs.shown[0].text, QStringLiteral("Are you sure you want to remove all icons?"));
        QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::YesNo);
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Question);
        QCOMPARE(rig.buttonStates(), QStringLiteral("Add Clear"));
        QCOMPARE(rig.page->selectedPosition(), -1);
    }
};

TALLYMOOR_TEST(ImagesEditTest)
#include "tst_ppgimages_edit.moc"
