#include "bench/EngineOnce.h"

#include "bench/BenchCase.h"
#include "bench/EngineRun.h"
#include "bench/WindowOperations.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

int runEngineOnce(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(
            stderr, "usage: %s --engine-once <empty folder> <files> <operation>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2];
    const int count = std::atoi(argv[3]);
    const std::string operationName = argv[4];
    for (const WindowOperation &job : windowOperations()) {
        if (operationName != job.name)
            continue;
        if (!createSampleFiles(folder, count)) {
            std::fprintf(stderr, "could not make the files in %s\n", folder.c_str());
            return 1;
        }
        std::vector<std::string> renamed = sampleNames(count);
        for (std::string &name : renamed) {
            std::string newName;
            job.newName(name, newName);
            name = newName;
        }
        EngineRun engine;
        engine.run.cmdFrmmain_Click(job.operation, QFile::decodeName(folder.c_str()), job.fields);
        const bool ran = holdsExactly(folder, renamed);
        engine.run.cmdUndo_Click();
        const bool undone = holdsExactly(folder, sampleNames(count));
        std::printf("%s over %d files: run %s, undo %s\n", job.name, count, ran ? "ok" : "FAILED",
            undone ? "ok" : "FAILED");
        return ran && undone ? 0 : 1;
    }
    std::fprintf(stderr, "no operation named %s\n", operationName.c_str());
    return 2;
}
