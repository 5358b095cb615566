#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lf::testing {

// A directory of a test's own under the system's temporary directory, for
// the files a test or a program it runs writes; removed with everything in
// it at the end.
class ScratchDirectory {
  public:
    // Throws std::runtime_error when the directory cannot be made.
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Makes it this process's working directory up to the end, when the
    // working directory before is restored.
    void enter();

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;  // empty unless entered
};

// The whole content of a file, byte for byte; nothing when it cannot be
// opened.
std::optional<std::string> file_contents(const std::filesystem::path& path);

}  // namespace lf::testing
