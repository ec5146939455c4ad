// save_loop DATA_DIR FIRST: saves generation FIRST, FIRST + 1, ... into DATA_DIR's save file
// until it is killed. The kill test runs it and kills it at random moments; one byte on
// file descriptor 3 (when open) says that start-up is over and the saving begins.
#include "crash/generation_state.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop DATA_DIR FIRST\n");
        return 2;
    }
    const std::string data = argv[1];
    const char ready = 'r';
    if (write(3, &ready, 1) == 1) close(3);
    for (int g = std::atoi(argv[2]);; ++g)
        sky::storage::ini_locations_save(data, sky::test::generation_state(g));
}
