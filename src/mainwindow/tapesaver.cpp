#include "mainwindow/tapesaver.h"

#include "app/messages.h"
#include "mainwindow/tapefile.h"

#include <QDir>
#include <algorithm>
#include <cstring>

namespace mainwindow
{

namespace
{
// Message bases of the reasons, in the order of platform::SaveFailure after None.
int reasonBase(platform::SaveFailure failure)
{
    switch (failure) {
    case platform::SaveFailure::DiskFull:
        return 1341;
    case platform::SaveFailure::SizeLimit:
        return 1342;
    case platform::SaveFailure::NotAFile:
        return 1343;
    case platform::SaveFailure::NoFolder:
        return 1344;
    case platform::SaveFailure::NoAccess:
        return 1345;
    case platform::SaveFailure::None:
    case platform::SaveFailure::Other:
        break;
    }
    return 1346;
}
} // namespace

namespace
{
// The reason of a failed save in the interface language.
QString reasonText(const platform::SaveOutcome &outcome, const app::MessageCatalogue &catalogue)
{
    const int base = reasonBase(outcome.failure);
    // Past the reasons the program knows, the system's own words (in the system's language).
    if (base == 1346)
        return catalogue.GetMessageText(1346, outcome.systemError
                                                  ? QString::fromLocal8Bit(std::strerror(outcome.systemError))
                                                  : QStringLiteral("?"));
    return catalogue.GetMessageText(base);
}

QString failureBox(int box, const QString &path, const platform::SaveOutcome &outcome,
                   const app::MessageCatalogue &catalogue)
{
    return catalogue.GetMessageText(box, QDir::toNativeSeparators(path), reasonText(outcome, catalogue));
}
} // namespace

QString tapeSaveFailureText(const QString &path, const platform::SaveOutcome &outcome,
                            const app::MessageCatalogue &catalogue)
{
    // A file too large for the bound stays too large, however often it is tried, until the tape
    // is shorter: the box says how to get there.
    return failureBox(outcome.failure == platform::SaveFailure::SizeLimit ? 1347 : 1340, path, outcome,
                      catalogue);
}

QString tapeCloseFailureText(const QString &path, const platform::SaveOutcome &outcome,
                             const app::MessageCatalogue &catalogue)
{
    return failureBox(1348, path, outcome, catalogue);
}

QString tapeEndFailureText(const QString &path, const platform::SaveOutcome &outcome,
                           const app::MessageCatalogue &catalogue)
{
    return failureBox(1349, path, outcome, catalogue);
}

TapeSaver::TapeSaver(std::function<QString()> path, std::function<TapeRecord()> record, QObject *parent,
                     platform::BackgroundSave::Writer write)
    : QObject(parent), m_path(std::move(path)), m_record(std::move(record)), m_write(write),
      m_writer(std::move(write))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TapeSaver::saveInBackground);
    connect(&m_writer, &platform::BackgroundSave::finished, this, &TapeSaver::written);
}

void TapeSaver::changed()
{
    m_current = false;
    // Not restarted by later changes: the first unsaved change sets when the file is written.
    if (!m_finished && !m_timer.isActive())
        m_timer.start(tapeSaveDelayMs(m_lastBytes));
}

void TapeSaver::cancel()
{
    m_timer.stop();
}

bool TapeSaver::pending() const
{
    return m_timer.isActive() || !m_writer.idle();
}

void TapeSaver::saveInBackground()
{
    QByteArray bytes = tapeRecordBytes(m_record());
    m_lastBytes = bytes.size();
    m_writer.save(m_path(), std::move(bytes));
}

void TapeSaver::written(const platform::SaveOutcome &outcome)
{
    if (!m_finished)
        follow(outcome, Tell::FirstFailure);
}

void TapeSaver::follow(const platform::SaveOutcome &outcome, Tell tell)
{
    if (outcome.saved()) {
        if (std::exchange(m_failing, false))
            Q_EMIT recovered();
        return;
    }
    // Tried again even when nothing changes: the disk may have room again. A record over the size
    // bound stays over it until the calculation changes, which starts the next save.
    if (outcome.failure != platform::SaveFailure::SizeLimit && !m_timer.isActive())
        m_timer.start(std::max(TapeSaveRetryMs, tapeSaveDelayMs(m_lastBytes)));
    if (!std::exchange(m_failing, true) && tell == Tell::FirstFailure)
        Q_EMIT failed(outcome);
}

platform::SaveOutcome TapeSaver::writeNow()
{
    m_timer.stop();
    m_writer.settle();
    QByteArray bytes = tapeRecordBytes(m_record());
    m_lastBytes = bytes.size();
    return m_write(m_path(), bytes);
}

platform::SaveOutcome TapeSaver::saveNow()
{
    const platform::SaveOutcome outcome = writeNow();
    m_current = outcome.saved();
    // The caller tells this failure; the tries after it that fail too are not told again.
    follow(outcome, Tell::Never);
    return outcome;
}

platform::SaveOutcome TapeSaver::finish()
{
    m_finished = true;
    // Just written by saveNow, and nothing changed since: a long tape is not written twice.
    if (m_current)
        return {};
    return writeNow();
}

} // namespace mainwindow
