#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// One opened key of the settings store. Values are typed like registry values: integer (32-bit),
// string and date-time (a day count, whole days since 30 December 1899, time of day as fraction);
// a boolean is an integer 0 or 1. A read gives nothing when the value is missing or of another type.
// Value names are matched without regard to letter case, as in the registry.
class SettingsKey
{
public:
    // settings has already entered the key's group; writable says whether writes may go through.
    SettingsKey(std::unique_ptr<QSettings> settings, bool writable);
    SettingsKey(SettingsKey&&) noexcept;
    SettingsKey& operator=(SettingsKey&&) noexcept;
    ~SettingsKey();

    bool isWritable() const { return m_writable; }
    bool hasValue(const QString& name) const;

    std::optional<qint32> readInteger(const QString& name) const;
    // Any integer other than 0 is true.
    std::optional<bool> readBool(const QString& name) const;
    std::optional<QString> readString(const QString& name) const;
    std::optional<double> readDateTime(const QString& name) const;

    // Writes into a key opened without write access are skipped; the result says whether it was written.
    // Written values reach the file when the key is closed.
    bool writeInteger(const QString& name, qint32 value);
    bool writeBool(const QString& name, bool value);
    bool writeString(const QString& name, const QString& value);
    bool writeDateTime(const QString& name, double dayCount);

    // Removes the value (any letter case of its name); skipped without write access.
    bool removeValue(const QString& name);

    QStringList subKeyNames() const;

    // The file holds secrets or personal values: after each write it is made readable by its owner
    // only (0600, its folder 0700), also when an older version created it readable by everybody.
    void setPrivateFile(bool isPrivate) { m_private = isPrivate; }

private:
    std::optional<QString> payload(const QString& name, QStringView tag) const;
    bool writeTagged(const QString& name, QStringView tag, const QString& payload);
    QString storedName(const QString& name) const;

    std::unique_ptr<QSettings> m_settings;
    bool m_writable = false;
    bool m_private = false;
    bool m_written = false;
};
