#pragma once
// Reading the services' JSON bodies, shared by the decoders: a body parsed once into an
// object, members read by name (a member of the wrong type is absent), and the one debug
// line of a body that is no JSON object, kept short, on one line and free of key values.

#include <QJsonObject>
#include <QJsonValue>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky::weather {

// The body's object; nothing for a body that is not a JSON object or is over 1 MiB.
std::optional<QJsonObject> parse_answer_object(std::string_view body);
// "<decoder>: json parsing failed: " and the body's first 2000 bytes, escaped and masked.
void log_parse_failure(const char* decoder, std::string_view body);

QJsonValue member(const QJsonObject& o, const char* key);
QJsonObject object_at(const QJsonObject& o, const char* key);
bool has_object(const QJsonObject& o, const char* key);
std::optional<double> number_at(const QJsonObject& o, const char* key);
// Whole numbers within +-9e15 (exact in a double); anything else counts as absent.
std::optional<std::int64_t> integer_at(const QJsonObject& o, const char* key);
std::optional<std::string> text_at(const QJsonObject& o, const char* key);

// No place keeps a time more than 18 hours from UTC (ISO 8601's widest offset).
inline constexpr std::int64_t kMostUtcOffsetSeconds = 18 * 3600;
// An offset from UTC in seconds; absent beyond +-18 hours, as for a hostile 9e15.
std::optional<std::int64_t> utc_offset_at(const QJsonObject& o, const char* key);

} // namespace sky::weather
