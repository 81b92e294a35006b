// The help menu's texts: box title, tips and about texts, web site, mail link and failures.
#include "app/about.h"
#include "app/messages.h"
#include "mainwindow/aboutboxes.h"
#include "support/testregistry.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace mainwindow;

// Checks the texts that the mainwindow functions build for the help menu: the version title, the
// support mail link, the web site address and the tips, about and failure messages in each
// language. Each text is compared exactly or by its start and end, so a change to the wording of a
// catalogue breaks these tests. The tests share no state.
class TestAboutBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionTitle()
    {
        // With no argument the build number is 238; an argument replaces only that last part, so 7
        // gives 9.0.7.
        QCOMPARE(mainwindow::versionTitle(), u" Tallymoor  -  9.0.238"_s);
        QCOMPARE(mainwindow::versionTitle(7), u" Tallymoor  -  9.0.7"_s);
    }

    void mailLink()
    {
        const QString link = mainwindow::mailLink();
        // The subject is percent-encoded in the link itself, so the space before the version shows
        // as %20; parsing the link below decodes it back to a space.
        QCOMPARE(link,
                 u"mailto:"_s + QLatin1String(app::kSupportMailAddress) + u"?subject=Tallymoor%209.0.238"_s);
        const QUrl url(link);
        QCOMPARE(url.scheme(), u"mailto"_s);
        QCOMPARE(url.path(), QLatin1String(app::kSupportMailAddress));
        QCOMPARE(QUrlQuery(url).queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"Tallymoor 9.0.238"_s);
    }

    void webSite()
    {
        const QUrl url(webSiteAddress());
        QVERIFY(url.isValid());
        // Only the start of the scheme is checked, so both http and https addresses pass.
        QVERIFY(url.scheme().startsWith(u"http"));
    }

    void texts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tipsStart");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("mailStart");
        // The first column is the language number handed to app::MessageCatalogue: in these rows 1
        // is Portuguese, 2 English and 3 Spanish.
        QTest::newRow("pt") << 1 << u"DICAS DE OPERAÇÃO:\r\n\r\n- Dê clique duplo"_s
                            << u"GOSTARIA DE VISITAR O SITE DO PROGRAMA NA INTERNET ?"_s
                            << u"Problemas ao tentar acessar seu navegador para abrir o site na internet"_s
                            << u"Problemas ao tentar abrir seu programa de e-mail e enviar mensagem para:"_s;
        QTest::newRow("en") << 2 << u"HANDLING TIPS:\r\n\r\n- Double-click"_s
                            << u"WOULD YOU LIKE TO VISIT OUR WEBSITE ?"_s
                            << u"Error while attempting to open your browser"_s
                            << u"Error while attempting to open e-mail program to send a message to:"_s;
        QTest::newRow("es")
            << 3 << u"OPERACIONES:\r\n\r\n- Pulse dos veces"_s << u"¿DESEA VISITAR NUESTRA PÁGINA WEB?"_s
            << u"Problemas al intentar su navegador abrir página en Internet"_s
            << u"Problemas al intentar abrir su programa de correo electrónico y enviar un mensaje a:"_s;
    }
    void texts()
    {
        QFETCH(int, language);
        QFETCH(QString, question);
        QFETCH(QString, mailStart);
        const app::MessageCatalogue catalogue(language);
        QFETCH(QString, tipsStart);
        // Only the start of the tips is compared; on a failure the message shows the first 40
        // characters actually produced.
        QVERIFY2(tipsText(catalogue).startsWith(tipsStart), qPrintable(tipsText(catalogue).left(40)));
        // Both boxes end with the offer to visit the site.
        QVERIFY(tipsText(catalogue).endsWith(u"\r\n\r\n"_s + question));
        QVERIFY(aboutText(catalogue).endsWith(u"\r\n\r\n"_s + question));
        // QTEST reads the expected browser text straight from the data column, so it needs no
        // QFETCH.
        QTEST(browserFailureText(catalogue), "browser");
        // The address stands on its own line after an empty line.
        QCOMPARE(mailFailureText(catalogue),
                 mailStart + u"\r\n\r\n"_s + QLatin1String(app::kSupportMailAddress));
    }
};

TALLYMOOR_TEST(TestAboutBoxes)
#include "test_aboutboxes.moc"
