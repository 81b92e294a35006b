/*
 * Tests how the cheque layout models are read from and saved to a SettingsStore through
 * chequeLayout. modelNames lists the models' names, and readModel turns a model's stored values
 * into places with optional Top and Left and an optional year option, falling back to design
 * values. saveModel writes one model's own section, and positionText formats a coordinate for a
 * locale. init gives every test an empty settings file in a new temporary directory.
 */
#include "documents/layoutmodels.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace documents;

class TestLayoutModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingStoredGivesTheDesignLayout();
    void saveWritesTheModelsOwnSectionAndReadsBack();
    void storedPositions_data();
    void storedPositions();
    void positionText_data();
    void positionText();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::SettingsStore> m_store;
    const platform::Locale m_pt = platform::Locale::fromName(QStringLiteral("pt_BR"));
};

void TestLayoutModels::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<platform::SettingsStore>(m_dir->filePath(QStringLiteral("Tallym.ini")));
}

void TestLayoutModels::nothingStoredGivesTheDesignLayout()
{
    // With an empty store there are ModelCount names, from the first design name to the ninth.
    const QStringList names = modelNames(*m_store, chequeLayout());
    QCOMPARE(names.size(), ModelCount);
    QCOMPARE(names.first(), QStringLiteral("Modelo 1"));
    QCOMPARE(names.last(), QStringLiteral("Modelo 9"));

    const StoredModel model = readModel(*m_store, chequeLayout(), 4, m_pt);
    // Top and Left design values for the first five places of model 4.
    const QList<std::pair<double, double>> design{{10, 454}, {38, 68}, {62, 8}, {86, 18}, {112, 262}};
    for (int i = 0; i < design.size(); ++i) {
        QCOMPARE(model.places[i].top, design[i].first);
        QCOMPARE(model.places[i].left, design[i].second);
    }
    // The date row has no Top of its own.
    QCOMPARE(model.places[5].top, std::nullopt);
    // Places 6 and 7 carry only a Left.
    QCOMPARE(model.places[6].left, 480.0);
    QCOMPARE(model.places[7].left, 580.0);
    // The design year option is 0.
    QCOMPARE(model.yearOption, 0);
}

void TestLayoutModels::saveWritesTheModelsOwnSectionAndReadsBack()
{
    // A value in another section must survive the save of model 2.
    m_store->save(QStringLiteral("Cheque"), QStringLiteral("Cidade"), QStringLiteral("PORTO"));
    // The name keeps its outer spaces and non-ASCII letter, positions start empty, and the year
    // option is on.
    ModelToSave saved{QStringLiteral(" BANCO ÊXITO "), {}, true};
    // Eight places: Top 100 + i and Left −5 − i, so place 6 has Left −11.
    for (int i = 0; i < 8; ++i)
        saved.positions.append({double(100 + i), double(-5 - i)});
    saveModel(*m_store, chequeLayout(), 2, saved, m_pt);

    // lblMêsL holds the Left of place 6, −5 − 6 = −11.
    QCOMPARE(m_store->get(QStringLiteral("Cheque2"), QStringLiteral("lblMêsL")), QStringLiteral("-11"));
    // A true year option is stored as "1".
    QCOMPARE(m_store->get(QStringLiteral("Cheque2"), QStringLiteral("chkAno")), QStringLiteral("1"));
    // The date row has no Top, so none is written even though a Top was given.
    QVERIFY(!m_store->contains(QStringLiteral("Cheque2"), QStringLiteral("lblDiaT")));
    // Saving model 2 touches only its own section, Cheque2.
    QVERIFY(!m_store->contains(QStringLiteral("Cheque"), QStringLiteral("Banco")));
    QCOMPARE(m_store->get(QStringLiteral("Cheque"), QStringLiteral("Cidade")), QStringLiteral("PORTO"));

    // The name reads back unchanged, outer spaces included.
    QCOMPARE(modelNames(*m_store, chequeLayout()).at(2), saved.name);
    const StoredModel back = readModel(*m_store, chequeLayout(), 2, m_pt);
    for (int i = 0; i < 8; ++i) {
        // Only the first five places carry a Top, so the rest are not compared.
        if (i < 5)
            QCOMPARE(back.places[i].top, 100.0 + i);
        QCOMPARE(back.places[i].left, -5.0 - i);
    }
    QCOMPARE(back.yearOption, 1);
}

void TestLayoutModels::storedPositions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::optional<double>>("read");
    // Stored text is read in the pt_BR locale; only finite values from −32768 to 32767 are
    // accepted, and anything else reads as empty.
    QTest::newRow("whole") << "454" << std::optional<double>(454);
    QTest::newRow("fraction in the locale") << "12,5" << std::optional<double>(12.5);
    QTest::newRow("negative") << "-32768" << std::optional<double>(-32768);
    QTest::newRow("upper bound") << "32767" << std::optional<double>(32767);
    QTest::newRow("beyond 16 bits") << "32768" << std::optional<double>();
    QTest::newRow("far beyond") << "1000000000000000000000" << std::optional<double>();
    QTest::newRow("not a number") << "abc" << std::optional<double>();
    QTest::newRow("empty") << "" << std::optional<double>();
    QTest::newRow("infinity") << "inf" << std::optional<double>();
    QTest::newRow("nan") << "nan" << std::optional<double>();
}

void TestLayoutModels::storedPositions()
{
    QFETCH(QString, stored);
    QFETCH(std::optional<double>, read);
    // The same text goes to place 4's Left and to the year option, so both accept or reject it
    // together.
    m_store->save(QStringLiteral("Cheque8"), QStringLiteral("txtCidadeL"), stored);
    m_store->save(QStringLiteral("Cheque8"), QStringLiteral("chkAno"), stored);
    const StoredModel model = readModel(*m_store, chequeLayout(), 8, m_pt);
    QCOMPARE(model.places[4].left, read);
    // The other coordinates keep their defaults.
    QCOMPARE(model.places[4].top, 112.0);
    // The year option is present exactly when the stored text reads as a position.
    QCOMPARE(model.yearOption.has_value(), read.has_value());
}

void TestLayoutModels::positionText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // Whole values print without decimals, and fractions use the locale's separator.
    QTest::newRow("whole") << 454.0 << "pt_BR"
                           << "454";
    QTest::newRow("negative") << -3.0 << "pt_BR"
                              << "-3";
    QTest::newRow("fraction pt") << 12.5 << "pt_BR"
                                 << "12,5";
    QTest::newRow("fraction en") << 12.5 << "en_US"
                                 << "12.5";
    QTest::newRow("single precision") << 0.1 << "en_US"
                                      << "0.1";
    QTest::newRow("twips") << 4995.0 << "en_US"
                           << "4995";
}

void TestLayoutModels::positionText()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(documents::positionText(value, platform::Locale::fromName(locale)), text);
}

TALLYMOOR_TEST(TestLayoutModels)
#include "test_layoutmodels.moc"
