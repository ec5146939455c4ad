#pragma once
// The include check: the layer table of src/ (src/layers.txt), the row each file belongs
// to, and every #include "…" of the tree held against it. A file may include its own row
// and the rows its row links, directly or through them; anything else runs up a layer or
// across to a sibling (one screen into another). It also holds the build's record of the
// table (the file CMake writes) against its own reading, so that the libraries and this
// check state one graph.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sky::include_check {

struct Row {
    std::string name;
    std::string library; // "-": an executable's sources, no library
    std::vector<std::string> sources;
    std::vector<std::string> links; // the rows below that it links directly
};

struct Table {
    std::vector<Row> rows; // lowest first; a name's repeated rows merged into its first
    std::vector<std::string> errors; // "layers.txt:12: …"; the table is not to be used when any
};

// Reads the table's text: "name library source... : link..." a row, '#' comments.
Table read_table(std::string_view text);

// The row of a path relative to src/ ("weather/freshness.h"); "" when none claims it. A
// file pattern (with '.' or '*') claims before a folder, a longer source before a shorter.
std::string row_of(const Table& table, std::string_view path);

// The rows a file of `name` may include: its own and every row it links, through links.
std::set<std::string> reachable(const Table& table, const std::string& name);

struct Finding {
    std::string file; // relative to src/
    int line = 0;     // 0: the file as a whole
    std::string message;
};
std::string to_string(const Finding& f); // "src/weather/x.h:4: …"

struct TreeReport {
    std::vector<Finding> findings;
    int files = 0;
    int includes = 0;
};

// Every .h and .cpp under `src`: its row, and each quoted include (resolved from `src`).
TreeReport check_tree(const std::filesystem::path& src, const Table& table);

// The build's record ("file <path> <row>" and "links <row> <library> <linked target>..."
// lines) held against the table: each file in the same row, each library linking exactly
// the libraries of the rows the table names. `files`: the tree's files relative to src/.
std::vector<Finding> check_built(const Table& table, std::string_view record, const std::vector<std::string>& files);

// The .h and .cpp files under `src`, relative to it, sorted.
std::vector<std::string> source_files(const std::filesystem::path& src);

} // namespace sky::include_check
