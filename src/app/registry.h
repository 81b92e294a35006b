#pragma once
// Registry values outside the settings store, kept where a Linux desktop keeps such things: the
// autostart value (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run, `Tallym`) as the
// XDG autostart entry $XDG_CONFIG_HOME/autostart/tallymoor.desktop, every other value in
// $XDG_CONFIG_HOME/tallymoor/registry.ini. The store sits behind RegistryBackend so that tests can
// record what would change instead of changing it.
#include "platform/locale.h"

#include <QList>
#include <QString>
#include <optional>

namespace app
{

// Root keys by the code digit d the callers pass (the handle was 0x80000000 + (8 - d)).
enum class RegistryRoot {
    DynData = 2,
    CurrentConfig = 3,
    PerformanceData = 4,
    Users = 5,
    LocalMachine = 6,
    CurrentUser = 7,
    ClassesRoot = 8,
};
std::optional<RegistryRoot> registryRootFromCode(int rootCode);
QString registryRootName(RegistryRoot root); // "HKEY_CURRENT_USER", ...

// The type argument of WriteRegistryValue that writes text; any other type writes a number.
inline constexpr int RegistryTextType = 1;

struct RegistryValue {
    enum class Type { Text, Number };
    Type type = Type::Text;
    QString text;      // Type::Text
    qint32 number = 0; // Type::Number
    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

class RegistryBackend
{
public:
    virtual ~RegistryBackend() = default;
    // Each returns false when the store could not be changed or read.
    virtual bool write(RegistryRoot root, const QString &keyPath, const QString &name,
                       const RegistryValue &value) = 0;
    virtual std::optional<RegistryValue> read(RegistryRoot root, const QString &keyPath,
                                              const QString &name) const = 0;
    virtual bool remove(RegistryRoot root, const QString &keyPath, const QString &name) = 0;
};

// True for the autostart value: the current user's Run key (any letter case, surrounding
// backslashes ignored) and the value name `Tallym`.
bool isAutostartValue(RegistryRoot root, const QString &keyPath, const QString &name);

// The real store under the user's configuration folder.
class XdgRegistry final : public RegistryBackend
{
public:
    XdgRegistry(); // $XDG_CONFIG_HOME
    explicit XdgRegistry(const QString &configHome);

    QString iniPath() const { return m_configHome + QStringLiteral("/tallymoor/registry.ini"); }
    QString autostartPath() const { return m_configHome + QStringLiteral("/autostart/tallymoor.desktop"); }

    bool write(RegistryRoot root, const QString &keyPath, const QString &name,
               const RegistryValue &value) override;
    std::optional<RegistryValue> read(RegistryRoot root, const QString &keyPath,
                                      const QString &name) const override;
    bool remove(RegistryRoot root, const QString &keyPath, const QString &name) override;

private:
    QString m_configHome;
};

// A key path as the registry compares it: letter case ignored, "\"-separated, empty parts dropped.
QString normalKeyPath(const QString &keyPath);

// WriteRegistryValue: type 1 writes the text; any other type writes the text read as a 32-bit
// integer in the locale (a text that is not one writes nothing). A value containing "A:\" (capital
// A) and a root code outside 2-8 write nothing.
void WriteRegistryValue(RegistryBackend &registry, const QString &keyPath, const QString &valueName,
                        const QString &value, int rootCode, int type, const platform::Locale &loc);
// ReadRegistryString: the stored text; "" when the value is missing, unreadable or a number.
QString ReadRegistryString(const RegistryBackend &registry, const QString &keyPath, const QString &valueName,
                           int rootCode);
// DeleteRegistryValue: removes the value; a missing one is not an error.
void DeleteRegistryValue(RegistryBackend &registry, const QString &keyPath, const QString &valueName,
                         int rootCode);

} // namespace app
