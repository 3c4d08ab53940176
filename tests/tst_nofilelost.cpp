// No file is ever lost: seeded random sequences of runs with random, often hostile fields, undos
// in between and rename failures injected at random calls, checked on disk after every step.
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSteps = 60;

// Where each file is: its contents (unique per file) → its name in the work folder.
using Places = QMap<QByteArray, QString>;

// The real rename with failures injected at chosen calls. A rename to the same path never fails
// for real (it changes nothing), so it is never counted or failed here.
class InjectedFailures final : public RenameService {
public:
    void rename(const FolderHandle &folder, NativeFileName oldName, NativeFileName newName) override
    {
        if (oldName != newName)
            faulty.rename(folder, oldName, newName);
    }
    FileNameLimit nameLimit(const FolderHandle &folder) const override
    {
        return faulty.nameLimit(folder);
    }
    void confineWork(const FolderHandle &folder) override { faulty.confineWork(folder); }
    void syncFolder(const FolderHandle &folder) override { faulty.syncFolder(folder); }

    FaultyRename faulty;
};

// One seeded sequence over the run harness's work folder, which sits inside a temporary folder of
// its own, so that a rename that left the work folder shows as a lost file.
class Sequence {
public:
    explicit Sequence(quint32 seed)
        : m_random(seed)
    {
    }

    // Runs the whole sequence; the empty text when every check held, else what failed.
    QString run()
    {
        if (!m_harness.folder.isValid())
            return u"no temporary folder"_s;
        makeFiles();
        m_initial = places();
        for (int step = 0; step < kSteps; ++step) {
            // Half the runs that complete are undone at once; other undos come later or find the
            // button off.
            const bool justCompleted = std::exchange(m_justCompleted, false);
            const int kind = justCompleted && m_random.bounded(2) == 0 ? 0 : m_random.bounded(10);
            const QString failure = kind < 2 ? undoStep()
                : kind < 4                   ? changeFromOutside()
                                             : runStep();
            if (!failure.isEmpty())
                return u"step %1: %2"_s.arg(step).arg(failure);
        }
        return {};
    }

private:
    struct CompletedRun {
        Places before;
        Places after;
    };

    QString pick(const QStringList &choices)
    {
        return choices.at(m_random.bounded(int(choices.size())));
    }

    // Short names from a small alphabet, so the rules often make names that clash.
    QString randomName()
    {
        static const QStringList letters { u"a"_s, u"b"_s, u"A"_s, u"B"_s, u"."_s, u"_"_s, u" "_s,
            u"ａ"_s, u"．"_s, u"日"_s, u"1"_s, u"-"_s };
        QString name;
        for (int i = 0, length = 1 + m_random.bounded(6); i < length; ++i)
            name += pick(letters);
        return name;
    }

    // A hostile text, a piece of a name in the folder (so the rules find something), or a few
    // random letters.
    QString randomText(const QStringList &names)
    {
        static const QStringList hostile { QString(), u"/"_s, u"../"_s, u"\\"_s, u"."_s, u".."_s,
            QString(300, u'z'), u"ａ"_s, u"．"_s, u"／"_s, u"　"_s, u"日本"_s, QString(QChar(0)) };
        switch (m_random.bounded(3)) {
        case 0:
            return pick(hostile);
        case 1:
            if (!names.isEmpty()) {
                const QString name = pick(names);
                const int start = m_random.bounded(int(name.size()));
                return name.mid(start, 1 + m_random.bounded(int(name.size()) - start));
            }
            break;
        }
        return randomName().left(1 + m_random.bounded(3));
    }

    // Some names are others with a piece added, so that adding or removing that piece meets a
    // name already there, or one that an earlier file of the run has just freed.
    void makeFiles()
    {
        QStringList made;
        for (int i = 0, count = 4 + m_random.bounded(12); i < count; ++i) {
            QString name = randomName();
            if (!made.isEmpty() && m_random.bounded(2) == 0)
                name = m_random.bounded(2) == 0 ? name.left(1) + pick(made)
                                                : pick(made) + name.left(1);
            made.append(name);
            QFile file(m_work + name);
            QByteArray contents = QByteArray::number(i) + ':';
            for (int j = 0, length = m_random.bounded(8); j < length; ++j)
                contents += char(m_random.bounded(256));
            // A name drawn twice keeps its first file.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                file.write(contents);
        }
    }

    // Every entry of the work folder by its contents; anything else in the temporary folder,
    // a folder, or two files with the same contents make it fail.
    std::optional<Places> readPlaces() const
    {
        if (!m_harness.folder.escaped().isEmpty())
            return std::nullopt;
        Places result;
        const QStringList names = QDir(m_work).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            QFile file(m_work + name);
            if (!file.open(QIODevice::ReadOnly))
                return std::nullopt;
            const QByteArray contents = file.readAll();
            if (result.contains(contents))
                return std::nullopt;
            result.insert(contents, name);
        }
        return result;
    }

    Places places() const { return readPlaces().value_or(Places()); }

    RunFields randomFields(const QStringList &names)
    {
        RunFields fields;
        fields.addText = randomText(names);
        fields.addPlace = AddPlace(m_random.bounded(3));
        fields.searchText = randomText(names);
        fields.replaceText = randomText(names);
        fields.replaceExact = m_random.bounded(2);
        fields.rangeStart = randomText(names);
        fields.rangeEnd = randomText(names);
        fields.rangeReplace = randomText(names);
        fields.rangeExact = m_random.bounded(2);
        fields.deleteCount = pick({ QString(), u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"9"_s, u"-1"_s,
            u"x"_s, u"99999999999"_s, u"２"_s });
        fields.deleteSide = DeleteSide(m_random.bounded(2));
        return fields;
    }

    // Fails a few random calls among the next step's first renames, take-backs included.
    void injectFailures(int calls)
    {
        m_harness.renamer.faulty.calls.clear();
        m_harness.renamer.faulty.failAt.clear();
        if (m_random.bounded(5) < 2) {
            for (int i = 0, count = 1 + m_random.bounded(3); i < count; ++i)
                m_harness.renamer.faulty.failAt.insert(1 + m_random.bounded(calls));
        }
    }

    bool failureHit() const
    {
        for (const int call : m_harness.renamer.faulty.failAt) {
            if (call <= m_harness.renamer.faulty.calls.size())
                return true;
        }
        return false;
    }

    // The undo as a reference: each file still under the name the run gave it (the same file,
    // not a newcomer of that name) takes back its name from before the run once no file holds
    // that name, until no file can move.
    static Places undoneByModel(const CompletedRun &run, const Places &before)
    {
        Places result = before;
        QSet<QString> held(before.cbegin(), before.cend());
        for (bool moved = true; moved;) {
            moved = false;
            for (auto it = run.after.cbegin(); it != run.after.cend(); ++it) {
                const QString original = run.before.value(it.key());
                if (it.value() == original || result.value(it.key()) != it.value()
                    || held.contains(original))
                    continue;
                held.remove(it.value());
                held.insert(original);
                result[it.key()] = original;
                moved = true;
            }
        }
        return result;
    }

    // The box names every file in notPutBack as "name → the name it should have", and no other.
    static QString checkReported(
        const QString &box, const QList<std::pair<QString, QString>> &notPutBack)
    {
        for (const auto &[name, original] : notPutBack) {
            if (!box.contains(u"\n%1 → %2（"_s.arg(name, original)))
                return u"%1 not put back as %2 and not reported in: %3"_s.arg(name, original, box);
        }
        const qsizetype header = box.indexOf(ExpectedOutputs::kNotPutBackHeader);
        const qsizetype lines = header < 0 ? 0 : box.mid(header).count(u'\n');
        if (lines != notPutBack.size())
            return u"%1 files reported, %2 not put back: %3"_s.arg(lines)
                .arg(notPutBack.size())
                .arg(box);
        return {};
    }

    // Another program renames a file, swaps the names of two, or removes one and makes a new file
    // under its name (which ext4 often gives the removed file's inode number), while the undo
    // waits.
    QString changeFromOutside()
    {
        QStringList names = places().values();
        const QString first = names.takeAt(m_random.bounded(int(names.size())));
        const int kind = m_random.bounded(3);
        if (kind == 0) {
            const QByteArray removed = places().key(first);
            const QByteArray newcomer = "new " + QByteArray::number(++m_newcomers);
            QFile file(m_work + first);
            if (!file.remove() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                || file.write(newcomer) != newcomer.size())
                return u"remove and make anew from outside"_s;
            m_initial.remove(removed);
            m_initial.insert(newcomer, first);
            return {};
        }
        if (names.isEmpty() || kind == 1) {
            QString renamed = first + u"~"_s;
            while (QFileInfo::exists(m_work + renamed))
                renamed += u"~"_s;
            return QFile::rename(m_work + first, m_work + renamed) ? QString()
                                                                   : u"rename from outside"_s;
        }
        const QString second = pick(names);
        const QString spare = u"swap~"_s;
        const bool swapped = QFile::rename(m_work + first, m_work + spare)
            && QFile::rename(m_work + second, m_work + first)
            && QFile::rename(m_work + spare, m_work + second);
        return swapped ? QString() : u"swap from outside"_s;
    }

    QString runStep()
    {
        const Places before = places();
        injectFailures(2 * int(before.size()));
        const auto operation = RunOperation(m_random.bounded(4));
        const RunFields fields = randomFields(before.values());
        m_harness.click(operation, fields);
        const QStringList events = m_harness.view.takeEvents();

        const std::optional<Places> after = readPlaces();
        if (!after || after->keys() != m_initial.keys())
            return u"a file was lost or doubled after run %1"_s.arg(int(operation));
        if (events.contains(ExpectedOutputs::kUndoOff))
            return u"a run disabled the undo"_s;
        if (events.contains(ExpectedOutputs::kUndoOn)) {
            m_lastCompleted = CompletedRun { before, *after };
            m_undoEnabled = true;
            m_justCompleted = true;
            return {};
        }
        const auto box = std::find_if(events.begin(), events.end(), [](const QString &event) {
            return event.startsWith(RecordingView::box(ExpectedOutputs::kErrorTitle, {}));
        });
        if (box == events.end()) {
            // Rejected or an unknown button: nothing renamed.
            return *after == before && m_harness.renamer.faulty.calls.isEmpty()
                ? QString()
                : u"a rejected click renamed"_s;
        }
        // Taken back: without an injected failure every file has its name again.
        if (!failureHit() && *after != before)
            return u"take-back left other names: %1"_s.arg(*box);
        QList<std::pair<QString, QString>> notPutBack;
        for (auto it = after->cbegin(); it != after->cend(); ++it) {
            if (it.value() != before.value(it.key()))
                notPutBack.append({ it.value(), before.value(it.key()) });
        }
        return checkReported(*box, notPutBack);
    }

    QString undoStep()
    {
        const Places before = places();
        injectFailures(int(before.size()));
        m_harness.run.cmdUndo_Click();
        const QStringList events = m_harness.view.takeEvents();
        const std::optional<Places> after = readPlaces();
        if (!after || after->keys() != m_initial.keys())
            return u"a file was lost or doubled by the undo"_s;
        if (!std::exchange(m_undoEnabled, false)) {
            // The button was off: nothing to take back.
            return events == QStringList { ExpectedOutputs::kUndoOff } && *after == before
                ? QString()
                : u"an undo without a run renamed"_s;
        }
        if (events.size() != 2 || events.last() != ExpectedOutputs::kUndoOff)
            return u"unexpected undo outputs: %1"_s.arg(events.join(u" | "_s));
        const CompletedRun run = *std::exchange(m_lastCompleted, std::nullopt);

        // A file still where the run left it goes back to its name from before the run; every
        // other file stays where it is.
        Places expected = before;
        for (auto it = run.after.cbegin(); it != run.after.cend(); ++it) {
            if (before.value(it.key()) == it.value())
                expected[it.key()] = run.before.value(it.key());
        }
        for (auto it = after->cbegin(); it != after->cend(); ++it) {
            if (it.value() != expected.value(it.key()) && it.value() != before.value(it.key()))
                return u"the undo moved %1 to %2"_s.arg(before.value(it.key()), it.value());
        }
        // Without an injected failure, the names are exactly those of the reference.
        if (!failureHit()) {
            const Places reference = undoneByModel(run, before);
            for (auto it = reference.cbegin(); it != reference.cend(); ++it) {
                if (after->value(it.key()) != it.value())
                    return u"the undo left %1 as %2, the reference as %3"_s.arg(
                        before.value(it.key()), after->value(it.key()), it.value());
            }
        }
        // Every file the run renamed and the undo did not put back is reported under the name
        // the run gave it, also one that has left that name since.
        QList<std::pair<QString, QString>> notPutBack;
        for (auto it = run.after.cbegin(); it != run.after.cend(); ++it) {
            const QString original = run.before.value(it.key());
            const bool putBack
                = before.value(it.key()) == it.value() && after->value(it.key()) == original;
            if (it.value() != original && !putBack)
                notPutBack.append({ it.value(), original });
        }
        if (notPutBack.isEmpty() != (events.first() == ExpectedOutputs::kFinished))
            return u"the undo's box does not match what it did: %1"_s.arg(events.first());
        return checkReported(events.first(), notPutBack);
    }

    QRandomGenerator m_random;
    RunHarness<FolderFileList, InjectedFailures> m_harness;
    const QString m_work = m_harness.folder.path();
    Places m_initial;
    std::optional<CompletedRun> m_lastCompleted;
    bool m_undoEnabled = false;
    bool m_justCompleted = false;
    int m_newcomers = 0;
};

} // namespace

class TestNoFileLost : public QObject {
    Q_OBJECT

private slots:
    void randomRunsAndUndosKeepEveryFile_data();
    void randomRunsAndUndosKeepEveryFile();
};

void TestNoFileLost::randomRunsAndUndosKeepEveryFile_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
    // One seed that changes from run to run; its row name tells how to repeat a failure.
    const auto fromClock = quint32(QDateTime::currentMSecsSinceEpoch());
    QTest::addRow("seed %u (from the clock)", fromClock) << fromClock;
}

void TestNoFileLost::randomRunsAndUndosKeepEveryFile()
{
    QFETCH(quint32, seed);
    const QString failure = Sequence(seed).run();
    QVERIFY2(failure.isEmpty(), qPrintable(u"seed %1, %2"_s.arg(seed).arg(failure)));
}

QTEST_GUILESS_MAIN(TestNoFileLost)
#include "tst_nofilelost.moc"
