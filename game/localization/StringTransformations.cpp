/*
 * Changes letter case in UTF-8 text with fixed rules for Latin, Greek, Cyrillic and full-width
 * letters, independent of the locale. Decode pairs each code point with its source bytes, Upper
 * and Lower map single values, and Encode writes only those that changed. Map drives this for the
 * simple conversions, whereas ToTitleCase loops over the decoded points itself because it must see
 * a whole word before changing it.
 */
#include "game/localization/StringTransformations.h"

#include <vector>

namespace Common::Localization {

namespace {
// Decodes UTF-8; a byte that does not start a valid sequence stands for itself (as U+FFFD would lose
// it), so that no input is ever altered except by a case change.
struct CodePoint {
    // 0xFFFFFFFF marks a byte that could not be decoded; four-byte sequences reach at most
    // 0x1FFFFF, so no decoded value collides with it.
    char32_t value;
    // A view into the text given to Decode, which therefore has to outlive the result.
    std::string_view bytes;
};

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 means a stray continuation
        // byte or a lead above 0xF7.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t value = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        // Each continuation byte adds six bits: for 0xC3 0xA9 the value starts as 3 and becomes (3
        // << 6) | 0x29 = 0xE9.
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back({0xFFFFFFFF, text.substr(i, 1)});
            // Advancing by just one byte lets decoding resume at the next valid character after a
            // broken sequence.
            ++i;
            continue;
        }
        out.push_back({value, text.substr(i, length)});
        i += length;
    }
    return out;
}

// Reverses the bit split of Decode: 0x178 becomes 0xC5 0xB8, the top five bits in the lead byte
// and the low six in the second.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Ranges where upper and lower case letters alternate: even code points upper, odd lower (or the
// reverse when `upperOdd`).
bool InAlternatingRange(char32_t c, bool& upperOdd) {
    // The gaps matter: 0x130 and 0x131 are the dotted capital and dotless small i, whose partners
    // are ASCII letters, and 0x138 has no neighbour to pair with. After it the parity flips until
    // 0x148.
    if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) {
        upperOdd = false;
        return true;
    }
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) {
        upperOdd = true;
        return true;
    }
    return false;
}

char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign in the middle of the letters; Lower leaves out the multiplication
    // sign 0xD7 for the same reason.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    bool upperOdd = false;
    // With even capitals 0x101 maps to 0x100 and 0x100 stays; with odd capitals 0x13A maps to
    // 0x139.
    if (InAlternatingRange(c, upperOdd)) return ((c & 1) == (upperOdd ? 0u : 1u)) ? c - 1 : c;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    // The final sigma shares its capital with the ordinary one at 0x3C3. Lower turns 0x3A3 into
    // 0x3C3, so a round trip does not bring the final form back.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    // These letters have their capitals at 0x400 to 0x40F, 80 below instead of 32.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x178) return 0xFF;
    bool upperOdd = false;
    if (InAlternatingRange(c, upperOdd)) return ((c & 1) == (upperOdd ? 1u : 0u)) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

bool IsCased(char32_t c) {
    return Upper(c) != c || Lower(c) != c;
}
bool IsUpper(char32_t c) {
    // Digits, punctuation and letters of scripts without case are unchanged by Lower, so they do
    // not count as upper case.
    return Lower(c) != c;
}
// Words are separated by spaces and punctuation; an apostrophe inside a word belongs to it ("o'neil").
bool IsWordCharacter(char32_t c) {
    if (c == '\'' || c == 0x2019) return true;
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Has to come before the final return, which would otherwise take an undecodable byte for a
    // letter.
    if (c == 0xFFFFFFFF) return false;
    if (c == 0x3000 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3001 && c <= 0x303F) ||
        (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20))
        return false;  // white space and punctuation, Latin and CJK
    return true;
}

template <class F>
std::string Map(std::string_view text, F&& f) {
    std::string out;
    out.reserve(text.size());
    for (auto& cp : Decode(text)) {
        // The marker must reach neither f nor Encode, so the raw byte is copied.
        if (cp.value == 0xFFFFFFFF)
            out += cp.bytes;
        else if (const char32_t mapped = f(cp.value); mapped == cp.value)
            out += cp.bytes;
        else
            Encode(mapped, out);
    }
    return out;
}
}  // namespace

std::string StringTransformations::ToUpper(std::string_view text) {
    return Map(text, Upper);
}

std::string StringTransformations::ToLower(std::string_view text) {
    return Map(text, Lower);
}

std::string StringTransformations::FirstLetterUpper(std::string_view text) {
    bool first = true;
    return Map(text, [&](char32_t c) {
        const char32_t mapped = first ? Upper(c) : Lower(c);
        // Cleared by the first decoded character whatever it is, so "(ABC" becomes "(abc".
        // Undecodable bytes do not get here and leave it set.
        first = false;
        return mapped;
    });
}

std::string StringTransformations::ToTitleCase(std::string_view text) {
    const auto points = Decode(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < points.size();) {
        if (!IsWordCharacter(points[i].value)) {
            out += points[i++].bytes;
            continue;
        }
        std::size_t end = i;
        bool hasCased = false, allUpper = true;
        // Finds the end of the word and its case together, since whether to keep it is known only
        // after its last letter.
        while (end < points.size() && IsWordCharacter(points[end].value)) {
            if (IsCased(points[end].value)) {
                hasCased = true;
                allUpper = allUpper && IsUpper(points[end].value);
            }
            ++end;
        }
        // A word whose cased letters are all capitals is taken as an abbreviation and kept: "ABS
        // disc" gives "ABS Disc", and "V8" stays because the digit is not counted. A mixed word
        // such as "o'NEIL" becomes "O'neil".
        const bool keep = hasCased && allUpper;
        for (std::size_t k = i; k < end; ++k) {
            const char32_t c = points[k].value;
            const char32_t mapped = keep ? c : k == i ? Upper(c) : Lower(c);
            if (mapped == c)
                out += points[k].bytes;
            else
                Encode(mapped, out);
        }
        i = end;
    }
    return out;
}

}  // namespace Common::Localization
