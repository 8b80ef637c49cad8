/*
 * Checks an address by scanning it by hand. IsValidEmail first brings the text after the first at
 * sign into ASCII, then MatchesPattern splits the address into a local part, quoted or dotted, and
 * a domain, which is either a bracketed literal or a host name. Only the form is checked; whether
 * the host or mailbox exists plays no part.
 */
#include "game/engagement/EmailValidator.h"

#include <idn2.h>

#include <algorithm>
#include <optional>
#include <string>

namespace Common {

namespace {
bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters of other scripts count as letters in the local part; their UTF-8 bytes are all >= 0x80.
bool IsWordChar(char c) {
    return IsAsciiAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsLocalSign(char c) {
    return std::string_view("-!#$%&'*+/=?^`{}|~").find(c) != std::string_view::npos;
}

bool IsHostChar(char c) {
    return IsAsciiAlnum(c) || c == '-';
}

std::optional<std::string> DomainToAscii(const std::string& domain) {
    // Pure ASCII bypasses the library, so a bracketed literal or an empty domain reaches the
    // pattern check unchanged.
    if (std::all_of(domain.begin(), domain.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return domain;
    char* converted = nullptr;
    const int rc = idn2_to_ascii_8z(domain.c_str(), &converted, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    if (rc != IDN2_OK || converted == nullptr) {
        // The library allocates the converted string, so both the failure and the success path
        // release it with idn2_free.
        idn2_free(converted);
        return std::nullopt;
    }
    std::string out(converted);
    idn2_free(converted);
    return out;
}

// "[" three numbers of one to three digits each followed by "." and a fourth number "]".
bool IsAddressLiteral(std::string_view d) {
    if (d.size() < 2 || d.front() != '[' || d.back() != ']') return false;
    d = d.substr(1, d.size() - 2);
    int groups = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = d.find('.', start);
        std::string_view group =
            d.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (group.empty() || group.size() > 3 ||
            !std::all_of(group.begin(), group.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        ++groups;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return groups == 4;
}

// One or more labels, each followed by a dot, then a last label of 2 to 24 characters.
bool IsHostName(std::string_view d) {
    std::size_t lastDot = d.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    std::string_view top = d.substr(lastDot + 1);
    if (top.size() < 2 || top.size() > 24 || !IsAsciiAlnum(top.front()) || !IsAsciiAlnum(top.back()) ||
        !std::all_of(top.begin(), top.end(), IsHostChar))
        return false;
    std::size_t start = 0;
    // For "mail.example.com" lastDot is 12 and start takes the values 0, 5 and 13, so "mail" and
    // "example" are checked here and "com" was checked above. While start is not past lastDot, the
    // search for a dot cannot fail.
    while (start <= lastDot) {
        std::size_t dot = d.find('.', start);
        std::string_view label = d.substr(start, dot - start);
        if (label.empty() || !IsAsciiAlnum(label.front()) ||
            !std::all_of(label.begin(), label.end(), IsHostChar))
            return false;
        start = dot + 1;
    }
    return true;
}

bool IsDomain(std::string_view d) {
    // An empty domain goes to IsHostName, which rejects it for having no dot; testing for empty
    // first keeps front() from being called on it.
    return !d.empty() && d.front() == '[' ? IsAddressLiteral(d) : IsHostName(d);
}

bool IsDotAtomLocal(std::string_view local) {
    // Rules out a dot at either end. Letters of other scripts are accepted only between the first
    // and last characters.
    if (local.empty() || !IsAsciiAlnum(local.front()) || !IsAsciiAlnum(local.back())) return false;
    for (std::size_t i = 1; i < local.size(); ++i) {
        const char c = local[i];
        if (c == '.') {
            if (local[i + 1] == '.') return false;  // the last character is alphanumeric, so i + 1 exists
        } else if (!IsWordChar(c) && !IsLocalSign(c)) {
            return false;
        }
    }
    return true;
}

bool MatchesPattern(std::string_view s) {
    if (!s.empty() && s.front() == '"') {
        // A quoted local part ends at an unescaped quote right before an at sign; try each such end.
        for (std::size_t p = 1; p + 1 < s.size(); ++p) {
            if (s[p] == '\n') return false;
            // Requiring p >= 2 means at least one character stands between the quotes. If the rest
            // is not a valid domain, the search goes on to a later quote.
            if (p >= 2 && s[p] == '"' && s[p - 1] != '\\' && s[p + 1] == '@' && IsDomain(s.substr(p + 2)))
                return true;
        }
        return false;
    }
    // Neither the local part nor the domain accepts an at sign, so an unquoted address with a
    // second one fails.
    const std::size_t at = s.find('@');
    return at != std::string_view::npos && IsDotAtomLocal(s.substr(0, at)) && IsDomain(s.substr(at + 1));
}
}  // namespace

bool EmailValidator::IsValidEmail(std::string_view strIn) {
    if (strIn.empty()) return false;
    std::string address(strIn);
    if (const std::size_t at = address.find('@'); at != std::string::npos) {
        // The host check accepts only ASCII characters, so conversion has to come before matching.
        // A domain that cannot be converted rejects the whole address, while text without an at
        // sign is left for MatchesPattern to refuse.
        auto domain = DomainToAscii(address.substr(at + 1));
        if (!domain) return false;
        address = address.substr(0, at + 1) + *domain;
    }
    return MatchesPattern(address);
}

}  // namespace Common
