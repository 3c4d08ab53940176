// renamebench <folder> <files> [rounds] [text]: in <folder>, which must hold no files, makes that
// many empty files each round, then times an add over all of them twice: once as a bare
// FindFirstFileW and MoveFileExW loop adding "a" and text, once as Kestrin's run adding "b" and
// text, taking turns at going first. Prints each round and the median of the run's time over the
// loop's. Run by hand; no test reads its figures.
#include "bench/DiscardingRunView.h"
#include "bench/Median.h"
#include "platform/FolderFileList.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// The folder's plain files through FindFirstFileW, each renamed with prefix in front.
qint64 bareLoop(const QString &folder, const QString &prefix)
{
    QElapsedTimer timer;
    timer.start();
    QStringList names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide(folder + u"*"_s), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.append(QString::fromWCharArray(found.cFileName));
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    for (const QString &name : names) {
        if (!MoveFileExW(wide(folder + name), wide(folder + prefix + name), 0)) {
            std::fprintf(stderr, "renamebench: the loop's rename of %ls failed\n", wide(name));
            std::exit(1);
        }
    }
    return timer.elapsed();
}

qint64 kestrinRun(const QString &folder, const QString &prefix)
{
    FolderFileList files;
    NoReplaceRename renamer;
    DiscardingRunView view;
    BatchRun run(files, renamer, view);
    RunFields fields;
    fields.addText = prefix;
    fields.addPlace = AddPlace::Front;
    QElapsedTimer timer;
    timer.start();
    run.cmdFrmmain_Click(RunOperation::AddName, folder, fields);
    return timer.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: renamebench <folder> <files> [rounds] [text]\n");
        return 2;
    }
    const QString folder = QDir::toNativeSeparators(QString::fromLocal8Bit(argv[1])) + u'\\';
    const int count = std::atoi(argv[2]);
    const int rounds = std::max(argc > 3 ? std::atoi(argv[3]) : 3, 1);
    const QString text = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < count; ++i) {
            const HANDLE file = CreateFileW(wide(folder + QString::number(i)), GENERIC_WRITE, 0,
                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                std::fprintf(stderr, "renamebench: file %d could not be made\n", i);
                return 1;
            }
            CloseHandle(file);
        }
        qint64 loop = 0;
        qint64 kestrin = 0;
        if (round % 2 == 0) {
            loop = bareLoop(folder, u"a"_s + text);
            kestrin = kestrinRun(folder, u"b"_s + text);
        } else {
            kestrin = kestrinRun(folder, u"b"_s + text);
            loop = bareLoop(folder, u"a"_s + text);
        }
        const qsizetype renamed
            = QDir(folder)
                  .entryList({ u"b"_s + text + u"a*"_s, u"a"_s + text + u"b*"_s }, QDir::Files)
                  .size();
        std::printf("round %d: %d files (%lld renamed twice), loop %lld ms, run %lld ms\n",
            round + 1, count, static_cast<long long>(renamed), static_cast<long long>(loop),
            static_cast<long long>(kestrin));
        ratios.push_back(double(kestrin) / double(std::max<qint64>(loop, 1)));
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            DeleteFileW(wide(folder + name));
    }
    std::printf("median run / loop: %.2f\n", median(ratios));
    return 0;
}
