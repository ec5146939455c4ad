/*
 * Checks the quoted includes of a source tree against a table of layers, and checks that table
 * against what the build recorded. read_table comes first and turns the text into rows, keeping
 * its complaints in the table's errors. Both checks then ask row_of which row owns a path, where
 * an empty answer means none, and check_tree asks reachable which rows that row may include.
 * Broken rules come back as findings in a list, so the caller decides how to show them and whether
 * to fail.
 */
#include "include_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace sky::include_check {

namespace {

std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string joined(const std::vector<std::string>& v)
{
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

const Row* find_row(const Table& t, std::string_view name)
{
    for (const Row& r : t.rows)
        if (r.name == name) return &r;
    return nullptr;
}

// A source with a dot or a star is matched against the whole path; one with neither is a directory
// and takes everything below it.
bool is_pattern(const std::string& source) { return source.find_first_of(".*") != std::string::npos; }

// '*' stands for any part of one name; everything else as it stands.
bool pattern_matches(std::string_view pattern, std::string_view path)
{
    if (pattern.empty()) return path.empty();
    if (pattern.front() == '*') {
        for (std::size_t i = 0; i <= path.size(); ++i) {
            if (pattern_matches(pattern.substr(1), path.substr(i))) return true;
            if (i < path.size() && path[i] == '/') break;
        }
        return false;
    }
    return !path.empty() && path.front() == pattern.front() && pattern_matches(pattern.substr(1), path.substr(1));
}

} // namespace

Table read_table(std::string_view text)
{
    Table t;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string where = "layers.txt:" + std::to_string(number) + ": ";
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        // The colon must stand as a word of its own. In "ui libui ui : core" it has index 3, the
        // least that leaves room for name, library and one source; the links after it may be
        // empty.
        const auto colon = std::find(w.begin(), w.end(), ":");
        if (colon == w.end() || colon - w.begin() < 3) {
            t.errors.push_back(where + "a row is \"name library source... : link...\"");
            continue;
        }
        Row r{w[0], w[1], {w.begin() + 2, colon}, {colon + 1, w.end()}};
        // Runs before the row is stored, so a new row that links itself is reported too. A table
        // without errors therefore has no cycles.
        for (const std::string& link : r.links)
            if (!find_row(t, link))
                t.errors.push_back(where + r.name + " links " + link + ", which is no row above it");
        // A repeated name only adds its sources to the first row, whose library and links stay.
        // The cast is sound because t is a local that is not const, and the pointer is used before
        // any push_back could move the rows.
        if (Row* same = const_cast<Row*>(find_row(t, r.name))) {
            if (same->library != r.library || same->links != r.links)
                t.errors.push_back(where + r.name + " again, with another library or other links");
            same->sources.insert(same->sources.end(), r.sources.begin(), r.sources.end());
            continue;
        }
        t.rows.push_back(std::move(r));
    }
    return t;
}

// The most specific source wins. For "ui/map/a.cpp" the directory "ui" scores 3, "ui/map" scores 7
// and the full path as a pattern 100013. On a tie the earlier source stays, as only a higher score
// replaces it.
std::string row_of(const Table& table, std::string_view path)
{
    std::string best;
    std::size_t best_score = 0;
    for (const Row& r : table.rows)
        for (const std::string& s : r.sources) {
            std::size_t score = s.size() + 1;
            if (is_pattern(s)) {
                if (!pattern_matches(s, path)) continue;
                score += 100000;
            } else if (path.size() <= s.size() || path.substr(0, s.size()) != s || path[s.size()] != '/') {
                // The slash after the prefix is required, so "ui" does not take "uikit/a.h".
                continue;
            }
            if (score > best_score) {
                best = r.name;
                best_score = score;
            }
        }
    return best;
}

// Follows links through any number of rows. The result holds the name itself, so a row may include
// its own files; the insert test skips rows already seen, which also ends the loop if a faulty
// table has a cycle.
std::set<std::string> reachable(const Table& table, const std::string& name)
{
    std::set<std::string> out;
    std::vector<std::string> todo{name};
    while (!todo.empty()) {
        const std::string n = todo.back();
        todo.pop_back();
        if (!out.insert(n).second) continue;
        if (const Row* r = find_row(table, n))
            for (const std::string& l : r->links) todo.push_back(l);
    }
    return out;
}

std::string to_string(const Finding& f)
{
    return "src/" + f.file + (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) + ": " + f.message;
}

std::vector<std::string> source_files(const std::filesystem::path& src)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext == ".h" || ext == ".cpp") out.push_back(e.path().lexically_relative(src).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the findings in the same order on
    // every run.
    std::sort(out.begin(), out.end());
    return out;
}

TreeReport check_tree(const std::filesystem::path& src, const Table& table)
{
    TreeReport report;
    static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const std::string& file : source_files(src)) {
        ++report.files;
        const std::string row = row_of(table, file);
        if (row.empty()) {
            report.findings.push_back({file, 0, "belongs to no row of src/layers.txt"});
            continue;
        }
        const std::set<std::string> allowed = reachable(table, row);
        std::ifstream in(src / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) continue;
            ++report.includes;
            const std::string target = m[1].str();
            // Targets are looked up from src, not from the including file's directory, so a bare
            // "b.h" in ui/a.cpp passes only if src/b.h exists.
            if (!std::filesystem::is_regular_file(src / target)) {
                report.findings.push_back({file, number, "#include \"" + target + "\" is no file under src/"});
                continue;
            }
            const std::string to = row_of(table, target);
            if (to.empty() || allowed.count(to)) continue; // a file of no row is said for that file
            // "up" means the target's row itself reaches this one: if ui links core, core
            // including a ui header runs up. With no path either way it is "across".
            const bool above = reachable(table, to).count(row) > 0;
            report.findings.push_back(
                {file, number,
                 "#include \"" + target + "\" runs " + (above ? "up" : "across") + " from " + row + " to " + to + " (" +
                     row + " may include " + joined({allowed.begin(), allowed.end()}) + ")"});
        }
    }
    return report;
}

// Reads lines of the form "file path row" and "links row library linked..."; other lines are
// passed over. Files that are recorded but absent from the list given are not reported.
std::vector<Finding> check_built(const Table& table, std::string_view record, const std::vector<std::string>& files)
{
    std::vector<Finding> out;
    std::map<std::string, std::string> built_row;
    std::set<std::string> linked_rows;
    std::map<std::string, std::string> row_of_library;
    for (const Row& r : table.rows)
        if (r.library != "-") row_of_library[r.library] = r.name;
    std::istringstream in{std::string(record)};
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 3 && w[0] == "file") {
            built_row[w[1]] = w[2];
        } else if (w.size() >= 3 && w[0] == "links") {
            const Row* r = find_row(table, w[1]);
            if (!r) {
                out.push_back({"layers.txt", 0, "the build made " + w[2] + " for " + w[1] + ", which is no row"});
                continue;
            }
            linked_rows.insert(r->name);
            std::set<std::string> built;
            // Linked libraries that belong to no row are left out of the comparison.
            for (std::size_t i = 3; i < w.size(); ++i)
                if (const auto it = row_of_library.find(w[i]); it != row_of_library.end()) built.insert(it->second);
            // Compares direct links only, as sets: order and repeats do not matter, but a row
            // reached merely through another one must not be listed by just one side.
            const std::set<std::string> stated(r->links.begin(), r->links.end());
            if (built != stated || w[2] != r->library)
                out.push_back({"layers.txt", 0,
                               "the build's " + w[2] + " links the rows " + joined({built.begin(), built.end()}) +
                                   "; the table says " + r->library + " links " + joined(r->links)});
        }
    }
    for (const Row& r : table.rows)
        if (r.library != "-" && !linked_rows.count(r.name))
            out.push_back({"layers.txt", 0, "the build made no library for the row " + r.name});
    for (const std::string& f : files) {
        const auto it = built_row.find(f);
        const std::string row = row_of(table, f);
        if (it == built_row.end())
            out.push_back({f, 0, "is not in the build's record (run cmake again)"});
        else if (it->second != row)
            out.push_back({f, 0, "the build puts it in " + it->second + ", the table in " + row});
    }
    return out;
}

} // namespace sky::include_check
