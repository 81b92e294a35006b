/*
 * Keeps properties as key/value pairs in a vector, found by a linear case-insensitive search, so
 * writing order survives and a rewritten key keeps its place. Typed reads go through variantToLong
 * and variantToBool. These turn flags, numbers and texts into a 32-bit Long by keeping bit
 * patterns rather than clamping. A value that does not convert reads as the caller's fallback.
 */
#include "platform/propertybag.h"

#include <cmath>
#include <limits>

namespace platform
{

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto &[key, value] : values)
        write(key, value);
}

std::optional<size_t> PropertyBag::indexOf(const QString &key) const
{
    // The case is folded letter by letter: keys of different lengths never match, and the cheap
    // length test spares the folding for nearly every key of a control's bag.
    for (size_t i = 0; i < m_values.size(); ++i) {
        const QString &stored = m_values[i].first;
        if (stored.size() == key.size() && stored.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

void PropertyBag::write(const QString &key, const QVariant &value)
{
    // A key rewritten in another case keeps its first spelling; only the value changes.
    if (const auto i = indexOf(key))
        m_values[*i].second = value;
    else
        m_values.emplace_back(key, value);
}

void PropertyBag::write(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    // Compared by QVariant equality, so writing the default also drops a value stored earlier.
    if (value == defaultValue)
        remove(key);
    else
        write(key, value);
}

QVariant PropertyBag::read(const QString &key, const QVariant &fallback) const
{
    const auto i = indexOf(key);
    return i ? m_values[*i].second : fallback;
}

QString PropertyBag::readText(const QString &key, const QString &fallback) const
{
    const auto i = indexOf(key);
    // A value that cannot become text gives the fallback, not an empty string.
    if (!i || !m_values[*i].second.canConvert<QString>())
        return fallback;
    return m_values[*i].second.toString();
}

bool PropertyBag::readBool(const QString &key, bool fallback) const
{
    const auto i = indexOf(key);
    if (!i)
        return fallback;
    return variantToBool(m_values[*i].second).value_or(fallback);
}

qint32 PropertyBag::readLong(const QString &key, qint32 fallback) const
{
    const auto i = indexOf(key);
    if (!i)
        return fallback;
    return variantToLong(m_values[*i].second).value_or(fallback);
}

bool PropertyBag::contains(const QString &key) const
{
    return indexOf(key).has_value();
}

void PropertyBag::remove(const QString &key)
{
    if (const auto i = indexOf(key))
        m_values.erase(m_values.begin() + std::ptrdiff_t(*i));
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto &entry : m_values)
        out << entry.first;
    return out;
}

bool PropertyBag::operator==(const PropertyBag &other) const
{
    // Order matters: the same pairs written in another order compare unequal, though keys match in
    // any case.
    if (m_values.size() != other.m_values.size())
        return false;
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (m_values[i].first.compare(other.m_values[i].first, Qt::CaseInsensitive) != 0 ||
            m_values[i].second != other.m_values[i].second)
            return false;
    }
    return true;
}

namespace
{

std::optional<qint32> longFromWide(qint64 v)
{
    // Accepts INT32_MIN to UINT32_MAX and keeps the low 32 bits: 4294967295 gives -1, 2147483648
    // gives INT32_MIN, and 4294967296 is refused.
    if (v < std::numeric_limits<qint32>::min() || v > qint64(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return qint32(quint32(quint64(v)));
}

} // namespace

std::optional<qint32> variantToLong(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True reads as -1, all bits set, and false as 0.
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return value.toInt();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // Cast straight to its bit pattern: 0x8000000F (2147483663) becomes -2147483633.
        return qint32(value.toUInt());
    case QMetaType::LongLong:
    case QMetaType::Long:
        return longFromWide(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const quint64 v = value.toULongLong();
        if (v > std::numeric_limits<quint32>::max())
            return std::nullopt;
        return qint32(quint32(v));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Written as a negated range test so that NaN, for which every comparison is false, is
        // refused too. The range is checked on the double before the cast to qint64.
        if (!(d >= double(std::numeric_limits<qint32>::min()) &&
              d <= double(std::numeric_limits<quint32>::max())))
            return std::nullopt;
        // Rounds to the nearest integer in the current rounding mode; under the default, 2.5 gives
        // 2 and 3.5 gives 4.
        return longFromWide(qint64(std::nearbyint(d)));
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        qint64 v = 0;
        if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            QString digits = text.mid(2);
            if (digits.endsWith(QLatin1Char('&')))
                digits.chop(1);
            // For example, "&HFFFFFFFF&" loses its trailing "&" and reads as 4294967295, which
            // longFromWide turns into -1.
            v = qint64(digits.toULongLong(&ok, 16));
        } else {
            // Decimal text may carry a sign; "-5" gives -5, and "5.0" fails the parse and converts
            // to nothing.
            v = text.toLongLong(&ok, 10);
        }
        if (!ok)
            return std::nullopt;
        return longFromWide(v);
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> variantToBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // The words are tried before the numbers, so "true" and " FALSE " convert while "yes"
        // falls through to the numeric reading and fails.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    // Any value that reads as a Long, "&H" text included, is true when non-zero: "-1" gives true
    // and "0" gives false.
    if (const auto n = variantToLong(value))
        return *n != 0;
    return std::nullopt;
}

} // namespace platform
