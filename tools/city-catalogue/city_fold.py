"""How the catalogue folds a name into the keys it is searched by. The app folds a typed
text the same way (src/weather/city_fold.cpp, city_fold and city_key_variants); its tests check every key of the table against its own
folding, so the two must change together.

- fold: NFKD, marks dropped, simple case folding, apostrophes dropped, a few letters
  that carry their mark inside them spelled plainly (ß ss, ø o, æ ae, ł l ...), any
  other non-letter a single space: "Saint-Étienne" -> "saint etienne".
- expanded fold: the same, but ü ö ä (a diaeresis on u, o, a) add an e, å adds an a
  and ø is oe, as German and Nordic writers spell them without the marks:
  "München" -> "muenchen", "Århus" -> "aarhus".
- canonical words: St, Sankt -> saint; Ste -> sainte; Ft -> fort; Mt -> mount; a word
  ending in "iy" ends in "y" ("Nizhniy" -> "nizhny").
"""

import unicodedata

APOSTROPHES = {"'", "`", "\u2018", "\u2019", "\u02BB", "\u02BC", "\u00B4"}
UNMARKED = {"ß": "ss", "ø": "o", "æ": "ae", "œ": "oe", "ł": "l", "đ": "d", "ð": "d", "þ": "th",
            "ı": "i", "ħ": "h", "ŧ": "t"}
ABBREVIATIONS = {"st": "saint", "sankt": "saint", "ste": "sainte", "ft": "fort", "mt": "mount"}
MARKS = ("Mn", "Mc", "Me")


def _simple_fold(ch):
    # Qt folds one code point into one (simple case folding); Python's casefold is the
    # full one, so take it only where it stays one code point.
    f = ch.casefold()
    if len(f) == 1:
        return f
    low = ch.lower()
    return low if len(low) == 1 else ch


def fold(text, expand=False):
    out = []

    def separate():
        if out and out[-1] != " ":
            out.append(" ")

    for ch in unicodedata.normalize("NFKD", text):
        if unicodedata.category(ch) in MARKS:
            if expand and out:
                if ch == "\u0308" and out[-1][-1] in "uoa":
                    out.append("e")
                elif ch == "\u030A" and out[-1][-1] == "a":
                    out.append("a")
            continue
        c = _simple_fold(ch)
        if c in APOSTROPHES:
            continue
        if expand and c == "ø":
            out.append("oe")
        elif c in UNMARKED:
            out.append(UNMARKED[c])
        elif unicodedata.category(c)[0] in "LN":
            out.append(c)
        else:
            separate()
    while out and out[-1] == " ":
        out.pop()
    return "".join(out)


def canonical_words(folded, last_complete=True):
    words = folded.split(" ")
    for i, w in enumerate(words):
        complete = last_complete or i + 1 < len(words)
        if complete and w in ABBREVIATIONS:
            words[i] = ABBREVIATIONS[w]
        elif len(w) >= 4 and w.endswith("iy"):
            words[i] = w[:-2] + "y"
    return " ".join(words)


def key_variants(text):
    """The keys a name is found by, its plain fold first; no key repeats."""
    plain = fold(text)
    expanded = fold(text, expand=True)
    out = []
    for k in (plain, expanded, canonical_words(expanded), canonical_words(plain)):
        if k and k not in out:
            out.append(k)
    return out
