// SPDX-License-Identifier: Apache-2.0
// Writes the solver benchmarks' generated blends into a folder and lists them, one line each:
// the size label ("1999x40/degenerate") and the program's model file. The whole-process figures
// of scripts/bench.sh run mixtal-cli on these files.

#include <cstdio>
#include <filesystem>

#include "support/BenchModels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    mixtal::bench::SetModelFolder(argv[1]);
    for (const mixtal::bench::Kind kind :
         {mixtal::bench::Kind::Plain, mixtal::bench::Kind::Degenerate}) {
        for (const auto& [materials, nutrients] : mixtal::bench::BenchSizes()) {
            const mixtal::bench::Size size{materials, nutrients, kind};
            for (const mixtal::bench::ModelFiles& files : mixtal::bench::ModelsOfSize(size)) {
                std::printf("%s %s\n", mixtal::bench::SizeLabel(size).c_str(),
                            files.own.c_str());
            }
        }
    }
    return 0;
}
