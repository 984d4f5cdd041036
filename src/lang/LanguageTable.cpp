/*
 * Loads one compiled catalogue per interface language from a folder and keeps English permanently
 * installed in the application as the base, adding the active language's catalogue and Qt's own
 * catalogue on top when it is not English. The static s_current points at the single live table,
 * so text() and locale() work through it and fall back to the key or to English when no table
 * exists. Ids "<table>.<key>" are lower-cased into context-less UTF-8 message ids. The constructor
 * must run before setLanguage(), and the destructor clears the shared pointer.
 */
#include "lang/LanguageTable.h"

#include "lang/LangLog.h"
#include "util/Errors.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Set only at the end of a constructor that succeeded, so a constructor that throws leaves it
// null; the destructor resets it.
LanguageTable* s_current = nullptr;

// File name part of each language's table, in LANGUAGEID order.
constexpr std::array<const char*, 3> kLanguageCodes = {"en", "es", "de"};

// LANGUAGEID 1; minus one it is also index 0 of the per-language arrays.
constexpr int kEnglish = static_cast<int>(Language::English);

// Indexed by LANGUAGEID - 1, like kLanguageCodes: id 2 gives QLocale::Spanish.
constexpr std::array<QLocale::Language, 3> kLocaleLanguages = {QLocale::English, QLocale::Spanish,
                                                               QLocale::German};

// Ids are 1-based: 1 to 3 pass, while 0 and 4 fail. This check guards every id - 1 array index
// below.
bool isKnownLanguage(int languageId)
{
    return languageId >= 1 && languageId <= static_cast<int>(kLanguageCodes.size());
}

// Table "dtmAppData" with key "stLANGUAGENAME" gives "dtmappdata.stlanguagename", so two spellings
// that differ only in case reach the same id.
QByteArray messageId(QStringView table, QStringView key)
{
    return (table.toString() + QLatin1Char('.') + key.toString()).toLower().toUtf8();
}

} // namespace

LanguageTable::LanguageTable(const QString& directory, QObject* parent) : QObject(parent)
{
    // Checked before any loading, so a second table throws without touching files or translators.
    if (s_current)
        throw EPlomoError(QStringLiteral("A language table is already loaded"));
    // A missing non-English catalogue only leaves its slot null, so a later setLanguage() to that
    // id returns false. Qt's texts are still tried for every non-English id.
    for (int id : languageIds()) {
        auto translator = std::make_unique<QTranslator>();
        const QString file = QStringLiteral("%1/plomo_%2.qm").arg(directory, kLanguageCodes[id - 1]);
        if (translator->load(file)) {
            m_translators[id - 1] = std::move(translator);
        } else if (id == kEnglish) {
            throw EPlomoError(QStringLiteral("The English language table %1 could not be loaded").arg(file));
        } else {
            qCWarning(lcLang) << "Language table" << file << "could not be loaded";
        }
        if (id != kEnglish)
            m_qtTranslators[id - 1] = loadQtTexts(id);
    }
    // Only English is installed here. Because m_languageId starts as English, no later switch
    // removes it, and it stays the fallback beneath the others.
    QCoreApplication::installTranslator(translator(kEnglish));
    s_current = this;
}

LanguageTable::~LanguageTable()
{
    // Clears the shared pointer only when it points at this object.
    if (s_current == this)
        s_current = nullptr;
}

LanguageTable* LanguageTable::current()
{
    return s_current;
}

QString LanguageTable::text(QStringView table, QStringView key)
{
    // Without a table the key comes back as it is: ("fMain", "stHello") gives "stHello".
    return s_current ? s_current->lookup(table, key) : key.toString();
}

bool LanguageTable::setLanguage(int languageId)
{
    if (!isKnownLanguage(languageId)) {
        qCWarning(lcLang) << "Unknown language id" << languageId;
        return false;
    }
    if (languageId == m_languageId)
        return true;
    // Null when that language's catalogue failed to load; the return comes before any state
    // changes.
    QTranslator* next = translator(languageId);
    if (!next)
        return false;

    // The id changes first: windows that handle the LanguageChange events below read it.
    const int previous = m_languageId;
    m_languageId = languageId;
    // English is never removed; only a previous non-English pair of translators is.
    if (previous != kEnglish) {
        QCoreApplication::removeTranslator(m_qtTranslators[previous - 1].get());
        QCoreApplication::removeTranslator(translator(previous));
    }
    if (languageId != kEnglish) {
        QCoreApplication::installTranslator(next);
        // Qt's texts go in after ours, so they are searched before ours.
        if (QTranslator* qt = m_qtTranslators[languageId - 1].get())
            QCoreApplication::installTranslator(qt);
    }
    qCInfo(lcLang) << "Interface language set to" << kLanguageCodes[languageId - 1];
    // Sent only after the translators have been swapped.
    emit languageChanged(languageId);
    return true;
}

QLocale LanguageTable::locale()
{
    // With Spanish active and the default locale es_MX, the default is kept with its formats. With
    // a default of en_US, QLocale(Spanish) is returned.
    const QLocale::Language language = kLocaleLanguages[(s_current ? s_current->m_languageId : kEnglish) - 1];
    const QLocale program;
    return program.language() == language ? program : QLocale(language);
}

QString LanguageTable::languageName(int languageId) const
{
    if (!isKnownLanguage(languageId))
        return {};
    if (QTranslator* own = translator(languageId)) {
        // Asks only that language's own catalogue, with no English fallback, so each menu entry
        // names itself. Without a name it shows the code, such as "de".
        const QString name = own->translate(nullptr, messageId(u"dtmAppData", u"stLANGUAGENAME").constData());
        if (!name.isEmpty())
            return name;
    }
    return QString::fromLatin1(kLanguageCodes[languageId - 1]);
}

QList<int> LanguageTable::languageIds()
{
    // Listed in id order 1 to 3, which the constructor uses as indices.
    return {static_cast<int>(Language::English), static_cast<int>(Language::Spanish),
            static_cast<int>(Language::German)};
}

std::optional<QString> LanguageTable::find(QStringView table, QStringView key) const
{
    const QByteArray id = messageId(table, key);
    // Active language first, then English; while English is active it is asked twice. An empty
    // translation counts as missing.
    for (QTranslator* source : {translator(m_languageId), translator(kEnglish)}) {
        if (!source)
            continue;
        QString found = source->translate(nullptr, id.constData());
        if (!found.isEmpty())
            return found;
    }
    return std::nullopt;
}

QString LanguageTable::lookup(QStringView table, QStringView key) const
{
    return find(table, key).value_or(key.toString());
}

std::unique_ptr<QTranslator> LanguageTable::loadQtTexts(int languageId)
{
    // "qt_<code>.qm" gathers the catalogues of Qt's modules (standard buttons, file and print
    // dialogs, the web view's menus); Qt's own texts are English without it.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Id 3 gives "qt_de".
    const QString name = QStringLiteral("qt_%1").arg(QLatin1String(kLanguageCodes[languageId - 1]));
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, folder))
        return translator;
    qCWarning(lcLang) << "Qt's texts" << name << "are not installed in" << folder;
    return nullptr;
}

QTranslator* LanguageTable::translator(int languageId) const
{
    // Null for an unknown id or for a catalogue that did not load.
    return isKnownLanguage(languageId) ? m_translators[languageId - 1].get() : nullptr;
}
