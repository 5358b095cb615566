#pragma once

// The one look-up algorithm of all the model's tables. An argument equal to a
// grid point of its axis selects that row or column; one between two grid
// points is interpolated linearly, first along the first axis, then along the
// second. Outside the first axis the look-up fails with run-time error 9;
// outside the second axis the nearer end column is taken, as if on the grid.
//
// `Value` is the precision of the member's column values c1, c2 and of its
// result: each is rounded to it when stored. Axis entries and arguments are
// compared and subtracted at their own precisions.
namespace lf {

// Where an argument lies on an axis: on grid point `index`, or between
// `index` and `index + 1`.
struct AxisPosition {
    int index;
    bool on_grid;
};

[[noreturn]] void fail_outside_axis(const char* what, const char* unit, double x, double first,
                                    double last);

// Exact search first, then the bracket search with both comparisons strict.
// The bracket test holds for ascending and for descending axes alike.
template <typename Axis>
bool find_on_axis(const Axis& axis, double x, AxisPosition& position) {
    for (int i = 1; i <= Axis::size; ++i) {
        if (x == axis(i)) {
            position = {i, true};
            return true;
        }
    }
    for (int i = 1; i < Axis::size; ++i) {
        const double lower = axis(i);
        const double upper = axis(i + 1);
        if ((lower < x && x < upper) || (lower > x && x > upper)) {
            position = {i, false};
            return true;
        }
    }
    return false;
}

// Linear interpolation: the difference times the offset, divided by the
// grid spacing, added to the value at the lower grid point.
inline double interpolate(double lower_value, double upper_value, double offset, double spacing) {
    return lower_value + (upper_value - lower_value) * offset / spacing;
}

template <typename Value, typename XAxis, typename YAxis, typename TableT>
Value two_axis_lookup(const XAxis& x_axis, const YAxis& y_axis, const TableT& table, double x,
                      double y, const char* what, const char* unit) {
    AxisPosition row{};
    if (!find_on_axis(x_axis, x, row)) {
        fail_outside_axis(what, unit, x, x_axis(1), x_axis(XAxis::size));
    }
    AxisPosition column{};
    if (!find_on_axis(y_axis, y, column)) {
        // Below the first grid point the first column, above the last the last.
        column = {y < y_axis(1) ? 1 : YAxis::size, true};
    }

    const auto column_value = [&](int j) -> Value {
        if (row.on_grid) return table(row.index, j);
        return static_cast<Value>(interpolate(table(row.index, j), table(row.index + 1, j),
                                              x - x_axis(row.index),
                                              x_axis(row.index + 1) - x_axis(row.index)));
    };

    const Value c1 = column_value(column.index);
    if (column.on_grid) return c1;
    const Value c2 = column_value(column.index + 1);
    return static_cast<Value>(interpolate(c1, c2, y - y_axis(column.index),
                                          y_axis(column.index + 1) - y_axis(column.index)));
}

}  // namespace lf
