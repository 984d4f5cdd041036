#include "util/LibStringUtils.h"

#include "util/Errors.h"

#include <QLocale>
#include <cmath>
#include <vector>

int IntOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double FloatOrZero(const QString& text)
{
    // Digits grouped with the locale's thousands separator are not taken: "1,5" typed in an English
    // locale must not become 15.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void SetListValue(QStringList* list, const QString& name, const QString& value)
{
    if (!list)
        throw EPlomoError(QStringLiteral("The list is nil"));
    for (qsizetype i = 0; i < list->size(); ++i) {
        const QString& line = list->at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq) == name) {
            list->removeAt(i);
            break;
        }
    }
    list->append(name + QLatin1Char('=') + value);
}

QString ReverseText(const QString& text)
{
    // Code points, not UTF-16 units: a surrogate pair stays in its order.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = text.size(); i > 0;) {
        --i;
        if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) {
            result.append(text.at(i - 1));
            result.append(text.at(i));
            --i;
        } else {
            result.append(text.at(i));
        }
    }
    return result;
}

namespace {

// The pattern as alternating literal runs and single '*' tokens; an empty string stands for '*'.
std::vector<QString> patternTokens(const QString& pattern)
{
    std::vector<QString> tokens;
    QString literal;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*')) {
            if (!literal.isEmpty())
                tokens.push_back(std::exchange(literal, QString()));
            tokens.emplace_back();
        } else {
            literal.append(c);
        }
    }
    if (!literal.isEmpty())
        tokens.push_back(literal);
    return tokens;
}

// Left-to-right matching: a pattern that starts with a literal is anchored at the start, one that
// ends with a literal at the end, and each '*' in between takes the shortest text before the next
// literal run (leftmost placement never loses a match that exists).
bool matchFromLeft(const QString& text, const QString& pattern, QStringList& pieces)
{
    const std::vector<QString> tokens = patternTokens(pattern);
    if (tokens.empty())
        return text.isEmpty();

    qsizetype pos = 0;
    std::size_t t = 0;
    if (!tokens[0].isEmpty()) {
        if (tokens.size() == 1)
            return text == tokens[0];
        if (!text.startsWith(tokens[0]))
            return false;
        pos = tokens[0].size();
        t = 1;
    }
    for (; t < tokens.size(); ++t) {
        if (!tokens[t].isEmpty())
            continue; // a literal run already consumed by the '*' before it
        if (t + 1 == tokens.size()) {
            pieces.append(text.mid(pos));
            return true;
        }
        const QString& next = tokens[t + 1];
        if (next.isEmpty()) {
            pieces.append(QString());
            continue;
        }
        if (t + 2 == tokens.size()) {
            const qsizetype start = text.size() - next.size();
            if (start < pos || !text.endsWith(next))
                return false;
            pieces.append(text.mid(pos, start - pos));
            return true;
        }
        const qsizetype found = text.indexOf(next, pos);
        if (found < 0)
            return false;
        pieces.append(text.mid(pos, found - pos));
        pos = found + next.size();
    }
    return true;
}

} // namespace

bool MatchPattern(const QString& text, const QString& pattern, QStringList* pieces)
{
    if (!pieces)
        throw EPlomoError(QStringLiteral("The elements are null"));
    pieces->clear();
    const bool freeStart = pattern.startsWith(QLatin1Char('*'));
    const bool literalEnd = !pattern.isEmpty() && !pattern.endsWith(QLatin1Char('*'));
    if (!(freeStart && literalEnd))
        return matchFromLeft(text, pattern, *pieces);

    // Matched from the right so that the shortest pieces are taken at the end of the text.
    QStringList reversed;
    const bool matched = matchFromLeft(ReverseText(text), ReverseText(pattern), reversed);
    for (qsizetype i = reversed.size(); i > 0; --i)
        pieces->append(ReverseText(reversed.at(i - 1)));
    return matched;
}

bool ScanPattern(const QString& text, const QString& pattern, std::initializer_list<QString*> outputs)
{
    QStringList pieces;
    const bool matched = MatchPattern(text, pattern, &pieces);
    qsizetype i = 0;
    for (QString* output : outputs) {
        if (output)
            *output = i < pieces.size() ? pieces.at(i) : QString();
        ++i;
    }
    return matched;
}

QString HexEncode(const QByteArray& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    QString result(bytes.size() * 2, Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QLatin1Char(digits[b >> 4]);
        *out++ = QLatin1Char(digits[b & 0x0F]);
    }
    return result;
}

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QByteArray HexDecode(const QString& text)
{
    // A character that is not an upper-case hex digit keeps the nibble that the same position had
    // in the previous pair; stored values were always written upper-case.
    QByteArray result;
    result.reserve(text.size() / 2);
    int high = 0;
    int low = 0;
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        if (const int v = hexDigitValue(text.at(i)); v >= 0)
            high = v;
        if (const int v = hexDigitValue(text.at(i + 1)); v >= 0)
            low = v;
        result.append(static_cast<char>((high << 4) | low));
    }
    return result;
}

QString QuotedList(const QStringList& items)
{
    // A quote inside an item is doubled, so the result is always a list of SQL string literals.
    QStringList quoted;
    quoted.reserve(items.size());
    for (const QString& item : items) {
        QString escaped = item;
        escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
        quoted.append(QLatin1Char('\'') + escaped + QLatin1Char('\''));
    }
    return quoted.join(QLatin1Char(','));
}

namespace {

// Characters that have their own entity in generated HTML; null when the character is copied.
const char* characterEntity(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
        return "&#39;";
    case u';':
        return "&#59;";
    case u'"':
        return "&#34;";
    case 0x00F1:
        return "&#241;";
    case 0x00D1:
        return "&#209;";
    default:
        return nullptr;
    }
}

void appendEscaped(QString& out, QStringView text)
{
    for (const QChar c : text) {
        if (const char* entity = characterEntity(c))
            out.append(QLatin1String(entity));
        else
            out.append(c);
    }
}

bool endsLinkWord(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool startsWordAfter(QChar c)
{
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';');
}

// The length of a line break at i (CR LF, a lone LF, or the two characters backslash and n), or 0.
qsizetype lineBreakAt(const QString& text, qsizetype i)
{
    const QStringView rest = QStringView(text).mid(i);
    if (rest.startsWith(u"\r\n") || rest.startsWith(u"\\n"))
        return 2;
    if (rest.startsWith(u'\n'))
        return 1;
    return 0;
}

} // namespace

QString TextToHtml(const QString& text)
{
    static const struct
    {
        const char16_t* input;
        const char* output;
    } symbols[] = {{u"(R)", "&#174;"}, {u"(C)", "&#169;"}, {u"+-", "&#177;"}};

    QString out;
    out.reserve(text.size() + text.size() / 4);
    bool wordStart = true;
    qsizetype i = 0;
    while (i < text.size()) {
        const QStringView rest = QStringView(text).mid(i);
        if (const qsizetype n = lineBreakAt(text, i)) {
            out.append(QLatin1String("<br>"));
            i += n;
            wordStart = true;
            continue;
        }
        if (wordStart) {
            const bool www = rest.startsWith(u"www.", Qt::CaseInsensitive);
            if (www || rest.startsWith(u"http://", Qt::CaseInsensitive) ||
                rest.startsWith(u"ftp://", Qt::CaseInsensitive)) {
                qsizetype end = i;
                while (end < text.size() && !endsLinkWord(text.at(end)))
                    ++end;
                const QStringView word = QStringView(text).mid(i, end - i);
                out.append(QLatin1String("<a href=\""));
                if (www)
                    out.append(QLatin1String("http://"));
                appendEscaped(out, word);
                out.append(QLatin1String("\">"));
                appendEscaped(out, word);
                out.append(QLatin1String("</a>"));
                i = end;
                wordStart = false;
                continue;
            }
        }
        bool replaced = false;
        for (const auto& symbol : symbols) {
            if (rest.startsWith(QStringView(symbol.input))) {
                out.append(QLatin1String(symbol.output));
                i += QStringView(symbol.input).size();
                replaced = true;
                break;
            }
        }
        if (replaced) {
            wordStart = false;
            continue;
        }
        const QChar c = text.at(i);
        appendEscaped(out, QStringView(&c, 1));
        wordStart = startsWordAfter(c);
        ++i;
    }
    return out;
}

namespace {

// The tag name of "<name ...>" or "</name>" starting at '<', in lower case.
QString tagName(QStringView tag, bool* closing)
{
    qsizetype i = 1;
    *closing = i < tag.size() && tag.at(i) == QLatin1Char('/');
    if (*closing)
        ++i;
    const qsizetype start = i;
    while (i < tag.size() && tag.at(i).isLetterOrNumber())
        ++i;
    return tag.mid(start, i - start).toString().toLower();
}

} // namespace

QString HtmlToText(const QString& html)
{
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('<')) {
            out.append(c);
            ++i;
            continue;
        }
        // A tag runs to the next '>'; one left open swallows the rest of the input.
        qsizetype close = html.indexOf(QLatin1Char('>'), i);
        if (close < 0)
            close = html.size() - 1;
        bool closing = false;
        const QString name = tagName(QStringView(html).mid(i, close - i + 1), &closing);
        if (name == QLatin1String("br")) {
            out.append(QLatin1String("\r\n"));
        } else if (name == QLatin1String("style") && !closing) {
            const qsizetype end = html.indexOf(QLatin1String("</style"), close + 1, Qt::CaseInsensitive);
            close = end < 0 ? html.size() - 1 : html.indexOf(QLatin1Char('>'), end);
            if (close < 0)
                close = html.size() - 1;
        }
        i = close + 1;
    }
    return out;
}
