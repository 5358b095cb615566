/*
 * Checks that load_model_table puts the right figures at the right subscripts, whichever choice
 * code it gets and whatever was loaded before. The parameterised suites carry their expected
 * figures as data, and where arrays of different types share a test body, the case also carries a
 * function that reads or compares the right member of ModelTables. Axes are compared in full and
 * tables by chosen entries. Later tests compare whole tables after a change of set and look at the
 * elements with subscript 0. Comparisons are exact, so a figure held in the wrong precision fails
 * as well.
 */
#include "model/load_model_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/model_state.h"

namespace lf {
namespace {

// Both the reverse pass below and the subscript 0 test at the end walk this list, so a new form of
// load is covered by them only once it is entered here.
constexpr TableLoad all_loads[] = {
    TableLoad::focusing_axes,  TableLoad::focusing_table,         TableLoad::antenna_axis,
    TableLoad::antenna_set,    TableLoad::reflection_cosine_axis, TableLoad::reflection_freq_axis,
    TableLoad::reflection_set, TableLoad::ground_wave_axes,       TableLoad::ground_wave_set,
};

// Runs every load, last form first, so that the reader is left wherever the
// previous load stopped and every array holds something.
void load_everything_in_reverse(ModelState& state, double code) {
    // The index is signed because the loop ends by reaching -1; an unsigned one would wrap round
    // and never fail the test against 0. The last load to run is focusing_axes, so a load that
    // follows this pass starts from wherever that one stopped.
    for (int i = static_cast<int>(std::size(all_loads)) - 1; i >= 0; --i) {
        load_model_table(state, all_loads[i], code);
    }
}

// Widens an axis to doubles so that axes of different length and precision fit one vector type.
// Widening changes no value: an entry such as -0.35 equals the double literal only if the axis
// holds it in double precision.
template <typename AxisT>
std::vector<double> elements(const AxisT& axis) {
    std::vector<double> values;
    // The size is itself a valid subscript, so an axis of size 8 gives nine values, the unused
    // element 0 first.
    for (int i = 0; i <= AxisT::size; ++i) values.push_back(axis(i));
    return values;
}

// ---------------------------------------------------------------------------
// Axes: every entry, with subscript 0 left at 0. The focusing and ground-wave
// axes loads fill their distance axis by reading on from the frequency record.

struct AxisCase {
    std::string name;
    TableLoad load;
    // The length is part of an axis's type, so a pointer to member could not serve all the cases;
    // the function picks the member and returns its elements as a plain vector.
    std::function<std::vector<double>(const ModelTables&)> read;
    std::vector<double> expected;  // subscripts 0 to the size
};

class AxisLoad : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisLoad, FillsEveryEntryFromItsRecord) {
    const AxisCase& c = GetParam();
    // A state with no earlier load shows that the load needs none. The vector comparison also
    // covers the length, so an expected list that is too short or too long fails.
    ModelState fresh;
    load_model_table(fresh, c.load);
    EXPECT_EQ(c.read(fresh.tables), c.expected);

    // The reader is positioned afresh: what ran before does not matter.
    ModelState used;
    // The pass has already filled this axis once. If the load under test then read on from the
    // reader's old place, it would overwrite the right entries with figures from another record.
    load_everything_in_reverse(used, 3);
    load_model_table(used, c.load);
    EXPECT_EQ(c.read(used.tables), c.expected);
}

// Seven axes come from five loads, as the focusing and ground-wave loads fill two each and have a
// case for either axis. The leading 0 of each list is the unused subscript 0, while a later 0 is a
// real entry: elevation 0 stands at subscript 9 and cosine 0 at subscript 5. The elevations run
// downwards from 80 to -7.5, and the list keeps that order.
INSTANTIATE_TEST_SUITE_P(
    ModelTables, AxisLoad,
    ::testing::Values(
        AxisCase{"FactorFrequency",
                 TableLoad::focusing_axes,
                 [](const ModelTables& t) { return elements(t.factor_freq_axis); },
                 {0, 20, 50, 100, 150, 200, 300, 400, 500}},
        AxisCase{"FocusDistance",
                 TableLoad::focusing_axes,
                 [](const ModelTables& t) { return elements(t.focus_dist_axis); },
                 {0, 50, 200, 400, 800, 1000, 1200, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2500,
                  3000, 4000}},
        AxisCase{"AntennaElevation",
                 TableLoad::antenna_axis,
                 [](const ModelTables& t) { return elements(t.antenna_elev_axis); },
                 {0, 80, 15, 10, 7.5, 5, 3.75, 2.5, 1.25, 0, -1.25, -2.5, -5, -7.5}},
        AxisCase{"ReflectionCosine",
                 TableLoad::reflection_cosine_axis,
                 [](const ModelTables& t) { return elements(t.reflection_cosz_axis); },
                 {0, -1, -0.5, -0.35, -0.21, 0, 0.2, 0.375, 0.55, 0.707, 0.85, 1}},
        AxisCase{"ReflectionFrequency",
                 TableLoad::reflection_freq_axis,
                 [](const ModelTables& t) { return elements(t.reflection_freq_axis); },
                 {0, 5, 8, 10, 15, 20, 30, 40, 50, 75, 100, 150, 200, 300, 400, 500}},
        AxisCase{"GroundWaveFrequency",
                 TableLoad::ground_wave_axes,
                 [](const ModelTables& t) { return elements(t.ground_wave_freq_axis); },
                 {0, 20, 40, 50, 75, 100, 150, 200, 300, 400, 500}},
        AxisCase{"GroundWaveDistance",
                 TableLoad::ground_wave_axes,
                 [](const ModelTables& t) { return elements(t.ground_wave_dist_axis); },
                 {0,   50,  100,  150,  200,  300,  400,  500,  600,  700,
                  800, 900, 1000, 1200, 1400, 1600, 1800, 2000, 3000, 4000}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Table sets: item k of record r lands at (k, r). The entries are chosen to
// tell the first and last items and records apart and to show the rounding of
// each array's precision: the focusing table is single precision (1.02 is
// held as 1.0199999809265137), the other tables hold the nearest double.

struct Entry {
    int k;
    int r;
    double value;
};

// One load with its code and the entries to look up afterwards. The code is a double, as in the
// selection cases below, where 2.5 is tried too. The focusing case passes 0.
struct TableCase {
    std::string name;
    TableLoad load;
    double code;
    std::function<double(const ModelTables&, int, int)> read;
    std::vector<Entry> entries;
};

class TableSetLoad : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableSetLoad, PlacesItemKOfRecordRAtKR) {
    const TableCase& c = GetParam();
    ModelState fresh;
    ModelState used;
    // Code 2.5 leaves the dry ground and minimum sets behind, so the sea water, land, medium and
    // maximum cases have to replace figures of another set.
    load_everything_in_reverse(used, 2.5);
    // The loop goes over pointers because a braced list of the states themselves would hold
    // copies, and the loads would then not reach the two originals.
    for (ModelState* state : {&fresh, &used}) {
        load_model_table(*state, c.load, c.code);
        for (const Entry& e : c.entries) {
            EXPECT_EQ(c.read(state->tables, e.k, e.r), e.value)
                << "at (" << e.k << ", " << e.r << ")";
        }
    }
}

// The stated return type widens the single-precision element to double, which lets the four
// readers share one function signature. Subscripts are passed on in the order item, record.
const auto focus = [](const ModelTables& t, int k, int r) -> double {
    return t.focus_factor_table(k, r);
};
const auto antenna = [](const ModelTables& t, int k, int r) -> double {
    return t.antenna_factor_table(k, r);
};
const auto reflection = [](const ModelTables& t, int k, int r) -> double {
    return t.reflection_coef_table(k, r);
};
const auto ground_wave = [](const ModelTables& t, int k, int r) -> double {
    return t.ground_wave_table(k, r);
};

// The largest subscripts used are the table sizes, and they match the axes above: 16 distances by
// 8 frequencies for focusing, 13 by 8 for the antenna, 15 by 11 for reflection and 19 by 10 for
// the ground wave. An expected value such as double{1.89f} is rounded to single precision first
// and then widened, just as the focusing element is; the plain literal 1.89 would not compare
// equal to it.
INSTANTIATE_TEST_SUITE_P(
    ModelTables, TableSetLoad,
    ::testing::Values(
        TableCase{"Focusing",
                  TableLoad::focusing_table,
                  0,
                  focus,
                  {{1, 1, 1},
                   {2, 1, 1.0199999809265137},
                   {16, 1, double{1.89f}},
                   {6, 2, double{1.46f}},
                   {5, 3, double{1.31f}},
                   {10, 5, double{2.19f}},
                   {13, 8, double{2.60f}},
                   {16, 8, double{2.89f}}}},
        TableCase{"AntennaSeaWater",
                  TableLoad::antenna_set,
                  1,
                  antenna,
                  {{1, 1, 1},
                   {4, 1, 0.98},
                   {13, 1, 0.22},
                   {10, 2, 0.575},
                   {9, 6, 0.636},
                   {1, 8, 1},
                   {13, 8, 0.016}}},
        TableCase{"AntennaLand",
                  TableLoad::antenna_set,
                  2,
                  antenna,
                  {{1, 1, 0.95},
                   {13, 1, 0.2},
                   {6, 3, 0.616},
                   {13, 5, 0.0021},
                   {1, 8, 0.6},
                   {13, 8, 0.00004}}},
        TableCase{"AntennaDryGround",
                  TableLoad::antenna_set,
                  3,
                  antenna,
                  {{1, 1, 0.9},
                   {2, 1, 0.89},
                   {13, 1, 0.17},
                   {12, 7, 0.00068},
                   {1, 8, 0.34},
                   {13, 8, 0.00003}}},
        TableCase{"ReflectionMinimum",
                  TableLoad::reflection_set,
                  1,
                  reflection,
                  {{1, 1, -0.33},
                   {15, 1, -0.6},
                   {9, 5, -1.24},
                   {1, 11, -0.76},
                   {5, 11, -2},
                   {15, 11, -3.2}}},
        TableCase{"ReflectionMedium",
                  TableLoad::reflection_set,
                  2,
                  reflection,
                  {{1, 1, -0.3},
                   {15, 1, -0.75},
                   {3, 6, -0.40},
                   {10, 9, -2.35},
                   {1, 11, -0.72},
                   {15, 11, -3.42}}},
        TableCase{"ReflectionMaximum",
                  TableLoad::reflection_set,
                  3,
                  reflection,
                  {{1, 1, -0.27},
                   {15, 1, -0.89},
                   {2, 5, -0.30},
                   {12, 10, -3.36},
                   {1, 11, -0.67},
                   {15, 11, -3.64}}},
        TableCase{"GroundWaveSeaWater",
                  TableLoad::ground_wave_set,
                  1,
                  ground_wave,
                  {{1, 1, 75},
                   {17, 1, 27.5},
                   {18, 1, 13},
                   {19, 1, -1},
                   {9, 4, 46.0},
                   {1, 10, 75},
                   {19, 10, -70}}},
        TableCase{
            "GroundWaveLand",
            TableLoad::ground_wave_set,
            2,
            ground_wave,
            {{12, 1, 43.5}, {19, 1, 0}, {1, 2, 74.8}, {5, 6, 52}, {8, 10, 2}, {19, 10, -165}}},
        TableCase{"GroundWaveDryGround",
                  TableLoad::ground_wave_set,
                  3,
                  ground_wave,
                  {{1, 1, 74.5},
                   {19, 1, -5.5},
                   {11, 5, 6.3},
                   {2, 6, 53.5},
                   {1, 10, 43},
                   {19, 10, -264}}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Set selection by the choice codes, compared for exact equality: 1 and 2
// pick sea water and land, anything else dry ground; 2 and 3 pick the medium
// and maximum reflection sets, anything else the minimum set.

enum Ground { sea_water, land, dry_ground };
// The enumerators of both enums count from 0 and serve as row numbers in the arrays of expected
// figures below, so their order and the order of those rows must change together.
enum Epoch { minimum, medium, maximum };

// One code is read in two independent ways, hence two expected results. Code 3 gives dry ground
// just as 0 and 4 do, but it is the only one of the cases that gives the maximum reflection set.
struct CodeCase {
    std::string name;
    double code;
    Ground ground;
    Epoch epoch;
};

class SetSelection : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SetSelection, CodeSelectsAntennaGroundWaveAndReflectionSets) {
    const CodeCase& c = GetParam();
    // Entries that differ from set to set.
    struct AntennaEntries {
        // The member names carry the subscripts: at_13_6 is item 13 of record 6.
        double at_13_6, at_1_7, at_13_8;
    };
    // Rows in the order of Ground: sea water, land, dry ground.
    constexpr AntennaEntries antenna_sets[] = {
        {0.025, 1, 0.016}, {0.0004, 0.65, 0.00004}, {0.00014, 0.4, 0.00003}};
    struct GroundWaveEntries {
        double at_1_1, at_12_2, at_19_10;
    };
    // The first entry is 75 for both sea water and land, so it only sets dry ground apart; 42
    // against 41.3 at (12, 2) and the last entry tell the first two from each other.
    constexpr GroundWaveEntries ground_wave_sets[] = {
        {75, 42, -70}, {75, 41.3, -165}, {74.5, 31.7, -264}};
    struct ReflectionEntries {
        double at_1_1, at_6_11, at_15_11;
    };
    // Rows in the order of Epoch: minimum, medium, maximum.
    constexpr ReflectionEntries reflection_sets[] = {
        {-0.33, -2.9, -3.2}, {-0.3, -2.74, -3.42}, {-0.27, -2.58, -3.64}};

    // All three loads go into one state before anything is checked, so a later load that disturbed
    // the table of an earlier one would show at the entries read below.
    ModelState state;
    load_model_table(state, TableLoad::antenna_set, c.code);
    load_model_table(state, TableLoad::ground_wave_set, c.code);
    load_model_table(state, TableLoad::reflection_set, c.code);
    const ModelTables& t = state.tables;

    const AntennaEntries& a = antenna_sets[c.ground];
    EXPECT_EQ(t.antenna_factor_table(13, 6), a.at_13_6);
    EXPECT_EQ(t.antenna_factor_table(1, 7), a.at_1_7);
    EXPECT_EQ(t.antenna_factor_table(13, 8), a.at_13_8);

    const GroundWaveEntries& g = ground_wave_sets[c.ground];
    EXPECT_EQ(t.ground_wave_table(1, 1), g.at_1_1);
    EXPECT_EQ(t.ground_wave_table(12, 2), g.at_12_2);
    EXPECT_EQ(t.ground_wave_table(19, 10), g.at_19_10);

    const ReflectionEntries& r = reflection_sets[c.epoch];
    EXPECT_EQ(t.reflection_coef_table(1, 1), r.at_1_1);
    EXPECT_EQ(t.reflection_coef_table(6, 11), r.at_6_11);
    EXPECT_EQ(t.reflection_coef_table(15, 11), r.at_15_11);
}

// Code 2.5 shows that codes are compared as they are: cut to 2 it would give land and the medium
// set, and rounded up to 3 the maximum set. The codes 0, 4 and -1 lie outside the valid range on
// either side and take the fallback of both selections.
INSTANTIATE_TEST_SUITE_P(ModelTables, SetSelection,
                         ::testing::Values(CodeCase{"One", 1, sea_water, minimum},
                                           CodeCase{"Two", 2, land, medium},
                                           CodeCase{"Three", 3, dry_ground, maximum},
                                           CodeCase{"Zero", 0, dry_ground, minimum},
                                           CodeCase{"Four", 4, dry_ground, minimum},
                                           CodeCase{"TwoAndAHalf", 2.5, dry_ground, minimum},
                                           CodeCase{"MinusOne", -1, dry_ground, minimum}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A set load rewrites every element of its table: nothing of the set loaded
// before it survives.

template <typename TableT>
void expect_same_elements(const TableT& got, const TableT& want) {
    // Both loops start at 0, so the elements that loads leave alone are compared along with the
    // rest. The message names the subscripts, as a failure can concern a single element out of a
    // whole table.
    for (int r = 0; r <= TableT::second_size; ++r) {
        for (int k = 0; k <= TableT::first_size; ++k) {
            EXPECT_EQ(got(k, r), want(k, r)) << "at (" << k << ", " << r << ")";
        }
    }
}

struct RewriteCase {
    std::string name;
    TableLoad load;
    double first_code;
    double second_code;
    // Takes the reloaded tables first and the fresh ones second. The tables differ in type, so
    // each case names the member to be compared.
    std::function<void(const ModelTables&, const ModelTables&)> compare;
};

class SetRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SetRewrite, LeavesNothingOfTheEarlierSet) {
    const RewriteCase& c = GetParam();
    // An element that the second load skipped would keep the first set's figure here but be 0 in
    // the fresh state, and so the two would differ. For the ground wave, (19, 10) goes from -70
    // for sea water to -165 for land.
    ModelState reloaded;
    load_model_table(reloaded, c.load, c.first_code);
    load_model_table(reloaded, c.load, c.second_code);
    ModelState fresh;
    load_model_table(fresh, c.load, c.second_code);
    c.compare(reloaded.tables, fresh.tables);
}

// The codes go upwards in one case and downwards in the other two, so the set that is replaced
// lies sometimes before and sometimes after the new one in code order.
INSTANTIATE_TEST_SUITE_P(
    ModelTables, SetRewrite,
    ::testing::Values(RewriteCase{"GroundWaveLandAfterSeaWater", TableLoad::ground_wave_set, 1, 2,
                                  [](const ModelTables& got, const ModelTables& want) {
                                      expect_same_elements(got.ground_wave_table,
                                                           want.ground_wave_table);
                                  }},
                      RewriteCase{"AntennaSeaWaterAfterLand", TableLoad::antenna_set, 2, 1,
                                  [](const ModelTables& got, const ModelTables& want) {
                                      expect_same_elements(got.antenna_factor_table,
                                                           want.antenna_factor_table);
                                  }},
                      RewriteCase{"ReflectionMinimumAfterMaximum", TableLoad::reflection_set, 3, 1,
                                  [](const ModelTables& got, const ModelTables& want) {
                                      expect_same_elements(got.reflection_coef_table,
                                                           want.reflection_coef_table);
                                  }}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Loads write subscripts 1 to the size only.

template <typename AxisT>
void expect_zero_at_subscript_0(const AxisT& axis, const char* name) {
    EXPECT_EQ(axis(0), 0) << name;
}

template <typename TableT>
void expect_zero_at_subscript_0_of_table(const TableT& table, const char* name) {
    // The two loops cover the two edges of the table, record 0 for every item and item 0 for every
    // record; the corner (0, 0) is checked by both.
    for (int k = 0; k <= TableT::first_size; ++k) EXPECT_EQ(table(k, 0), 0) << name << " k " << k;
    for (int r = 0; r <= TableT::second_size; ++r) EXPECT_EQ(table(0, r), 0) << name << " r " << r;
}

TEST(ModelTables, ElementsWithSubscriptZeroStayZeroAfterEveryLoad) {
    ModelState state;
    // The same state goes through all three codes, so the sets of each ground and epoch are loaded
    // in turn, and the check after each round shows which code did the damage. A load that counted
    // items from 0 would, for sea water, put the ground wave's first figure, 75, at (0, 1) instead
    // of (1, 1).
    for (double code : {1.0, 2.0, 3.0}) {
        for (TableLoad load : all_loads) load_model_table(state, load, code);
        const ModelTables& t = state.tables;
        expect_zero_at_subscript_0(t.factor_freq_axis, "factor_freq_axis");
        expect_zero_at_subscript_0(t.focus_dist_axis, "focus_dist_axis");
        expect_zero_at_subscript_0(t.antenna_elev_axis, "antenna_elev_axis");
        expect_zero_at_subscript_0(t.reflection_cosz_axis, "reflection_cosz_axis");
        expect_zero_at_subscript_0(t.reflection_freq_axis, "reflection_freq_axis");
        expect_zero_at_subscript_0(t.ground_wave_freq_axis, "ground_wave_freq_axis");
        expect_zero_at_subscript_0(t.ground_wave_dist_axis, "ground_wave_dist_axis");
        expect_zero_at_subscript_0_of_table(t.focus_factor_table, "focus_factor_table");
        expect_zero_at_subscript_0_of_table(t.antenna_factor_table, "antenna_factor_table");
        expect_zero_at_subscript_0_of_table(t.reflection_coef_table, "reflection_coef_table");
        expect_zero_at_subscript_0_of_table(t.ground_wave_table, "ground_wave_table");
    }
}

}  // namespace
}  // namespace lf
