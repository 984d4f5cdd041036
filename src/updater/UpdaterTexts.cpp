/*
 * Keeps two translators installed in the application: the English table once for the whole run,
 * and on each activate call a Spanish or German table that replaces the one before. text builds
 * the id "fupdater." plus the lowercased key and looks it up with qtTrId, so the key "cMSG_ERROR"
 * looks up "fupdater.cmsg_error".
 */
#include "updater/UpdaterTexts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <array>
#include <memory>

namespace UpdaterTexts {

namespace {

std::unique_ptr<QTranslator> s_english;
std::unique_ptr<QTranslator> s_active;

} // namespace

void activate(int languageId)
{
    static constexpr std::array<const char*, 3> codes = {"en", "es", "de"};
    if (!s_english) {
        s_english = std::make_unique<QTranslator>();
        if (s_english->load(QStringLiteral(":/i18n/plomo_en.qm")))
            QCoreApplication::installTranslator(s_english.get());
    }
    if (s_active) {
        QCoreApplication::removeTranslator(s_active.get());
        s_active.reset();
    }
    // Language 1, and any id outside 2..3, leaves only English installed. For 3, codes[2] gives
    // "de", so plomo_de.qm is loaded.
    if (languageId >= 2 && languageId <= 3) {
        s_active = std::make_unique<QTranslator>();
        if (s_active->load(
                QStringLiteral(":/i18n/plomo_%1.qm").arg(QLatin1String(codes[size_t(languageId - 1)]))))
            QCoreApplication::installTranslator(s_active.get());
    }
}

QString text(const char* key)
{
    const QByteArray id = QByteArray("fupdater.") + QByteArray(key).toLower();
    return qtTrId(id.constData());
}

} // namespace UpdaterTexts
