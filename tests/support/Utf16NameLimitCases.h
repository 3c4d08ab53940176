#pragma once

#include "platform/FolderFileList.h"
#include "platform/NoReplaceRename.h"
#include "rename/BatchRun.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RecordingView.h"
#include "tests/support/RunHarness.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Runs on a mounted file system that keeps names as UTF-16 (NTFS, exFAT), which holds 255 of its
// units in a name, that is 765 bytes of UTF-8 for 255 × あ: a name of 255 units goes through, one
// of 256 stops the run before its first rename, and a name that the run leaves as it is is never
// measured.
namespace Utf16NameLimitCases {

inline QString hiragana(int count)
{
    return QString(count, QChar(u'あ'));
}

inline void addRows()
{
    using namespace Qt::StringLiterals;
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<RunOperation>("operation");
    QTest::addColumn<RunFields>("fields");
    QTest::addColumn<QStringList>("expected"); // the names after the run
    QTest::addColumn<QString>("tooLong"); // "old → new" of the name that stops the run, or empty

    const QString longName = hiragana(100) + u".txt"_s;
    QTest::newRow("add up to 255 units")
        << QStringList { u"a.txt"_s } << RunOperation::AddName << addFields(hiragana(250))
        << QStringList { hiragana(250) + u"a.txt"_s } << QString();
    QTest::newRow("add up to 256 units")
        << QStringList { u"a.txt"_s } << RunOperation::AddName << addFields(hiragana(251))
        << QStringList { u"a.txt"_s } << u"a.txt → "_s + hiragana(251) + u"a.txt"_s;
    RunFields replace;
    replace.searchText = u"jpg"_s;
    replace.replaceText = u"JPG"_s;
    QTest::newRow("replace beside a long name it leaves as it is")
        << QStringList { longName, u"photo.jpg"_s } << RunOperation::ConvName << replace
        << QStringList { longName, u"photo.JPG"_s } << QString();
    RunFields deletion;
    deletion.deleteCount = u"1"_s;
    deletion.deleteSide = DeleteSide::Back;
    QTest::newRow("delete one character of a long name")
        << QStringList { longName, u"photo.jpg"_s } << RunOperation::DelRange << deletion
        << QStringList { hiragana(100) + u".x"_s, u"photo.jp"_s } << QString();
}

// The row's run over its files, made in the empty folder work.
inline void checkRun(const QString &work)
{
    using namespace Qt::StringLiterals;
    QFETCH(QStringList, names);
    QFETCH(RunOperation, operation);
    QFETCH(RunFields, fields);
    QFETCH(QStringList, expected);
    QFETCH(QString, tooLong);
    for (const QString &name : names) {
        QFile file(work + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FolderFileList files;
    NoReplaceRename renamer;
    RecordingView view;
    BatchRun run(files, renamer, view);

    run.cmdFrmmain_Click(operation, work, fields);

    QStringList found = QDir(work).entryList(QDir::Files);
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    if (tooLong.isEmpty()) {
        QCOMPARE(view.events, ExpectedOutputs::kCompleted);
        return;
    }
    QCOMPARE(view.events,
        QStringList { ExpectedOutputs::trappedAt(tooLong,
            u"ファイルシステムの上限（255）より長い名前になるため、どのファイルの名前も変更して"
            u"いません"_s) });
}

} // namespace Utf16NameLimitCases
