#include "model/table_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "model/model_data.h"

// Every item of the built-in tables is an optional minus sign, digits and
// optionally a point and more digits, at most seven characters after the sign;
// it ends at a comma or at the record's line end, the only characters below
// the minus sign. The reader takes an item as one eight-byte word and converts
// it without a loop over its characters, which keeps the parse of the 1,347
// items of one computation to a few nanoseconds each.
namespace lf {
namespace {

constexpr std::uint64_t bytes_of(unsigned char c) { return 0x0101010101010101ULL * c; }
constexpr std::uint64_t high_bits = bytes_of(0x80);

// The word's bytes 0 to count - 1 (the first characters), count 0 to 7.
constexpr std::uint64_t first_bytes(int count) { return (std::uint64_t{1} << (8 * count)) - 1; }

// Number of the first byte below `limit`, or of the first byte equal to `c`:
// flags the high bit of such bytes; a borrow can flag later bytes wrongly,
// never an earlier one, so the lowest flag is exact.
std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
    return (word - bytes_of(limit)) & ~word & high_bits;
}
std::uint64_t bytes_equal(std::uint64_t word, unsigned char c) {
    return bytes_below(word ^ bytes_of(c), 1);
}
int first_flagged(std::uint64_t flags) { return std::countr_zero(flags) / 8; }

// Up to eight decimal digits, one a byte, the first in byte 0, as their
// integer value.
std::uint64_t digits_value(std::uint64_t digits) {
    digits = digits * 10 + (digits >> 8);
    digits = (((digits & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
              (((digits >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
             32;
    return digits;
}

// Powers of ten that are exact doubles.
constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

}  // namespace

TableReader::TableReader() : next_(model_data[0].data()) {}

void TableReader::position_at_group(int group) {
    next_ = model_data[first_record_of_group(group)].data();
}

double TableReader::read_item() {
    std::uint64_t word;
    std::memcpy(&word, next_, sizeof word);  // little-endian: character i in byte i

    // The next item's start depends only on where this one ends: taken first,
    // from the word as loaded, so that the parse of this item overlaps the
    // reading of the next.
    const int length = first_flagged(bytes_below(word, '-'));
    next_ += length + 1;

    const bool negative = (word & 0xFF) == '-';
    const std::uint64_t unsigned_word = negative ? word >> 8 : word;
    const int unsigned_length = length - negative;
    const std::uint64_t point =
        bytes_equal(unsigned_word, '.') & first_bytes(unsigned_length) & high_bits;

    // Close the gap of the point: the digits after it move down one byte.
    std::uint64_t digits = unsigned_word;
    int digit_count = unsigned_length;
    int decimals = 0;
    if (point != 0) {
        const int at = first_flagged(point);
        digits = (unsigned_word & first_bytes(at)) | ((unsigned_word >> 8) & ~first_bytes(at));
        digit_count = unsigned_length - 1;
        decimals = digit_count - at;
    }
    // Digit values, right-aligned behind leading zeros.
    digits = ((digits & first_bytes(digit_count)) - (bytes_of('0') & first_bytes(digit_count)))
             << (8 * (8 - digit_count));

    // The digits form an integer below 2^53 and the decimal places a power of
    // ten below 10^22: both are exact doubles, and their quotient, rounded
    // once, is the double nearest to the item's decimal value.
    const double magnitude = static_cast<double>(digits_value(digits)) / powers_of_ten[decimals];
    return negative ? -magnitude : magnitude;
}

}  // namespace lf
