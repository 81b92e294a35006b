/*
 * Checks that pasting into the cheque's payee field, by Ctrl+V or by the context menu, takes the
 * program's own clipboard rather than the system one. The pasted text arrives as one line without
 * its line break, and the payee list moves to the matching name. A payee file with three names is
 * written into the rig's Windows folder before the cheque opens.
 */
#include "chequerig.h"
#include "documents/payees.h"
#include "platform/fieldpastes.h"
#include "support/pasteroutes.h"
#include "support/testregistry.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using documents::frmCheque;

// The cheque's payee takes a paste from the program's clipboard, as one line, and finds the payee.
class TestPayeeFieldPastes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pasteFindsThePayee_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Ctrl+V") << false;
        QTest::newRow("menu") << true;
    }
    void pasteFindsThePayee()
    {
        QFETCH(bool, menu);
        tmtest::ChequeRig r;
        QDir().mkpath(r.rig.globals.WindowsFolder);
        QFile file(documents::payeeFilePath(r.rig.globals.WindowsFolder));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three payees, each on a line ending in CR LF.
        file.write("ZECA\r\nANA\r\nANTONIO\r\n");
        file.close();
        // The program's clipboard holds "ANT" with a line break, while the system clipboard holds
        // "ZE". The field must end up with "ANT" alone.
        r.rig.clipboard.copied(u"ANT\r\n"_s);
        QApplication::clipboard()->setText(u"ZE"_s);
        const platform::FieldPastes pastes(r.rig.clipboard);
        r.open();
        QLineEdit *payee = r.field(frmCheque::Favorecido);
        payee->setFocus();
        if (menu) {
            QVERIFY(tmtest::pasteByMenu(*payee));
        } else {
            QTest::keySequence(payee, QKeySequence(Qt::CTRL | Qt::Key_V));
        }
        QCOMPARE(payee->text(), u"ANT"_s);
        // Row 1 is the list entry that the pasted "ANT" finds.
        QCOMPARE(r.child<QListWidget>("lstFavorecido")->currentRow(), 1);
        // Cleared so the "ZE" put on the system clipboard does not reach later tests.
        QApplication::clipboard()->clear();
    }
};

TALLYMOOR_TEST(TestPayeeFieldPastes)
#include "test_payeefieldpastes.moc"
