#pragma once
// Access keys never reach a log line or a screen. A service or proxy may echo a request
// back in any spelling (the address percent-encoded once or twice, a JSON or HTML page
// quoting it), so a key is looked for in all of them, and the value of anything named
// like a key is hidden even when the key itself is unknown here. Pure text functions.

#include <span>
#include <string>
#include <string_view>

namespace sky {

inline constexpr std::string_view kMaskedKey = "***";

// Every spelling of each non-empty key of `keys` becomes kMaskedKey, whatever characters
// the key has and in any letter case: each of its characters may stand as itself,
// percent-encoded any number of times (hex digits of either case), JSON-escaped
// ("\u0026", "\/"), as an HTML entity ("&amp;", "&#38;") or, for a space, as "+", mixed
// freely. A key cut off by the text's end or by an ellipsis ("…") is hidden too, from its
// first 4 characters on. Then the key parameters, as mask_key_parameters does: after the
// whole keys, so that a key holding text like "key=" is never cut in two by its own
// parameter's masking.
std::string mask_keys(std::string_view text, std::span<const std::string> keys);

// The value of every key-like parameter becomes kMaskedKey: a name ending in "appid" or
// "key" (any case) followed by "=" as it stands, percent-encoded once or twice, or
// JSON-escaped, up to the next character that ends a value in an address or a page (a
// space or control character, & # " ' < > or a backslash other than "\/"); and the value
// of a JSON member so named ("appid": "...") up to its closing quote.
std::string mask_key_parameters(std::string_view text);

} // namespace sky
