/*
 * Passes the whole command line to app::run and exits with its result.
 */
#include <iostream>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return app::run(args, std::cout, std::cerr);
}
