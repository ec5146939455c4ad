/*
 * Reads parameters out of a raw query string and builds JSON answers. query_value splits the query
 * while it is still encoded and only then decodes each name and value through percent_decode, so
 * an escaped separator stays part of its value.
 */
#include "http_message.h"

#include <QJsonDocument>
#include <QStringDecoder>

namespace {

int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<QByteArray> percent_decode(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out.append(' ');
        } else if (c == '%') {
            // Both digits must be present: "%41" has size 3 and gives 4 * 16 + 1 = 65, "A", while
            // "%4" fails.
            if (i + 2 >= in.size())
                return std::nullopt;
            const int hi = hex_value(in[i + 1]), lo = hex_value(in[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out.append(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

// With "q=a%26b" the value of q is "a&b". A parameter without "=" yields an empty string, not
// nothing. The malformed flag is never reset here, so the caller must start it at false.
std::optional<QString> HttpRequest::query_value(const char* name, bool* malformed) const
{
    if (query.isEmpty())
        return std::nullopt;
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const auto decoded_key = percent_decode(key);
        // A name with a broken escape is skipped without setting malformed.
        if (!decoded_key || *decoded_key != name)
            continue;
        const auto value = percent_decode(eq < 0 ? QByteArray() : pair.mid(eq + 1));
        if (!value) {
            if (malformed) *malformed = true;
            return std::nullopt;
        }
        auto decoder = QStringDecoder(QStringDecoder::Utf8);
        QString text = decoder(*value);
        if (decoder.hasError()) {
            if (malformed) *malformed = true;
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

HttpResponse HttpResponse::json(int status, const QJsonObject& body)
{
    HttpResponse r;
    r.status = status;
    r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return r;
}
