/*
 * Turns UTF-8 bytes into code points and back, and gives the number of screen cells a code point
 * takes. Decoding does not reject bad input: a byte that starts no complete sequence becomes
 * U+FFFD. The functions share no state, so they can be called in any order.
 */
#include "platform/utf8.h"

namespace lf {

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // A code point uses up at least one byte, so the byte count is an upper bound on the result's
    // length.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        if (byte < 0x80) {
            length = 1;
            c = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            c = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            c = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            c = byte & 0x07;
        }
        // The length test comes first, so the loop never reads past the end of a sequence cut
        // short. Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so the bytes after it are decoded afresh: E2 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string encode_utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9, for example, becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) out += encode_utf8(c);
    return out;
}

// Returns 1 for everything outside these ranges, control characters included.
int cell_width(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) ||  // Hangul Jamo
                      (c >= 0x2E80 && c <= 0x303E) ||  // CJK radicals, punctuation
                      (c >= 0x3041 && c <= 0x33FF) ||  // kana, CJK symbols
                      (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
                      (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK ideographs
                      (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
                      (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility
                      (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
                      (c >= 0xFFE0 && c <= 0xFFE6);
    return wide ? 2 : 1;
}

}  // namespace lf
