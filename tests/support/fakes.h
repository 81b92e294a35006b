/*
 * Gives tests in-memory versions of the clipboard, the message and input boxes, the registry and
 * the MIDI output, each keeping counts or logs a test can read back. MemoryClipboard can hold a
 * copied text back as pending until arrives(), queueing clipboard requests meanwhile and running
 * them on delivery. ScriptedDialogs takes its answers from queues in the order the boxes appear.
 * RecordingRegistry logs every write and removal while keeping current values for reads, and
 * RecordingMidiOut keeps messages only while open.
 */
#pragma once
// Stand-ins shared by the tests, benchmarks and fuzz targets: a clipboard kept in memory that
// counts what the program does to it, boxes that record what they show and answer from a script,
// a registry in memory that records every change, and a MIDI output that records its messages.
#include "app/dialogs.h"
#include "app/registry.h"
#include "platform/clipboard.h"
#include "platform/midiout.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace tmtest
{

class MemoryClipboard : public platform::Clipboard
{
public:
    std::optional<QString> knownText() const override
    {
        // While a text is pending the clipboard reports no known text, even though m_text already
        // holds it.
        return m_pending ? std::nullopt : std::optional<QString>(m_text);
    }
    // What it holds, arrived or not.
    QString text() const { return m_text; }
    void setText(const QString &text) override
    {
        // A write by the program goes through copied, so it also bumps changeCount and runs any
        // waiting use with the new text.
        copied(text);
        ++writes;
    }
    void clear() override
    {
        copied(QString());
        ++clears;
    }
    void whenText(Source source, const QObject &receiver, Use use) const override
    {
        // Only clipboard requests made while a text is pending are queued; all others go to the
        // base class at once.
        if (m_pending && source == Source::Clipboard)
            m_waiting.push_back({&receiver, std::move(use)});
        else
            Clipboard::whenText(source, receiver, std::move(use));
    }
    quint64 changeCount() const override { return m_changes; }
    // Another program copies a text; a use still waiting takes it.
    void copied(const QString &text)
    {
        ++m_changes;
        deliver(text);
    }
    // Another program copies a text that is on its way until arrives().
    void copiedSlowly(const QString &text)
    {
        ++m_changes;
        m_text = text;
        // Nothing is delivered here: queued uses wait until arrives() or a later copied() call.
        m_pending = true;
    }
    void arrives() { deliver(m_text); }
    bool pending() const { return m_pending; }

    int writes = 0;
    int clears = 0;

private:
    void deliver(const QString &text)
    {
        m_text = text;
        m_pending = false;
        // The list is taken out and emptied before any use runs, so the loop never walks a vector
        // that a use adds to. A receiver destroyed meanwhile leaves a null QPointer, and its use
        // is dropped.
        for (const Waiting &waiting : std::exchange(m_waiting, {}))
            if (waiting.receiver)
                waiting.use(m_text);
    }

    struct Waiting {
        QPointer<const QObject> receiver;
        Use use;
    };
    QString m_text;
    bool m_pending = false;
    quint64 m_changes = 0;
    mutable std::vector<Waiting> m_waiting;
};

class ScriptedDialogs : public app::Dialogs
{
public:
    struct Box {
        QString text;
        app::MsgButtons buttons;
        app::MsgIcon icon;
        QString title;
        int defaultButton = 1;
    };
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
    };

    app::MsgResult message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon,
                           const QString &title, int defaultButton) override
    {
        shown.append({text, buttons, icon, title, defaultButton});
        // The hook sees the recorded box before an answer is chosen.
        if (onMessage)
            onMessage(shown.last());
        // Scripted answers are used first in, first out. Once they run out, each box counts as
        // unscripted and gets unscriptedAnswer, which is Ok unless a test sets it.
        if (answers.isEmpty()) {
            ++unscripted;
            return unscriptedAnswer;
        }
        return answers.takeFirst();
    }
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        asked.append({prompt, title, defaultText});
        // An unscripted input box counts the same way and returns an empty QString.
        if (inputs.isEmpty()) {
            ++unscripted;
            return QString();
        }
        return inputs.takeFirst();
    }

    QList<Box> shown;
    QList<app::MsgResult> answers;
    QList<Input> asked;
    QStringList inputs; // typed answers of the input boxes, in order
    std::function<void(const Box &)> onMessage;
    int unscripted = 0; // boxes nobody scripted
    app::MsgResult unscriptedAnswer = app::MsgResult::Ok;
};

class RecordingRegistry final : public app::RegistryBackend
{
public:
    struct Change {
        enum class Kind { Write, Remove };
        Kind kind;
        app::RegistryRoot root;
        QString keyPath;
        QString name;
        app::RegistryValue value; // Write only
    };
    QList<Change> changes;

    bool write(app::RegistryRoot root, const QString &keyPath, const QString &name,
               const app::RegistryValue &value) override
    {
        // Every call is logged before the stored value is replaced or added, so changes also shows
        // writes that repeat an unchanged value.
        changes.append({Change::Kind::Write, root, keyPath, name, value});
        const qsizetype i = find(root, keyPath, name);
        if (i >= 0)
            m_values[i].value = value;
        else
            m_values.append({root, keyPath, name, value});
        return true;
    }
    std::optional<app::RegistryValue> read(app::RegistryRoot root, const QString &keyPath,
                                           const QString &name) const override
    {
        const qsizetype i = find(root, keyPath, name);
        if (i < 0)
            return std::nullopt;
        return m_values[i].value;
    }
    bool remove(app::RegistryRoot root, const QString &keyPath, const QString &name) override
    {
        // A removal is logged and reports success even when no such value exists.
        changes.append({Change::Kind::Remove, root, keyPath, name, app::RegistryValue()});
        const qsizetype i = find(root, keyPath, name);
        if (i >= 0)
            m_values.removeAt(i);
        return true;
    }

private:
    struct Entry {
        app::RegistryRoot root;
        QString keyPath;
        QString name;
        app::RegistryValue value;
    };
    QList<Entry> m_values;

    qsizetype find(app::RegistryRoot root, const QString &keyPath, const QString &name) const
    {
        for (qsizetype i = 0; i < m_values.size(); ++i) {
            const Entry &e = m_values[i];
            // Matches when the roots are equal, the key paths are equal after app::normalKeyPath
            // and the names are equal ignoring case. An update replaces only the value, so the
            // spelling of the first write is kept.
            if (e.root == root && app::normalKeyPath(e.keyPath) == app::normalKeyPath(keyPath) &&
                e.name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

// Records what reaches an open output.
class RecordingMidiOut final : public platform::MidiOut
{
public:
    bool open() override
    {
        ++opens;
        // Once open it stays open even if canOpen is later cleared, and every call counts in
        // opens.
        m_open = m_open || canOpen;
        return m_open;
    }
    bool openDeferred() override
    {
        ++deferredOpens;
        // Counts as both a deferred open and an open.
        return open();
    }
    void shortMessage(quint32 message) override
    {
        // Messages sent while closed are dropped.
        if (m_open)
            messages.append(message);
    }
    void close() override
    {
        // Only closing an open output counts.
        if (m_open)
            ++closes;
        m_open = false;
    }
    bool isOpen() const override { return m_open; }

    bool canOpen = true;
    int opens = 0;
    int deferredOpens = 0; // of the opens, those that need not wait for the output
    int closes = 0;
    QList<quint32> messages;

private:
    bool m_open = false;
};

} // namespace tmtest
