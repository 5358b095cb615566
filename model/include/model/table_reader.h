#pragma once

// Reads the items of `model_data` one after another, as the loads of the
// built-in tables need them: positioning at a group makes its first item the
// next one; after the last item of a record the next read takes the first item
// of the following record, whatever group it belongs to.
namespace lf {

class TableReader {
  public:
    TableReader();

    void position_at_group(int group);

    // The next item, converted to the double nearest to its decimal value.
    double read_item();

  private:
    const char* next_;  // first character of the next item
};

}  // namespace lf
