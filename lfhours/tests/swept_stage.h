#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lfhours/continue_prompt.h"
#include "lfhours/local_time_sweep.h"
#include "lfhours/sweep_output_stage.h"
#include "lfhours/time_sweep_program.h"
#include "piped_console.h"
#include "platform/file_table.h"
#include "scratch_directory.h"

namespace lf::hours_test {

// lfhours's output stage in-process as the sweep leaves it: a working
// directory of its own for the temporary file ("c:\lftempv.dat" lives in the
// working directory), these records written to that file, which is still
// open for output as file 1, and the answers typed on a pipe. The working
// directory before comes back at the end.
struct SweptStage {
    SweptStage(const std::vector<std::string_view>& records, const std::string& typed)
        : piped(typed) {
        directory.enter();
        files.open(local_time_sweep_file, FileMode::sequential_output,
                   local_time_sweep_file_number);
        for (std::string_view record : records) {
            files.write_line(local_time_sweep_file_number, record);
        }
    }

    ContinueAnswer run() { return sweep_output_stage(*piped.console, files, time_sweep_output()); }

    testing::ScratchDirectory directory;
    FileTable files;
    testing::PipedConsole piped;
};

}  // namespace lf::hours_test
