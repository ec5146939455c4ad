#include "weather/json_body.h"

#include "platform/log_guard.h"
#include "platform/utf8.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <cmath>

namespace sky::weather {

namespace {

// A 40-step forecast, the largest answer the services send, is about 16 KB; a body beyond
// 1 MiB is no answer of theirs and is refused before parsing, as a parse failure.
constexpr std::size_t kMaxBodyBytes = std::size_t(1) << 20;
// Bytes of the body in its debug line: enough to recognise an error page.
constexpr std::size_t kMaxLoggedBodyBytes = 2000;
constexpr std::size_t kMaskedBodyBytes = 64 * 1024;

// The logged body stays on one line (control characters and the Unicode line breaks
// U+0085, U+2028 and U+2029 escaped), never shows a key parameter's value, and holds at
// most kMaxLoggedBodyBytes of the body, cut at a character boundary and marked "…".
std::string log_safe(std::string_view whole_body)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // Masked before the cut, so a value running past it is hidden whole; far more of the
    // body than is logged, so no value can start in the logged part and end unmasked. The
    // configured keys go first, whole: a key holding "key=" is never half hidden.
    const std::string body = log_guard_mask(whole_body.substr(0, kMaskedBodyBytes));
    std::string out;
    out.reserve(std::min(body.size(), kMaxLoggedBodyBytes) + 16);
    std::size_t i = 0;
    while (i < body.size()) {
        if (out.size() >= kMaxLoggedBodyBytes) break;
        const auto c = static_cast<unsigned char>(body[i]);
        const std::string_view rest = std::string_view(body).substr(i);
        if (rest.substr(0, 2) == "\xC2\x85") { out += "\\u0085"; i += 2; continue; }
        if (rest.substr(0, 3) == "\xE2\x80\xA8") { out += "\\u2028"; i += 3; continue; }
        if (rest.substr(0, 3) == "\xE2\x80\xA9") { out += "\\u2029"; i += 3; continue; }
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) { out += "\\x"; out += hex[c >> 4]; out += hex[c & 0x0F]; }
        else out += body[i];
        ++i;
    }
    if (i < body.size() || whole_body.size() > kMaskedBodyBytes) {
        utf8_drop_cut_tail(out);
        out += "\xE2\x80\xA6 (" + std::to_string(whole_body.size()) + " bytes)";
    }
    return out;
}

} // namespace

QJsonValue member(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)); }

QJsonObject object_at(const QJsonObject& o, const char* key) { return member(o, key).toObject(); }

bool has_object(const QJsonObject& o, const char* key) { return member(o, key).isObject(); }

std::optional<double> number_at(const QJsonObject& o, const char* key)
{
    const QJsonValue v = member(o, key);
    if (!v.isDouble()) return std::nullopt;
    return v.toDouble();
}

// Whole numbers within +-9e15 (exact in a double); anything else counts as absent.
std::optional<std::int64_t> integer_at(const QJsonObject& o, const char* key)
{
    const auto d = number_at(o, key);
    if (!d || std::trunc(*d) != *d || std::fabs(*d) > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(*d);
}

std::optional<std::string> text_at(const QJsonObject& o, const char* key)
{
    const QJsonValue v = member(o, key);
    if (!v.isString()) return std::nullopt;
    return v.toString().toStdString();
}

std::optional<std::int64_t> utc_offset_at(const QJsonObject& o, const char* key)
{
    const auto offset = integer_at(o, key);
    if (!offset || *offset < -kMostUtcOffsetSeconds || *offset > kMostUtcOffsetSeconds) return std::nullopt;
    return offset;
}

std::optional<QJsonObject> parse_answer_object(std::string_view body)
{
    if (body.size() > kMaxBodyBytes) return std::nullopt; // refused unread
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

void log_parse_failure(const char* decoder, std::string_view body)
{
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    const std::string line = std::string(decoder) + ": json parsing failed: " + log_safe(body);
    qDebug().noquote() << QString::fromStdString(line);
}


} // namespace sky::weather
