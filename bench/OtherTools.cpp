#include "bench/OtherTools.h"

#include "bench/BareFolder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The program's path when an executable of that name is on PATH, else "".
std::string onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + '/' + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// Runs program with args in folder, with input on its standard input; true when it exits 0.
bool runIn(const std::string &folder, const std::string &program,
    const std::vector<std::string> &args, const std::string &input)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[0], STDIN_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        std::vector<char *> argv { const_cast<char *>(program.c_str()) };
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[0]);
    bool written = true;
    for (size_t done = 0; written && done < input.size();) {
        const ssize_t n = write(pipeFds[1], input.data() + done, input.size() - done);
        written = n > 0;
        done += written ? size_t(n) : 0;
    }
    close(pipeFds[1]);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && written && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

BenchCase withJob(const BenchCase &addNameFront, const std::string &name,
    std::function<void(const std::string &)> job)
{
    BenchCase tool = addNameFront;
    tool.name = name;
    tool.kestrin = std::move(job);
    return tool;
}

} // namespace

std::vector<BenchCase> otherToolCases(const BenchCase &addNameFront)
{
    const std::string prefix = kAddPrefixUtf8;
    std::vector<BenchCase> cases;
    // The Perl tool reads the names on its input when none are given; the job lists the folder
    // for it, as a shell's glob would.
    if (const std::string rename = onPath("file-rename"); !rename.empty()) {
        cases.push_back(
            withJob(addNameFront, "perl rename", [rename, prefix](const std::string &folder) {
                std::string names;
                for (const std::string &name : BareFolder::readNames(folder))
                    names += name + '\n';
                runIn(folder, rename, { "s/^/" + prefix + "/" }, names);
            }));
    } else {
        std::printf("perl rename: skipped, file-rename is not installed (Debian package rename)\n");
    }
    if (const std::string mmv = onPath("mmv"); !mmv.empty()) {
        cases.push_back(withJob(addNameFront, "mmv", [mmv, prefix](const std::string &folder) {
            runIn(folder, mmv, { "*", prefix + "#1" }, {});
        }));
    } else {
        std::printf("mmv: skipped, it is not installed (Debian package mmv)\n");
    }
    return cases;
}
