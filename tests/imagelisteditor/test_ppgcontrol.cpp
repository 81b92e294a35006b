// The "Properties" page: its controls, the size buttons and the depth list with their questions,
// and Apply with its checks and the rebuild at a new size.
#include "editorrig.h"
#include "imagelisteditor/ppgcontrol.h"
#include "platform/imagelist.h"
#include "support/fakes.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using imagelisteditor::ppgControl;

namespace
{

using app::MsgResult;

// The size buttons ask this question, while Apply asks the shorter ApplyQuestion. Both are
// compared exactly, CRLFs included.
const QString SizeQuestion =
    QStringLiteral("Changing size of the image list will distort any images you have "
                   "added.\r\n\r\nAre you sure you want to do this?");
const QString ApplyQuestion = QStringLiteral(
    "Changing size of the image list will distort any images you have added.\r\n\r\nAre you sure?");
// The text has two blanks after "control." and is compared exactly.
const QString DepthWarning = QStringLiteral("Warning - decreasing the colour depth may affect images already "
                                            "stored in the control.  Are you sure you want to do this?");
const QString InvalidSize = QStringLiteral("Please enter a valid icon size.");

// A page showing a list of `images` pictures of `width` x `height` at `depth`.
struct PageRig {
    // The pictures are added with empty keys. Depth 0 is the "(Default)" entry of the depth list.
    explicit PageRig(int images, int width = 16, int height = 16, int depth = 0)
    {
        list.IconSizeX(width);
        list.IconSizeY(height);
        list.ColourDepth(depth);
        list.Create();
        QStringList keys;
        for (int i = 0; i < images; ++i)
            keys << QString();
        editortest::addPictures(list, keys);
        // The controls are selected before Initialize and SelectionChanged, as in ImagesRig.
        page.setSelectedControls({&list});
        page.PropertyPage_Initialize();
        page.PropertyPage_SelectionChanged();
    }
    QLineEdit *box(int index)
    {
        // Box 0 is the width and box 1 the height: a 24 x 32 list shows "24" and "32".
        return page.findChild<QLineEdit *>(QStringLiteral("txtIconSize_%1").arg(index));
    }
    QPushButton *sizeButton(int index)
    {
        return page.findChild<QPushButton *>(QStringLiteral("cmdSize_%1").arg(index));
    }
    QComboBox *depths() { return page.findChild<QComboBox *>(QStringLiteral("cboColourDepth")); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto &b : dialogs.shown)
            texts << b.text;
        return texts;
    }
    // Applies as the dialog does: true when the page took the apply.
    bool apply()
    {
        page.PropertyPage_ApplyChanges();
        // takeApplyRefused reads the refusal flag, so each apply() reports only its own call.
        return !page.takeApplyRefused();
    }
    // The size of the platform list itself, which shows whether the images were really rebuilt and
    // not only recorded in IconSizeX/Y.
    QSize imageSize() const { return platform::ImageList::fromHandle(list.hIml())->imageSize(); }

    tmtest::ScriptedDialogs dialogs;
    controls::rkonImageList list;
    // The page is given an en_US locale.
    ppgControl page{dialogs, platform::Locale::fromName(QStringLiteral("en_US"))};
};

} // namespace

class PpgControlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsStandAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("lblIconSize") << "lblIconSize" << QRect(4, 40, 180, 16) << "Icon &Size:";
        QTest::newRow("lblX") << "lblX" << QRect(4, 60, 13, 13) << "&X";
        QTest::newRow("txtIconSize_0") << "txtIconSize_0" << QRect(16, 56, 48, 22) << "16";
        QTest::newRow("lblY") << "lblY" << QRect(72, 60, 13, 13) << "&Y";
        QTest::newRow("txtIconSize_1") << "txtIconSize_1" << QRect(84, 56, 48, 22) << "16";
        QTest::newRow("cmdSize_0") << "cmdSize_0" << QRect(4, 84, 57, 21) << "&16 x 16";
        QTest::newRow("cmdSize_1") << "cmdSize_1" << QRect(64, 84, 57, 21) << "&24 x 24";
        QTest::newRow("cmdSize_2") << "cmdSize_2" << QRect(124, 84, 57, 21) << "&32 x 32";
        QTest::newRow("cmdSize_3") << "cmdSize_3" << QRect(184, 84, 57, 21) << "&48 x 48";
        QTest::newRow("cmdSize_4") << "cmdSize_4" << QRect(244, 84, 57, 21) << "&72 x 72";
        QTest::newRow("lblColourDepth") << "lblColourDepth" << QRect(4, 120, 180, 16) << "&Colour Depth:";
        QTest::newRow("cboColourDepth") << "cboColourDepth" << QRect(4, 136, 181, 21) << "(Default)";
    }
    void controlsStandAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        PageRig rig(0);
        // Every row also checks the page's own size and caption.
        QCOMPARE(rig.page.size(), QSize(386, 240));
        QCOMPARE(rig.page.caption(), QStringLiteral("Properties"));
        auto *control = rig.page.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        QString shown;
        // Each kind of control shows its text differently; for the combo box that is its current
        // entry.
        if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            shown = edit->text();
        else if (auto *button = qobject_cast<QPushButton *>(control))
            shown = button->text();
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            shown = combo->currentText();
        QCOMPARE(shown, text);
    }

    void focusFollowsTheTabOrder()
    {
        PageRig rig(0);
        QStringList order;
        QWidget *w = rig.box(0);
        // The walk starts at the width box and skips controls with no focus, such as the labels,
        // collecting the next 8 that can take focus.
        for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
            order << w->objectName();
        }
        QCOMPARE(order, QStringList({"txtIconSize_0", "txtIconSize_1", "cmdSize_0", "cmdSize_1", "cmdSize_2",
                                     "cmdSize_3", "cmdSize_4", "cboColourDepth"}));
    }

    void sizeButtonsAndDepthsCarryTheirValues()
    {
        PageRig rig(0);
        const QStringList tags{"16", "24", "32", "48", "72"};
        const QStringList tips{"16 x 16 Image List", "24 x 24 Image List", "32 x 32 Image list",
                               "48 x 48 Image List", "72 x 72 Image List"};
        for (int i = 0; i < 5; ++i) {
            // Each size button keeps its size as text in the "Tag" property.
            QCOMPARE(rig.sizeButton(i)->property("Tag").toString(), tags[i]);
            QCOMPARE(rig.sizeButton(i)->toolTip(), tips[i]);
        }
        const QStringList texts{"(Default)",
                                "16 colour (4 bit)",
                                "256 colour (8 bit)",
                                "65,000 colours (16 bit)",
                                "True Colour (24 bit)",
                                "Excessive (32 bit)"};
        // Each depth entry carries its bit count, with 0 for the default.
        const QList<int> values{0, 4, 8, 16, 24, 32};
        QCOMPARE(rig.depths()->count(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(rig.depths()->itemText(i), texts[i]);
            QCOMPARE(rig.depths()->itemData(i).toInt(), values[i]);
        }
    }

    void showingTheListMarksNothing()
    {
        PageRig rig(2, 24, 32, 8);
        QCOMPARE(rig.box(0)->text(), QStringLiteral("24"));
        QCOMPARE(rig.box(1)->text(), QStringLiteral("32"));
        // Depth 8 is entry 2, "256 colour (8 bit)".
        QCOMPARE(rig.depths()->currentIndex(), 2);
        QVERIFY(!rig.page.Changed());
        QVERIFY(rig.dialogs.shown.isEmpty());

        // A depth with no entry leaves the choice as it was.
        rig.list.ColourDepth(12);
        rig.page.PropertyPage_SelectionChanged();
        QCOMPARE(rig.depths()->currentIndex(), 2);

        // Of several lists, the first is shown and changed.
        controls::rkonImageList other;
        other.IconSizeX(48);
        other.Create();
        // With two lists selected, the page shows the first, `other`, which is 48 wide.
        rig.page.setSelectedControls({&other, &rig.list});
        rig.page.PropertyPage_SelectionChanged();
        QCOMPARE(rig.box(0)->text(), QStringLiteral("48"));
        rig.box(1)->setText(QStringLiteral("48"));
        QVERIFY(rig.page.Changed());
        // The apply writes the height 48 to `other` only. rig.list keeps its height of 32.
        QVERIFY(rig.apply());
        QCOMPARE(other.IconSizeY(), 48);
        QCOMPARE(rig.list.IconSizeY(), 32);
    }

    void sizeButton_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<bool>("changed");
        // With no images nothing can be distorted, so button 2 sets both boxes to 32 without a
        // question.
        QTest::newRow("no images: no question") << 0 << 16 << 16 << 2 << QList<MsgResult>{} << "32" << true;
        QTest::newRow("images, Yes") << 3 << 16 << 16 << 2 << QList<MsgResult>{MsgResult::Yes} << "32"
                                     << true;
        // Answering No leaves the boxes and the changed mark as they were.
        QTest::newRow("images, No") << 3 << 16 << 16 << 2 << QList<MsgResult>{MsgResult::No} << "16" << false;
        // Button 0 matches the width of 16, but the height of 24 differs, so the question is still
        // asked; Yes sets both boxes to 16.
        QTest::newRow("images, height differs")
            << 3 << 16 << 24 << 0 << QList<MsgResult>{MsgResult::Yes} << "16" << true;
        // A button for the size already shown asks nothing and marks nothing.
        QTest::newRow("images, same size") << 3 << 16 << 16 << 0 << QList<MsgResult>{} << "16" << false;
    }
    void sizeButton()
    {
        QFETCH(int, images);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, button);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(QString, boxes);
        QFETCH(bool, changed);
        PageRig rig(images, width, height);
        rig.dialogs.answers = answers;
        rig.sizeButton(button)->click();
        QCOMPARE(rig.dialogs.shown.size(), answers.size());
        if (!answers.isEmpty()) {
            QCOMPARE(rig.dialogs.shown[0].text, SizeQuestion);
            QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::YesNo);
            QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Question);
            QCOMPARE(rig.dialogs.shown[0].title, QStringLiteral("Tallymoor Image List"));
        }
        QCOMPARE(rig.box(0)->text(), boxes);
        // The height box takes the button's size when the change was taken; otherwise it keeps the
        // list's height, which is the same text as the width for a square list.
        QCOMPARE(rig.box(1)->text(), changed || height == width ? boxes : QString::number(height));
        QCOMPARE(rig.page.Changed(), changed);
        QCOMPARE(rig.list.IconSizeX(), width); // untouched until applied
    }

    void depthChoice_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("shownDepth");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("changed");
        // Depth 24 is entry 4, so entry 1 lowers the depth; with images the warning is shown, and
        // Yes keeps the choice.
        QTest::newRow("lower, Yes") << 2 << 24 << 1 << QList<MsgResult>{MsgResult::Yes} << 1 << true;
        // No puts the choice back to entry 4, the depth shown before.
        QTest::newRow("lower, No") << 2 << 24 << 1 << QList<MsgResult>{MsgResult::No} << 4 << false;
        // Raising the depth, from 8 to entry 5, asks nothing.
        QTest::newRow("higher") << 2 << 8 << 5 << QList<MsgResult>{} << 5 << true;
        // Lowering the depth without images asks nothing.
        QTest::newRow("lower without images") << 0 << 24 << 0 << QList<MsgResult>{} << 0 << true;
    }
    void depthChoice()
    {
        QFETCH(int, images);
        QFETCH(int, shownDepth);
        QFETCH(int, choice);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(int, position);
        QFETCH(bool, changed);
        PageRig rig(images, 16, 16, shownDepth);
        rig.dialogs.answers = answers;
        rig.depths()->setCurrentIndex(choice);
        QCOMPARE(rig.boxTexts(), answers.isEmpty() ? QStringList() : QStringList{DepthWarning});
        QCOMPARE(rig.depths()->currentIndex(), position);
        QCOMPARE(rig.page.Changed(), changed);
        // The list keeps its depth until Apply.
        QCOMPARE(rig.list.ColourDepth(), shownDepth);
    }

    void aRefusedDecreaseIsAskedAgainFromTheSameDepth()
    {
        PageRig rig(2, 16, 16, 24);
        rig.dialogs.answers = {MsgResult::No, MsgResult::Yes};
        // No puts the choice back at 24, so the second choice, entry 3, again lowers from 24 and
        // is warned about. Yes keeps it.
        rig.depths()->setCurrentIndex(2);
        rig.depths()->setCurrentIndex(3);
        QCOMPARE(rig.boxTexts(), QStringList({DepthWarning, DepthWarning}));
        QCOMPARE(rig.depths()->currentIndex(), 3);
    }

    void showingAnotherListsLowerDepthAsksNothing()
    {
        PageRig rig(2, 16, 16, 32);
        controls::rkonImageList other;
        other.Create();
        editortest::addPictures(other, {QString(), QString()});
        // Showing a list at depth 0 after one at 32 is not a choice by the user, so it asks
        // nothing and marks nothing changed.
        rig.page.setSelectedControls({&other});
        rig.page.PropertyPage_SelectionChanged();
        QVERIFY(rig.dialogs.shown.isEmpty());
        QCOMPARE(rig.depths()->currentIndex(), 0);
        QVERIFY(!rig.page.Changed());
    }

    void apply_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QSize>("size");
        const QStringList invalid{InvalidSize};
        const QList<MsgResult> none;
        // Each of the next six rows is refused with InvalidSize, and the list keeps 16 x 16.
        QTest::newRow("letters") << 2 << "abc"
                                 << "16" << none << invalid << false << QSize(16, 16);
        QTest::newRow("empty box") << 2 << "16"
                                   << "" << none << invalid << false << QSize(16, 16);
        QTest::newRow("zero") << 2 << "0"
                              << "16" << none << invalid << false << QSize(16, 16);
        QTest::newRow("negative") << 0 << "-16"
                                  << "16" << none << invalid << false << QSize(16, 16);
        QTest::newRow("above 256") << 0 << "16"
                                   << "257" << none << invalid << false << QSize(16, 16);
        QTest::newRow("huge") << 0 << "1e300"
                              << "16" << none << invalid << false << QSize(16, 16);
        // Sizes from 1 to 256 are accepted: 256 x 1 is taken without a question, since there are
        // no images.
        QTest::newRow("256 without images") << 0 << "256"
                                            << "1" << none << QStringList() << true << QSize(256, 1);
        // Halves round to the even neighbour: 32.5 gives 32 and 33.5 gives 34.
        QTest::newRow("halves to even") << 0 << "32.5"
                                        << "33.5" << none << QStringList() << true << QSize(32, 34);
        // With images, changing only the width asks ApplyQuestion, and Yes rebuilds the list at 32
        // x 16.
        QTest::newRow("width only, Yes") << 2 << "32"
                                         << "16" << QList<MsgResult>{MsgResult::Yes}
                                         << QStringList{ApplyQuestion} << true << QSize(32, 16);
        // No refuses the apply and keeps 16 x 16.
        QTest::newRow("width only, No") << 2 << "32"
                                        << "16" << QList<MsgResult>{MsgResult::No}
                                        << QStringList{ApplyQuestion} << false << QSize(16, 16);
        // An unchanged size is taken without a question.
        QTest::newRow("same size") << 2 << "16"
                                   << "16" << none << QStringList() << true << QSize(16, 16);
    }
    void apply()
    {
        QFETCH(int, images);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(bool, taken);
        QFETCH(QSize, size);
        PageRig rig(images);
        rig.dialogs.answers = answers;
        rig.box(0)->setText(width);
        rig.box(1)->setText(height);
        QCOMPARE(rig.apply(), taken);
        QCOMPARE(rig.boxTexts(), boxes);
        // The recorded size and the real image size must agree after every row, whether taken or
        // refused.
        QCOMPARE(QSize(rig.list.IconSizeX(), rig.list.IconSizeY()), size);
        QCOMPARE(rig.imageSize(), size);
        // Neither a rebuild nor a refusal changes the number of images.
        QCOMPARE(int(rig.list.ImageCount()), images);
        if (answers == QList<MsgResult>{MsgResult::No}) {
            // The boxes go back to the list's size.
            QCOMPARE(rig.box(0)->text(), QStringLiteral("16"));
            QCOMPARE(rig.box(1)->text(), QStringLiteral("16"));
        }
    }

    void aNewDepthAloneIsRecordedWithoutRebuilding()
    {
        PageRig rig(2);
        // The handle is kept to show that a new depth alone does not replace the platform list.
        const platform::ImageListHandle before = rig.list.hIml();
        rig.depths()->setCurrentIndex(4);
        QVERIFY(rig.apply());
        QVERIFY(rig.dialogs.shown.isEmpty());
        QCOMPARE(rig.list.ColourDepth(), 24);
        QCOMPARE(rig.list.hIml(), before);
        // The platform list keeps depth 0; only the control's recorded depth becomes 24.
        QCOMPARE(platform::ImageList::fromHandle(before)->colourDepth(), 0);
    }

    void bothQuestionsThenTheImagesAreScaledInOrderWithTheirKeys()
    {
        PageRig rig(0);
        editortest::addPictures(rig.list, {"one", "", "three"});
        // Entry 5 (32 bit) raises the depth, so it asks nothing. The two Yes answers go to the
        // size button's question and then to Apply's.
        rig.depths()->setCurrentIndex(5);
        rig.dialogs.answers = {MsgResult::Yes, MsgResult::Yes};
        rig.sizeButton(2)->click();
        QVERIFY(rig.apply());
        QCOMPARE(rig.boxTexts(), QStringList({SizeQuestion, ApplyQuestion}));
        QCOMPARE(rig.list.ImageCount(), 3);
        // The rebuilt list keeps the keys in their order, the empty key included.
        QCOMPARE(editortest::keysOf(rig.list), QStringList({"one", "", "three"}));
        QCOMPARE(rig.imageSize(), QSize(32, 32));
        QCOMPARE(rig.list.ColourDepth(), 32);
        // Each picture has one colour, so after scaling to 32 x 32 its centre pixel must still
        // match picture n, which shows that the order is kept.
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(rig.list.image(n).pixel(16, 16), editortest::picture(n).pixel(0, 0));
    }

    void aRebuildThatFailsKeepsTheListAndSaysSo()
    {
        PageRig rig(0);
        editortest::addPictures(rig.list, {"one", "two"});
        const platform::ImageListHandle before = rig.list.hIml();
        // The rebuild is replaced with one that always fails.
        rig.page.setRebuild([](controls::rkonImageList &, qint32, qint32, qint32) { return false; });
        rig.dialogs.answers = {MsgResult::Yes};
        // Only the width changes, so the failure message names 32 x 16. Yes answers ApplyQuestion,
        // and the second box is the failure report.
        rig.box(0)->setText(QStringLiteral("32"));
        QVERIFY(!rig.apply());
        QCOMPARE(rig.dialogs.shown.size(), 2);
        QCOMPARE(
            rig.dialogs.shown[1].text,
            QStringLiteral("The images could not be made again at 32 x 16, so the image list was left as it "
                           "was: its size, colour depth and images are unchanged."));
        QCOMPARE(rig.dialogs.shown[1].icon, app::MsgIcon::Exclamation);
        // After the failure the handle, the width and the keys are all as they were.
        QCOMPARE(rig.list.hIml(), before);
        QCOMPARE(rig.list.IconSizeX(), 16);
        QCOMPARE(editortest::keysOf(rig.list), QStringList({"one", "two"}));
    }
};

TALLYMOOR_TEST(PpgControlTest)
#include "test_ppgcontrol.moc"
