#pragma once
// A rule-of-three model with scripted boxes, in one locale and its interface language, and the
// steps a user takes to fill it in.
#include "support/fakes.h"
#include "tools/finance/ruleofthree.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace regratest
{

using tools::finance::RegraControl;
using tools::finance::RowMark;
using tools::finance::RuleOfThree;

class Rig
{
public:
    explicit Rig(const QString &localeName)
        : locale(platform::Locale::fromName(localeName)),
          catalogue(localeName.startsWith(QLatin1String("pt")) ? app::Portuguese : app::English),
          model(std::make_unique<RuleOfThree>(locale, catalogue, dialogs))
    {
        model->focusRequested.connect([this](RegraControl control, int row) { focus = {control, row}; });
        model->leftEdgeRequested.connect([this] { ++leftEdgeMoves; });
    }

    RuleOfThree &m() { return *model; }

    // Rows typed as a user types them, one "base|description|new value" text each: the base
    // value, the description (which completes the row), then the new value; an optional fourth
    // part is a base value typed afterwards, which runs nothing.
    void type(const QStringList &rows)
    {
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList parts = rows[i].split(QLatin1Char('|'));
            m().row(i).txtValor.setText(parts.value(0));
            m().row(i).txtCond.setText(parts.value(1));
            m().row(i).txtValor2.setText(parts.value(2));
            if (parts.size() > 3)
                m().row(i).txtValor.setText(parts[3]);
        }
    }
    // A key released in row i's new-value box, as after Tab into it.
    void keyUp(int i) { m().txtValor2_KeyUp(i); }

    // The answers "Y", "N" and "C" (Cancel) for the next boxes.
    void answer(const QString &answers)
    {
        for (QChar c : answers) {
            dialogs.answers << (c == QLatin1Char('Y')   ? app::MsgResult::Yes
                                : c == QLatin1Char('N') ? app::MsgResult::No
                                                        : app::MsgResult::Cancel);
        }
    }

    QString text(int id) const { return catalogue.GetMessageText(id); }
    // The catalogue id of a shown box; the question 206 is known by its text before the first
    // insertion.
    int idOf(const QString &shown) const
    {
        for (int id = 1; id < 1000; ++id) {
            const QString t = text(id);
            if (t.isEmpty())
                continue;
            if (t == shown || (id == 206 && shown.startsWith(t.section(QLatin1Char('"'), 0, 0))))
                return id;
        }
        return -1;
    }
    QList<int> shownIds() const
    {
        QList<int> ids;
        for (const auto &box : dialogs.shown)
            ids << idOf(box.text);
        return ids;
    }

    platform::Locale locale;
    app::MessageCatalogue catalogue;
    tmtest::ScriptedDialogs dialogs;
    std::unique_ptr<RuleOfThree> model;
    std::optional<std::pair<RegraControl, int>> focus;
    int leftEdgeMoves = 0;
};

} // namespace regratest
