#pragma once

#include "requests/OperationRegistry.h"

#include <QString>
#include <initializer_list>

// The service's web pages: "/<name>.dbsp" at the root of the site (not under "/operations/"),
// open to anyone, by GET or POST. A page's handler runs like an Access::Open operation (one
// transaction, request fields from the query or body) and returns the page's body.
//
//     const WebPageGroup pages({
//         {"forgotpwd", "text/html; charset=utf-8", &forgotPasswordPage},
//     });
struct WebPageSpec
{
    const char* name; // as in the path; looked up without regard to letter case
    const char* contentType;
    OperationHandler handler;
};

class WebPageGroup
{
public:
    WebPageGroup(std::initializer_list<WebPageSpec> pages);
};

namespace WebPageRegistry {
// The page of that name, or nullptr.
const WebPageSpec* find(const QString& name);
} // namespace WebPageRegistry
