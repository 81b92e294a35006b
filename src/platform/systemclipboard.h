#pragma once
// The desktop's clipboard behind platform::Clipboard. The text is kept from the clipboard's change
// signal, so that text() costs nothing; asking another program for the text only happens on a change.
#include "platform/clipboard.h"

#include <QObject>
#include <QString>

class QClipboard;

namespace platform
{

class SystemClipboard final : public QObject, public Clipboard
{
    Q_OBJECT
public:
    explicit SystemClipboard(QObject *parent = nullptr);

    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    void clear() override;

private:
    void refresh();

    QClipboard *m_clipboard;
    QString m_text;
};

} // namespace platform
