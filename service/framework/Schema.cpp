/*
 * Collects schema parts that static objects register, then runs their scripts in ascending order
 * inside one transaction.
 */
#include "framework/Schema.h"

#include <algorithm>
#include <vector>

namespace {

struct Part
{
    int order;
    const char* name;
    const char* script;
};

// Function-local so that registrations from other files' static objects find it constructed.
std::vector<Part>& parts()
{
    static std::vector<Part> all;
    return all;
}

} // namespace

SchemaPart::SchemaPart(int order, const char* name, const char* script)
{
    parts().push_back({order, name, script});
}

namespace Schema {

void apply(SqlConnection& db)
{
    // Sorts a copy; stable_sort keeps parts with equal order in registration order, which across
    // files follows static initialization order.
    std::vector<Part> ordered = parts();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Part& a, const Part& b) { return a.order < b.order; });
    Transaction transaction(db);
    for (const Part& part : ordered) {
        try {
            db.executeScript(QString::fromUtf8(part.script));
        } catch (const EStorageError& e) {
            // The part's name is put in front of the message, so the error tells which script
            // failed.
            throw EStorageError(
                QStringLiteral("Schema part %1: %2").arg(QLatin1String(part.name), e.message()));
        }
    }
    transaction.commit();
}

} // namespace Schema
