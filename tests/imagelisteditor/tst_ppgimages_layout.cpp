// The images page's controls as the keyboard reaches them, and as they show at 96 dpi.
#include "imagesrig.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using imagelisttest::ImagesRig;

class ImagesLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tab goes through the controls in the page's own order, the scroll bar included and the
    // key check box last.
    void focusFollowsTheTabOrder()
    {
        ImagesRig rig(3);
        rig.page->optTransparentColour[1]->setChecked(true); // Pick enabled
        rig.page->cmdNext->click();                          // Back and move back enabled
        QStringList order;
        QWidget *w = rig.page->optTransparentColour[0];
        for (int i = 0; i < 17; ++i, w = w->nextInFocusChain()) {
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
            order << w->objectName();
        }
        QCOMPARE(order, QStringList({"optTransparentColour_0", "optTransparentColour_1", "txtRGB_0",
                                     "txtRGB_1", "txtRGB_2", "cmdPickColour", "txtIndex", "cmdBack",
                                     "cmdNext", "txtKey", "hscScroll", "cmdAdd", "cmdRemove", "cmdMoveDown",
                                     "cmdMoveUp", "cmdClear", "chkSetKeys"}));
    }

    // The key check box keeps its place and width, and is tall enough that its box is not cut.
    void keyCheckBoxIsNotCut()
    {
        ImagesRig rig;
        QCheckBox *box = rig.page->chkSetKeys;
        QCOMPARE(box->pos(), QPoint(216, 40));
        QCOMPARE(box->width(), 149);
        QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(QString::number(box->height())));
        QVERIFY(box->geometry().bottom() < rig.page->fraCurrent->height());
    }
};

TALLYMOOR_TEST(ImagesLayoutTest)
#include "tst_ppgimages_layout.moc"
