#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_template.h"

// The program's files, by the numbers its statements give them. A file the
// program names as "c:\NAME" lives in the current working directory: drive C:
// is the directory the program was started in.
//
// Besides the failures of the system (each mapped to the nearest of the
// platform's file errors, see file_table.cpp), the numbers themselves are
// checked: opening a number that is open already is error 58 (a file is there
// under that number), using a number that is not open error 53 (no file under
// that number), and reading from a file not open for sequential input, or
// writing to one not open for sequential output, error 70 (the file is not
// open for that use). Closing a number that is not open does nothing.
namespace lf {

enum class FileMode {
    random_access,      // creates a missing file; nothing is read or written here
    sequential_output,  // a new, empty file; fails on an existing one
    sequential_input,   // reads numbers from the first record on
};

// The path on this system of a file the program names: relative to the
// working directory, with or without the drive "c:" or "C:" and the root's
// backslash, backslashes or slashes between the names. Another drive is
// error 53.
std::string host_path(std::string_view program_name);

class FileTable {
  public:
    FileTable();
    ~FileTable();  // closes every file still open
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    void open(std::string_view program_name, FileMode mode, int number);
    // Closing a file written by sequential output adds the end-of-file byte 26.
    void close(int number);
    void close_all();
    void kill(std::string_view program_name);

    // One record and its line end (CR LF) to a file open for sequential output.
    // The record is on disk when this returns.
    void write_line(int number, std::string_view text);

    // True once the last record and its line end have been read, or at the
    // end-of-file byte 26.
    bool eof(int number);
    // The next numbers of a file open for sequential input, separated by
    // blanks and line ends, each read into its precision (a single-precision
    // value comes back widened). A field in the overflow form of a picture
    // template, "%" right before the number, reads as that number. No number
    // left is error 62, a field that is not a number error 13, and a number
    // beyond the range of its precision error 6 (one too small for it reads as
    // zero).
    std::vector<double> input(int number, std::span<const Precision> precisions);

  private:
    struct OpenFile {
        std::string program_name;
        FileMode mode;
        int fd = -1;               // random access and sequential output
        int exit_slot = -1;        // sequential output: its entry among the files closed at exit
        std::string record{};      // sequential output: the record and its line end
        std::string content{};     // sequential input: the file up to its end-of-file byte
        std::size_t position = 0;  // sequential input: the next byte to read
    };

    // The file open under `number`, or the end when none is (an output file
    // that the exit clean-up has closed no longer counts as open).
    std::map<int, OpenFile>::iterator find_open(int number);
    // The file open under `number` for `use`, or the error of a number not
    // open or open for another use.
    OpenFile& file_for(int number, FileMode use);
    static void close_file(OpenFile& file);

    std::map<int, OpenFile> files_;
};

}  // namespace lf
