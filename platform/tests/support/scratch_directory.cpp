/*
 * Makes a uniquely named directory, can move the process into it, and undoes both on destruction;
 * a separate helper reads a file back whole.
 */
#include "scratch_directory.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace lf::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::string name = (fs::temp_directory_path() / "lf-test-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
    path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The working directory is left before it is removed, and the error code keeps file system
    // failures from throwing out of the destructor.
    if (!previous_.empty()) fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void ScratchDirectory::enter() {
    // A second call must not record the scratch directory itself as the place to return to.
    if (previous_.empty()) previous_ = fs::current_path();
    fs::current_path(path_);
}

std::optional<std::string> file_contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace lf::testing
