// Long random key sequences with the engine's invariants checked after every key.
#include "calculator/tapeformat.h"
#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>
#include <random>

using namespace Qt::StringLiterals;
using calctest::Rig;

// Each row runs 3000 weighted random actions on a fresh Rig and checks the tape, the displays, the
// clipboard and the dialogs after every action, so the first broken invariant is reported with the
// step that caused it.
class TestEngineSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomKeys_data();
    void randomKeys();
};

namespace
{

// One weighted choice in the random walk: keys are sent to Rig::keys when mode is 0, otherwise the
// mode selects a menu handler or option flip.
struct Action {
    int weight;
    QString keys; // empty: a mode switch
    int mode;     // 1 time mode, 2 Enter mode, 3 number format
};

// The weights add up to 91, so "d" (any digit) comes up about 40 times in 91 and each mode switch
// once in 91.
const QList<Action> &actions()
{
    static const QList<Action> list = {
        {40, u"d"_s, 0},      {4, u"."_s, 0},         {5, u"+"_s, 0},     {5, u"-"_s, 0},
        {4, u"*"_s, 0},       {4, u"/"_s, 0},         {3, u"%"_s, 0},     {6, u"="_s, 0},
        {6, u"{ENTER}"_s, 0}, {3, u"{BS}"_s, 0},      {1, u"{DEL}"_s, 0}, {3, u"{UNDO}"_s, 0},
        {3, u"{REDO}"_s, 0},  {1, u"{NUMLOCK}"_s, 0}, {1, QString(), 1},  {1, QString(), 2},
        {1, QString(), 3},
    };
    return list;
}

// An empty text passes, which lets empty labels count as valid values.
bool onlyChars(QStringView text, QStringView allowed)
{
    for (QChar ch : text)
        if (!allowed.contains(ch))
            return false;
    return true;
}

} // namespace

// Three fixed seeds per locale: mt19937 gives the same sequence on every run, so a failing row
// repeats exactly.
void TestEngineSoak::randomKeys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<uint>("seed");
    for (const QString &loc : calctest::Locales)
        for (uint seed : {1u, 42u, 2024u})
            QTest::newRow(qPrintable(loc + u" seed "_s + QString::number(seed))) << loc << seed;
}

void TestEngineSoak::randomKeys()
{
    QFETCH(QString, locale);
    QFETCH(uint, seed);
    Rig rig(locale);
    auto &s = rig.s();
    const platform::Locale &loc = rig.locale;
    std::mt19937 random(seed);

    int totalWeight = 0;
    for (const Action &a : actions())
        totalWeight += a.weight;

    // Characters a number may show: digits, ':' for time values, '-' and the locale's own decimal
    // and group separators.
    const QString numberChars = u"0123456789:-"_s + loc.decimal + loc.group;
    const QString valueChars = u" =-"_s + numberChars;
    const QString symbols = u"+-%=TE "_s + calculator::SymbolTimes + calculator::SymbolDivide;
    const QString clipChars = numberChars + u"\r\n"_s;
    // A step that could not be computed: its line is marked, and the result of a block it closes
    // is this word, on the display and the tape alike.
    const QString failureWord = rig.messages.GetMessageText(1322);
    const auto isValue = [&](QStringView text, QStringView chars) {
        return onlyChars(text, chars) || text.trimmed() == failureWord;
    };
    // Offset up to which tape lines have already been checked, so each step rechecks only new or
    // rewritten lines instead of the whole tape.
    const qsizetype headerSize = rig.header.size();
    qsizetype verified = headerSize;
    // Start near the length at which "=" offers to clear the list, so that the offer comes up.
    QString longTape = rig.header;
    while (longTape.size() < 20900)
        longTape += calculator::SeparatorLine;
    s.tape.setText(longTape);
    QString history;

    for (int step = 0; step < 3000; ++step) {
        // Weighted pick by subtraction: for pick 42, "d" (40) leaves 2, which is below the weight
        // 4 of ".", so "." is chosen.
        int pick = int(random() % uint(totalWeight));
        const Action *action = nullptr;
        for (const Action &a : actions()) {
            if (pick < a.weight) {
                action = &a;
                break;
            }
            pick -= a.weight;
        }
        if (rig.dialogs.answers.isEmpty())
            rig.dialogs.answers.append(random() % 2 ? app::MsgResult::Yes : app::MsgResult::No);

        QString keys = action->keys;
        if (keys == u"d")
            keys = QString(QChar(u'0' + int(random() % 10)));
        // Mode switches drive the menu handlers or the option directly, and history records a
        // placeholder instead of keys.
        if (action->mode == 1) {
            rig.calc->mnuTempo_Click();
            keys = u"<time>"_s;
        } else if (action->mode == 2) {
            s.options.enterAdds = !s.options.enterAdds;
            keys = u"<enter mode>"_s;
        } else if (action->mode == 3) {
            rig.calc->mnuNumeral_Click(int(random() % 3));
            keys = u"<format>"_s;
        } else {
            rig.keys(keys);
        }
        history += keys;
        // Only the last 120 characters are kept, enough to replay the lead-up to a failure.
        history = history.right(120);
        // The message is built only for a failure: this loop runs many thousand times.
#define SOAK_CHECK(cond)                                                                                     \
    if (!(cond))                                                                                             \
        QFAIL(qPrintable(u"" #cond " after step "_s + QString::number(step) + u": "_s + history));

        // The tape: the dated header, then lines of 26 characters and CR LF.
        const QString &tape = s.tape.text();
        SOAK_CHECK(tape.startsWith(rig.header));
        // Clamp to the tape size in case the tape shrank (undo), round down to a line boundary,
        // then step back one line, since the last line may have been rewritten in place; with
        // header 100 and verified 178 this gives 178, then 152.
        verified = std::min(verified, tape.size());
        verified =
            headerSize + (verified - headerSize) / calculator::TapeLineLength * calculator::TapeLineLength;
        verified = std::max(headerSize, verified - calculator::TapeLineLength);
        // Checked before the loop so every slice below is a whole line.
        SOAK_CHECK((tape.size() - headerSize) % calculator::TapeLineLength == 0);
        for (; verified < tape.size(); verified += calculator::TapeLineLength) {
            const QStringView line = QStringView(tape).mid(verified, calculator::TapeLineLength);
            SOAK_CHECK(line.right(2) == u"\r\n");
            // Layout per line: column 0 is blank or the failure mark, 1 to 24 the value, 25 the
            // operator symbol, then CR LF.
            SOAK_CHECK(line.at(0) == u' ' || line.at(0) == calculator::FailedMark);
            SOAK_CHECK(isValue(line.mid(1, 24), valueChars));
            SOAK_CHECK(symbols.contains(line.at(25)));
        }

        SOAK_CHECK(s.counter.text().size() == 3 && onlyChars(s.counter.text(), u"0123456789"));
        SOAK_CHECK(s.display.shown().size() <= 22);
        SOAK_CHECK(isValue(s.display.text(), numberChars));
        SOAK_CHECK(s.timeDisplay.text().size() <= 22 && isValue(s.timeDisplay.text(), numberChars));
        SOAK_CHECK(!s.total.text().isEmpty() && onlyChars(s.total.text(), numberChars));
        SOAK_CHECK(onlyChars(rig.clipboard.text(), clipChars));
        SOAK_CHECK(!s.pending.isEmpty());
        SOAK_CHECK(rig.dialogs.unscripted == 0);
#undef SOAK_CHECK
    }
    // Over the whole run, only these three messages may have been shown in dialogs.
    const QStringList boxes{rig.messages.GetMessageText(4), rig.messages.GetMessageText(1320),
                            rig.messages.GetMessageText(1321)};
    for (const auto &box : rig.dialogs.shown)
        QVERIFY2(boxes.contains(box.text), qPrintable(box.text));
}

TALLYMOOR_TEST(TestEngineSoak)
#include "test_soak.moc"
