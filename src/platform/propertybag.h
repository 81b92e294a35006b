#pragma once
// The per-instance store of a control's properties: named values in the order they were written,
// keys compared without regard to case, every read with a default. Windows build their controls
// from such a bag; the controls write their whole state back into one.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace platform
{

class PropertyBag
{
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

    // Stores the value; a key already present keeps its place and takes the new value.
    void write(const QString &key, const QVariant &value);
    // Stores the value unless it equals `defaultValue`: then nothing of it is kept.
    void write(const QString &key, const QVariant &value, const QVariant &defaultValue);
    // The stored value, or `fallback` when the key is missing.
    QVariant read(const QString &key, const QVariant &fallback = QVariant()) const;

    // Typed reads. A value that does not convert reads as the fallback.
    QString readText(const QString &key, const QString &fallback = QString()) const;
    // true/false, "True"/"False" in any case, or a number (non-zero is true).
    bool readBool(const QString &key, bool fallback) const;
    // A 32-bit Long: numbers from INT32_MIN to UINT32_MAX keep their bit pattern (&H8000000F reads
    // as a negative Long), texts in decimal or "&H" hexadecimal.
    qint32 readLong(const QString &key, qint32 fallback) const;

    bool contains(const QString &key) const;
    void remove(const QString &key);
    void clear() { m_values.clear(); }
    bool isEmpty() const { return m_values.empty(); }
    int size() const { return int(m_values.size()); }
    // Keys as written, in writing order.
    QStringList keys() const;

    bool operator==(const PropertyBag &other) const;

private:
    std::optional<size_t> indexOf(const QString &key) const;
    std::vector<std::pair<QString, QVariant>> m_values;
};

// A stored value read as a Long (see PropertyBag::readLong); nothing when it does not convert.
std::optional<qint32> variantToLong(const QVariant &value);
// A stored value read as a flag (see PropertyBag::readBool); nothing when it does not convert.
std::optional<bool> variantToBool(const QVariant &value);

} // namespace platform
