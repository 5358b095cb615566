#include "platform/glyph_font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace lf {
namespace {

constexpr const char* window_font_path = "/usr/share/unifont/unifont_jp.hex";

// The value of each byte as a hex digit, -1 for a byte that is none: a table
// look-up keeps the 3.7 million digits of the window's font quick to read.
constexpr std::array<std::int8_t, 256> hex_digits = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    for (int i = 0; i < 10; ++i) digits['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        digits['A' + i] = digits['a' + i] = static_cast<std::int8_t>(10 + i);
    }
    return digits;
}();

// A run of hex digits as a number; false when the run is empty, too long for
// the number or holds another character.
bool parse_hex(std::string_view digits, std::uint32_t& value) {
    if (digits.empty() || digits.size() > 8) return false;
    value = 0;
    for (char c : digits) {
        const int digit = hex_digits[static_cast<unsigned char>(c)];
        if (digit < 0) return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// The hex digits of the bitmap that follows a character's colon: 16 rows of 2
// (half width) or 4 (full width) digits, the leftmost pixel in the highest bit.
bool is_bitmap(std::string_view bitmap) {
    if (bitmap.size() != 32 && bitmap.size() != 64) return false;
    return std::all_of(bitmap.begin(), bitmap.end(),
                       [](char c) { return hex_digits[static_cast<unsigned char>(c)] >= 0; });
}

Glyph decode(std::string_view bitmap) {
    Glyph glyph;
    const std::size_t digits_per_row = bitmap.size() / glyph.rows.size();
    glyph.width = static_cast<int>(digits_per_row * 4);
    for (std::size_t row = 0; row < glyph.rows.size(); ++row) {
        std::uint32_t bits = 0;
        parse_hex(bitmap.substr(row * digits_per_row, digits_per_row), bits);
        glyph.rows[row] = static_cast<std::uint16_t>(bits << (16 - glyph.width));
    }
    return glyph;
}

}  // namespace

GlyphFont GlyphFont::load(const std::string& path) {
    // The file is mapped, not copied: the window's font has some 57000 lines.
    const auto cannot_read = [&path] {
        return std::runtime_error("cannot read the font file " + path);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw cannot_read();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw cannot_read();
    }
    GlyphFont font;
    font.size_ = static_cast<std::size_t>(status.st_size);
    if (font.size_ > 0) {
        void* mapped = ::mmap(nullptr, font.size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ::close(fd);
        if (mapped == MAP_FAILED) throw cannot_read();
        font.text_ = std::shared_ptr<const char>(
            static_cast<const char*>(mapped),
            [size = font.size_](const char* text) { ::munmap(const_cast<char*>(text), size); });
    } else {
        ::close(fd);
    }

    const std::string_view all(font.text_.get(), font.size_);
    std::size_t start = 0;
    for (int line_number = 1; start < all.size(); ++line_number) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view line = all.substr(start, end - start);
        if (!line.empty()) {
            const std::size_t colon = line.find(':');
            std::uint32_t code = 0;
            if (colon == std::string_view::npos || !parse_hex(line.substr(0, colon), code) ||
                !is_bitmap(line.substr(colon + 1))) {
                throw std::runtime_error(path + ":" + std::to_string(line_number) +
                                         ": not a glyph line \"CODEPOINT:HEXBITMAP\"");
            }
            font.bitmaps_.emplace_back(code, start + colon + 1);
        }
        start = end + 1;
    }
    // A character given twice takes its last bitmap.
    std::stable_sort(font.bitmaps_.begin(), font.bitmaps_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return font;
}

const GlyphFont& GlyphFont::window_font() {
    static const GlyphFont font = load(window_font_path);
    return font;
}

const Glyph* GlyphFont::find(char32_t character) const {
    if (const auto decoded = decoded_.find(character); decoded != decoded_.end()) {
        return &decoded->second;
    }
    const auto after =
        std::upper_bound(bitmaps_.begin(), bitmaps_.end(), character,
                         [](char32_t wanted, const auto& entry) { return wanted < entry.first; });
    if (after == bitmaps_.begin() || std::prev(after)->first != character) return nullptr;
    const std::size_t offset = std::prev(after)->second;
    const std::string_view text(text_.get(), size_);
    const std::size_t end = std::min(text.find('\n', offset), text.size());
    const std::string_view bitmap = text.substr(offset, end - offset);
    return &decoded_.emplace(character, decode(bitmap)).first->second;
}

}  // namespace lf
