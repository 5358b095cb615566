#pragma once

#include <array>

// The eleven arrays the built-in tables are loaded into. Each runs from
// subscript 0 to its size; loads write subscripts 1 to the size, so an element
// with a subscript 0 stays 0. A two-subscript table is indexed (k, r): k runs
// along the table's first axis (distance, elevation or frequency), r along its
// second.
namespace lf {

template <typename T, int Size>
class Axis {
  public:
    using value_type = T;
    static constexpr int size = Size;
    T& operator()(int i) { return values_[i]; }
    T operator()(int i) const { return values_[i]; }

  private:
    std::array<T, Size + 1> values_{};
};

template <typename T, int FirstSize, int SecondSize>
class Table {
  public:
    using value_type = T;
    static constexpr int first_size = FirstSize;
    static constexpr int second_size = SecondSize;
    T& operator()(int k, int r) { return values_[r][k]; }
    T operator()(int k, int r) const { return values_[r][k]; }

  private:
    std::array<std::array<T, FirstSize + 1>, SecondSize + 1> values_{};
};

struct ModelTables {
    Axis<float, 8> factor_freq_axis;              // kHz, ascending
    Axis<float, 16> focus_dist_axis;              // km, ascending
    Table<float, 16, 8> focus_factor_table;       // (distance, frequency)
    Axis<double, 13> antenna_elev_axis;           // degrees, descending
    Table<double, 13, 8> antenna_factor_table;    // (elevation, frequency)
    Axis<double, 11> reflection_cosz_axis;        // solar-zenith cosine, ascending
    Axis<float, 15> reflection_freq_axis;         // kHz, ascending
    Table<double, 15, 11> reflection_coef_table;  // log10, (frequency, cosine)
    Axis<float, 10> ground_wave_freq_axis;        // kHz, ascending
    Axis<float, 19> ground_wave_dist_axis;        // km, ascending
    Table<double, 19, 10> ground_wave_table;      // dB(uV/m) for 1 kW, (distance, frequency)
};

}  // namespace lf
