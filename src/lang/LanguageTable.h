#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>

class QTranslator;

// The interface languages by their LANGUAGEID number.
enum class Language : int { English = 1, Spanish = 2, German = 3 };

// The language table: every text the program chooses at run time, and every control caption, by
// the id "<table>.<key>" (a window's own table, or "dtmAppData" for texts shared by windows).
// Ids ignore letter case. The English translator is installed into the application under the
// active one, so a text missing in the active language falls back to English, and every switch
// sends QEvent::LanguageChange to the open windows. Qt's own texts (standard buttons, its dialogs)
// follow the active language where the system has them. One table exists at a time.
class LanguageTable : public QObject
{
    Q_OBJECT

public:
    // Loads "<directory>/plomo_<en|es|de>.qm" and activates English. Throws EPlomoError when the
    // English table cannot be loaded or another LanguageTable is alive.
    explicit LanguageTable(const QString& directory = QStringLiteral(":/i18n"), QObject* parent = nullptr);
    ~LanguageTable() override;

    // The live table, or nullptr when none has been created.
    static LanguageTable* current();

    // Text of the id in the current table, or the key itself when no table or no text exists,
    // so that a missing text shows up on screen instead of an empty caption.
    static QString text(QStringView table, QStringView key);

    // Activates a language by its LANGUAGEID number. An unknown number, or a language whose table
    // could not be loaded, leaves the active language as it was and gives false.
    bool setLanguage(int languageId);
    bool setLanguage(Language language) { return setLanguage(static_cast<int>(language)); }
    int languageId() const { return m_languageId; }

    // The language's own name ("Español"), for language menus; independent of the active language.
    QString languageName(int languageId) const;
    static QList<int> languageIds();

    // The locale of the active language, for dates, month names and times: the program's default
    // locale when it speaks that language (its territory's formats), else the language's own.
    // English without a table.
    static QLocale locale();

    // Text of the id in the active language, else in English; nullopt when neither has one.
    std::optional<QString> find(QStringView table, QStringView key) const;
    // As find(), with the key itself as the last fallback.
    QString lookup(QStringView table, QStringView key) const;

signals:
    void languageChanged(int languageId);

private:
    QTranslator* translator(int languageId) const;
    // Qt's own texts in a language (none for English), or nullptr when they are not installed.
    static std::unique_ptr<QTranslator> loadQtTexts(int languageId);

    std::array<std::unique_ptr<QTranslator>, 3> m_translators;
    std::array<std::unique_ptr<QTranslator>, 3> m_qtTranslators; // Qt's own texts, installed above ours
    int m_languageId = static_cast<int>(Language::English);
};
