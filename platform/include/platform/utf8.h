#pragma once

#include <string>
#include <string_view>

// UTF-8 text as the window takes it: one code point a character, and the
// width each character takes in the window's cells.
namespace lf {

// The code points of a UTF-8 text; a malformed byte stands for itself as
// U+FFFD, so nothing written is dropped.
std::u32string decode_utf8(std::string_view text);

std::string encode_utf8(char32_t c);
std::string encode_utf8(std::u32string_view text);

// 2 for a full-width character (kana, kanji, full-width forms), else 1.
int cell_width(char32_t c);

}  // namespace lf
