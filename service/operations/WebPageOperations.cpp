// The service's web pages that the client opens in the user's browser.
#include "http/WebPages.h"

namespace {

// The service keeps only password hashes, so a forgotten password cannot be sent back; the
// page sends the user to the administrator.
QByteArray forgotPasswordPage(OperationContext&)
{
    return QByteArrayLiteral(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Forgot your password?</title>
</head>
<body>
<h1>Forgot your password?</h1>
<p>This service keeps passwords only in a form that cannot be read back, so nobody can send you
your current password, and there is no reset by e-mail.</p>
<p>Please contact the administrator of this service. The administrator manages accounts on the
service's computer; new accounts are created there with:</p>
<pre>plomo-service adduser &lt;e-mail&gt; &lt;password&gt; &lt;first name&gt; &lt;last name&gt; --data &lt;data folder&gt;</pre>
<p>Once the administrator has given you a working account, sign in again with its e-mail address
and password.</p>
</body>
</html>
)");
}

const WebPageGroup pages({
    {"forgotpwd", "text/html; charset=utf-8", &forgotPasswordPage},
});

} // namespace
