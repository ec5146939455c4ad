#pragma once
// How the city catalogue compares names: every name of its table and every typed text is
// folded to the same plain form, and looked up by the few spellings people use for it.
// tools/city-catalogue/city_fold.py folds the table's keys the same way.

#include <string>
#include <string_view>
#include <vector>

namespace sky::weather {

// Lower case, accents and apostrophes dropped, any other non-letter a single space:
// "Saint-Étienne" and "saint etienne" both fold to "saint etienne". Expanded, ü ö ä
// also add an e, å an a and ø is oe, as written without the marks: "München" folds
// to "muenchen".
std::string city_fold(std::string_view utf8, bool expanded = false);

// Every key a text is looked up by, its plain fold first: also the expanded fold and
// both with St, Sankt, Ste, Ft and Mt written out and a final "iy" as "y". A word is
// written out only when complete: followed by more text, or the last one when
// `last_word_complete` (a name, or a typed text ending in a space or a full stop).
std::vector<std::string> city_key_variants(std::string_view utf8, bool last_word_complete = true);

// Whether every byte is ASCII (no fold of it differs from the plain one).
bool ascii_text(std::string_view s);

} // namespace sky::weather
