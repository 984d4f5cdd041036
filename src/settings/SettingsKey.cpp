/*
 * Stores registry-style typed values in an INI-backed QSettings group by prefixing each value's
 * text with a type tag, and reads them back only when the tag matches the requested type. Name
 * lookups go through storedName so any letter case finds the existing entry, and writes mark the
 * key as written so the destructor can tighten file permissions after the file is flushed.
 */
#include "settings/SettingsKey.h"

#include "util/PrivateFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// In the INI file every value carries its type as a prefix, so that a string "10" and an integer 10
// stay apart. Date-times keep 17 significant digits, which reads back bit for bit.
constexpr QStringView kStringTag = u"sz:";
constexpr QStringView kIntegerTag = u"dword:";
constexpr QStringView kDateTimeTag = u"datetime:";

} // namespace

SettingsKey::SettingsKey(std::unique_ptr<QSettings> settings, bool writable)
    : m_settings(std::move(settings)), m_writable(writable)
{
}

SettingsKey::SettingsKey(SettingsKey&&) noexcept = default;
SettingsKey& SettingsKey::operator=(SettingsKey&&) noexcept = default;
SettingsKey::~SettingsKey()
{
    // Nothing to restrict for a moved-from key, a shared machine file, or a key nobody wrote to.
    if (!m_settings || !m_private || !m_written)
        return;
    const QString file = m_settings->fileName();
    // Permissions are set only after QSettings has written, so they apply to the file as written.
    m_settings.reset(); // writes the file
    PrivateFiles::restrictFile(file);
    PrivateFiles::restrictFolder(QFileInfo(file).path());
}

QString SettingsKey::storedName(const QString& name) const
{
    // The first stored name equal apart from case wins; with none, the caller's spelling is
    // returned, which a write then stores as new.
    const QStringList names = m_settings->childKeys();
    for (const QString& stored : names) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return name;
}

bool SettingsKey::hasValue(const QString& name) const
{
    return m_settings->contains(storedName(name));
}

std::optional<QString> SettingsKey::payload(const QString& name, QStringView tag) const
{
    const QVariant value = m_settings->value(storedName(name));
    // Only string values qualify; a QSettings value of another type reads as missing.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (text.startsWith(tag))
        return text.mid(tag.size());
    // Hand-written values without a type prefix count as strings.
    const bool tagged =
        text.startsWith(kStringTag) || text.startsWith(kIntegerTag) || text.startsWith(kDateTimeTag);
    // Example: "10" read as a string gives "10", read as an integer gives nothing; "dword:10" read
    // as a string gives nothing.
    if (tag == kStringTag && !tagged)
        return text;
    return std::nullopt;
}

std::optional<qint32> SettingsKey::readInteger(const QString& name) const
{
    const auto text = payload(name, kIntegerTag);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    // Text that is not a 32-bit integer, such as "dword:abc" or a number past the int range, reads
    // as missing.
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> SettingsKey::readBool(const QString& name) const
{
    const auto value = readInteger(name);
    if (!value)
        return std::nullopt;
    return *value != 0;
}

std::optional<QString> SettingsKey::readString(const QString& name) const
{
    return payload(name, kStringTag);
}

std::optional<double> SettingsKey::readDateTime(const QString& name) const
{
    const auto text = payload(name, kDateTimeTag);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool SettingsKey::writeTagged(const QString& name, QStringView tag, const QString& payload)
{
    if (!m_writable)
        return false;
    const QString stored = storedName(name);
    // A differently cased old entry is removed first, so writing "Left" over a stored "left"
    // leaves one value spelled "Left".
    if (stored != name)
        m_settings->remove(stored);
    // Written to disk when the key is closed; the scope was found writable when it was opened.
    m_settings->setValue(name, tag.toString() + payload);
    // Tells the destructor that a private file needs its permissions tightened.
    m_written = true;
    return true;
}

bool SettingsKey::removeValue(const QString& name)
{
    if (!m_writable)
        return false;
    m_settings->remove(storedName(name));
    m_written = true;
    return true;
}

bool SettingsKey::writeInteger(const QString& name, qint32 value)
{
    return writeTagged(name, kIntegerTag, QString::number(value));
}

bool SettingsKey::writeBool(const QString& name, bool value)
{
    return writeInteger(name, value ? 1 : 0);
}

bool SettingsKey::writeString(const QString& name, const QString& value)
{
    return writeTagged(name, kStringTag, value);
}

bool SettingsKey::writeDateTime(const QString& name, double dayCount)
{
    return writeTagged(name, kDateTimeTag, QString::number(dayCount, 'g', 17));
}

QStringList SettingsKey::subKeyNames() const
{
    // Sub-keys are the INI child groups of the current group; values are not listed.
    return m_settings->childGroups();
}
