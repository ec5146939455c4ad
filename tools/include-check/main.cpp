// include_check <src> [<build record>]: the includes of <src> against <src>/layers.txt, and
// the build's record of that table (layers_built.txt in the build folder) against it.
// Names every file and line that breaks the table; exit status 1 then.
#include "include_check.h"

#include <fstream>
#include <iostream>
#include <sstream>

using namespace sky::include_check;

namespace {

std::string read_all(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: include_check <src> [<build record>]\n";
        return 2;
    }
    const std::filesystem::path src = argv[1];
    const Table table = read_table(read_all(src / "layers.txt"));
    for (const std::string& e : table.errors) std::cerr << "src/" << e << "\n";
    if (!table.errors.empty()) return 1;
    const TreeReport report = check_tree(src, table);
    std::vector<Finding> findings = report.findings;
    if (argc == 3) {
        const std::vector<Finding> built = check_built(table, read_all(argv[2]), source_files(src));
        findings.insert(findings.end(), built.begin(), built.end());
    }
    for (const Finding& f : findings) std::cerr << to_string(f) << "\n";
    if (!findings.empty()) return 1;
    std::cout << "include check: " << report.files << " files, " << report.includes << " includes, "
              << table.rows.size() << " rows, every include within its layers\n";
    return 0;
}
