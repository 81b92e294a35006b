#pragma once
// Keeps a running copy's tape file in step with its calculation, so that a crash loses little.
// A change is written at most tapeSaveDelayMs after the first change not yet written, however
// steadily the typing goes on. The record is encoded on the window's thread (a copy of the tape
// left shared with the model would make its next line copy the whole tape) and written on a
// thread of its own, so that a long tape never holds up the window. A failed write is tried
// again; the first failure after a success is reported once. A record too large for the file is
// tried again only after the next change: as it stands it can never be written, and encoding it
// again would only hold up the window.
#include "mainwindow/tapefile.h"
#include "platform/backgroundsave.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace app
{
class MessageCatalogue;
}

namespace mainwindow
{

// The box that tells a failed save: the file and the reason, in the interface language.
QString tapeSaveFailureText(const QString &path, const platform::SaveOutcome &outcome,
                            const app::MessageCatalogue &catalogue);
// The question when the calculator's last save before it closes failed: the file, the reason, and
// whether to close all the same, losing what was not saved.
QString tapeCloseFailureText(const QString &path, const platform::SaveOutcome &outcome,
                             const app::MessageCatalogue &catalogue);
// The box when the program ends and its last save failed: the latest calculations are lost.
QString tapeEndFailureText(const QString &path, const platform::SaveOutcome &outcome,
                           const app::MessageCatalogue &catalogue);
// The window looks this often whether it may tell a failed save: after this long without a
// change of the calculation, or after the longest wait whatever the typing does.
inline constexpr int TapeSaveFailureCheckMs = 500;
inline constexpr int TapeSaveFailurePauseMs = 1500;
inline constexpr int TapeSaveFailureLongestWaitMs = 15000;

class TapeSaver final : public QObject
{
    Q_OBJECT
public:
    // `write` puts the encoded record in the file, on the writer's thread.
    TapeSaver(std::function<QString()> path, std::function<TapeRecord()> record, QObject *parent = nullptr,
              platform::BackgroundSave::Writer write = &writeTapeBytes);

    // The calculation changed.
    void changed();
    // The file holds the calculation as it stands: nothing waits to be written.
    void cancel();
    // A change waits to be written, or its write still runs.
    bool pending() const;
    // A write now, on this thread, after the write that runs; a failure is tried again later as
    // any other (and reported by the return value only).
    platform::SaveOutcome saveNow();
    // The last write: now, on this thread, after the write that runs. Nothing is written or
    // reported after it.
    platform::SaveOutcome finish();

Q_SIGNALS:
    // A write failed, the first since the start or since the last one that succeeded.
    void failed(const platform::SaveOutcome &outcome);
    // A write succeeded after failures.
    void recovered();

private:
    void saveInBackground();
    void written(const platform::SaveOutcome &outcome);
    enum class Tell { FirstFailure, Never };
    // After a write: a failure is tried again later, and the first of a run of failures is told
    // by `failed` (unless the caller tells it), the first success after them by `recovered`.
    void follow(const platform::SaveOutcome &outcome, Tell tell);
    platform::SaveOutcome writeNow();

    std::function<QString()> m_path;
    std::function<TapeRecord()> m_record;
    platform::BackgroundSave::Writer m_write;
    QTimer m_timer;
    platform::BackgroundSave m_writer;
    qint64 m_lastBytes = 0;
    bool m_failing = false;
    bool m_current = false; // saveNow wrote the calculation as it stands
    bool m_finished = false;
};

} // namespace mainwindow
