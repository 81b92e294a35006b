/*
 * Tests the promissory note's layout description and how its models are kept in the settings file.
 * noteLayout gives each field's Top and Left keys in save order. modelNames and readModel read
 * what is stored and fall back to the design layout when nothing is. saveModel writes a model's
 * name and positions into that model's section. init makes a fresh settings store on an ini file
 * in a new temporary directory, so nothing stored carries from one test into the next.
 */
#include "documents/notelayout.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace documents;

class TestNoteLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void keysInSaveOrder();
    void nothingStoredGivesTheDesignLayout();
    void saveWritesTheModelsSectionAndReadsBack();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so at teardown the store is destroyed before its directory.
    std::unique_ptr<platform::SettingsStore> m_store;
    const platform::Locale m_pt = platform::Locale::fromName(QStringLiteral("pt_BR"));
};

void TestNoteLayout::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<platform::SettingsStore>(m_dir->filePath(QStringLiteral("Tallym.ini")));
}

void TestNoteLayout::keysInSaveOrder()
{
    QStringList keys;
    // Walks the fields in order, appending the Top key only where a field has one and then the
    // Left key. The expected list is therefore the order in which the keys are saved.
    for (const FieldKeys &f : noteLayout().fields) {
        if (f.top)
            keys.append(f.top->key);
        keys.append(f.left.key);
    }
    const QStringList expected =
        QStringLiteral("txtDiaT lblDiaL lblMêsL lblAnoL txtNumeroT txtNumeroL lblValorT lblValorL "
                       "txtAosDiasT txtAosDiasL txtPagareiT txtPagareiL txtCredorT txtCredorL "
                       "txtCredor2L lblExtenso1T lblExtenso1L lblExtenso2T lblExtenso2L txtCidadeT "
                       "txtCidadeL txtEmitenteT txtEmitenteL txtEmitente2T txtEmitente2L "
                       "txtEndereçoT txtEndereçoL")
            .split(QLatin1Char(' '));
    QCOMPARE(keys, expected);
    // A model's name is stored under "Modelo". This layout has no year key.
    QCOMPARE(noteLayout().nameKey, QStringLiteral("Modelo"));
    QVERIFY(noteLayout().yearKey.isEmpty());
}

void TestNoteLayout::nothingStoredGivesTheDesignLayout()
{
    // With nothing stored, the nine names run from "Modelo 1" to "Modelo 9".
    const QStringList names = modelNames(*m_store, noteLayout());
    QCOMPARE(names.first(), QStringLiteral("Modelo 1"));
    QCOMPARE(names.last(), QStringLiteral("Modelo 9"));

    // Top and Left of every field as designed; the date row's partners and the second creditor
    // field have no Top of their own.
    const QList<std::pair<std::optional<double>, double>> design{
        {10, 492},  {std::nullopt, 554}, {std::nullopt, 698}, {38, 218},           {38, 546},
        {64, 188},  {86, 382},           {110, 162},          {std::nullopt, 546}, {150, 240},
        {178, 154}, {206, 200},          {230, 154},          {254, 178},          {278, 154}};
    // The first and the last model both give the design places when nothing is stored.
    for (int index : {0, 8}) {
        const StoredModel model = readModel(*m_store, noteLayout(), index, m_pt);
        QCOMPARE(model.places.size(), design.size());
        for (int i = 0; i < design.size(); ++i) {
            QCOMPARE(model.places[i].top, design[i].first);
            QCOMPARE(model.places[i].left, std::optional<double>(design[i].second));
        }
        // No year option is read, because the layout's year key is empty.
        QCOMPARE(model.yearOption, std::nullopt);
    }
}

void TestNoteLayout::saveWritesTheModelsSectionAndReadsBack()
{
    // One of the window's own settings is written before the save, so the test can check that the
    // save leaves it alone.
    m_store->save(QStringLiteral("Promissoria"), QStringLiteral("Numero"), QStringLiteral("00041"));
    // The name keeps its surrounding blanks: names.at(0) is compared with it as written.
    ModelToSave saved{QStringLiteral(" FORMULÁRIO A "), {}, false};
    // Fifteen positions: top 300 + i and left -i - 0.5. For example, i = 2 gives top 302 and left
    // -2.5.
    for (int i = 0; i < 15; ++i)
        saved.positions.append({double(300 + i), double(-i) - 0.5});

    saveModel(*m_store, noteLayout(), 0, saved, m_pt);
    // Models 1 and 4 are saved. Index 3 lands in the section "Promissoria3", and index 2 stays
    // unwritten.
    saveModel(*m_store, noteLayout(), 3, saved, m_pt);

    const QString section = QStringLiteral("Promissoria3");
    // txtDiaT is the first field's Top, 300 + 0.
    QCOMPARE(m_store->get(section, QStringLiteral("txtDiaT")), QStringLiteral("300"));
    // lblAnoL is the third field's Left, -2 - 0.5, written with the pt_BR decimal comma.
    QCOMPARE(m_store->get(section, QStringLiteral("lblAnoL")), QStringLiteral("-2,5"));
    // The fields without a Top write no Top key, and neither the year option nor "Banco" is
    // written for this layout.
    for (const char *unsaved : {"txtMêsT", "txtAnoT", "txtCredor2T", "chkAno", "Banco"})
        QVERIFY2(!m_store->contains(section, QString::fromUtf8(unsaved)), unsaved);
    QVERIFY(!m_store->contains(QStringLiteral("Promissoria2"), QStringLiteral("Modelo")));
    // Model 1 shares its section with the window's own settings, which the save leaves alone.
    QCOMPARE(m_store->get(QStringLiteral("Promissoria"), QStringLiteral("Numero")), QStringLiteral("00041"));

    const QStringList names = modelNames(*m_store, noteLayout());
    QCOMPARE(names.at(0), saved.name);
    QCOMPARE(names.at(3), saved.name);
    // A model that was never saved keeps its default name.
    QCOMPARE(names.at(2), QStringLiteral("Modelo 3"));
    const StoredModel back = readModel(*m_store, noteLayout(), 3, m_pt);
    // Read back, the Tops come from the fields that have one, and every Left is exactly -i - 0.5
    // after the round trip through the comma.
    for (int i = 0; i < 15; ++i) {
        if (noteLayout().fields[i].top)
            QCOMPARE(back.places[i].top, 300.0 + i);
        QCOMPARE(back.places[i].left, -i - 0.5);
    }
}

TALLYMOOR_TEST(TestNoteLayout)
#include "test_notelayout.moc"
