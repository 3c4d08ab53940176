// Adding a text in front of, behind, or before the last four characters of every name.
#include "rename/NewNames.h"
#include "tests/support/ClashReason.h"
#include "tests/support/ExpectedOutputs.h"
#include "tests/support/RunHarness.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace ExpectedOutputs;

Q_DECLARE_METATYPE(std::optional<QString>)

class TestAddName : public QObject {
    Q_OBJECT

private slots:
    void buildsNewName_data();
    void buildsNewName();
    void shortNameBeforeLastFourTakesBackTheRun();
    void clashWithFileFurtherDownTakesBack();
    void emptyFolderWarnsThenCompletes();
    void rejectsEmptyTextButNotBlanks();
};

void TestAddName::buildsNewName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<AddPlace>("place");
    QTest::addColumn<std::optional<QString>>("expected"); // none: the run fails at the file
    const auto expectedName = [](const char16_t *name) {
        return name ? std::optional(QString::fromUtf16(name)) : std::nullopt;
    };

    // nullptr: the run fails at the file.
    const struct {
        const char16_t *name, *front, *back, *beforeLastFour;
    } rows[] = {
        { u"photo.jpg", u"_xphoto.jpg", u"photo.jpg_x", u"photo_x.jpg" },
        { u"page.html", u"_xpage.html", u"page.html_x", u"page._xhtml" },
        { u"README", u"_xREADME", u"README_x", u"RE_xADME" },
        { u"a.md", u"_xa.md", u"a.md_x", u"_xa.md" },
        { u"ab", u"_xab", u"ab_x", nullptr },
        { u"写真.jpeg", u"_x写真.jpeg", u"写真.jpeg_x", u"写真._xjpeg" },
    };
    for (const auto &row : rows) {
        const QString name = QString::fromUtf16(row.name);
        QTest::addRow("%s front", qPrintable(name))
            << name << AddPlace::Front << expectedName(row.front);
        QTest::addRow("%s back", qPrintable(name))
            << name << AddPlace::Back << expectedName(row.back);
        QTest::addRow("%s before last four", qPrintable(name))
            << name << AddPlace::BeforeLastFour << expectedName(row.beforeLastFour);
    }
}

void TestAddName::buildsNewName()
{
    QFETCH(QString, name);
    QFETCH(AddPlace, place);
    QFETCH(std::optional<QString>, expected);

    // The rule over names as text, which an add takes where names do not join as units (Windows),
    // builds the same name, and so does the rule reading an ASCII name as its bytes: on POSIX the
    // run itself joins the units of such a text.
    const QString text = u"_x"_s;
    FileNamePool oldNames;
    oldNames.append(QStringView(name));
    // A text beyond ASCII goes into an ASCII name read as its bytes in UTF-8.
    for (const QString &inserting : { text, u"_旅😀"_s }) {
        const InsertedText inserted(inserting);
        for (const auto reading :
            { RuleNamesBase::Reading::AsText, RuleNamesBase::Reading::BytesWhereAscii }) {
            FileNamePool newNames;
            RuleNames rule(
                addNameRule(inserted, place), RuleNamesBase::EmptyNameCheck::Off, reading);
            QCOMPARE(rule.build(oldNames, 0, newNames),
                expected ? NewNameBuilder::Built::Renamable : NewNameBuilder::Built::Failed);
            if (expected) {
                QCOMPARE(newNames.name(0), QString(*expected).replace(text, inserting));
                QCOMPARE(rule.newText(), newNames.name(0));
                QCOMPARE(rule.oldText(), name);
            }
        }
    }

    RunHarness h;
    QVERIFY(h.folder.create(name));
    h.click(RunOperation::AddName, addFields(text, place));

    if (!expected) {
        QCOMPARE(h.view.events, QStringList { kTrapped });
        QCOMPARE(h.folder.contents(), TestFolder::untouched({ name }));
        return;
    }
    QCOMPARE(h.view.events, kCompleted);
    QCOMPARE(h.folder.contents(), (QMap<QString, QByteArray> { { *expected, name.toUtf8() } }));
    QCOMPARE(h.oldNames(), (QStringList { name, QString() }));
    QCOMPARE(h.newNames(), (QStringList { *expected, QString() }));
}

void TestAddName::shortNameBeforeLastFourTakesBackTheRun()
{
    RunHarness h;
    const QStringList names { u"abcd.txt"_s, u"photo.jpg"_s, u"zz"_s };
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::AddName, addFields(u"_x"_s, AddPlace::BeforeLastFour));

    QCOMPARE(h.view.events, QStringList { kTrapped });
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.renamer.calls,
        (QStringList { u"abcd.txt → abcd_x.txt"_s, u"photo.jpg → photo_x.jpg"_s,
            u"photo_x.jpg → photo.jpg"_s, u"abcd_x.txt → abcd.txt"_s }));
    QCOMPARE(h.oldNames(), (QStringList { names[0], names[1], names[2], QString() }));
    QCOMPARE(
        h.newNames(), (QStringList { u"abcd_x.txt"_s, u"photo_x.jpg"_s, QString(), QString() }));
}

void TestAddName::clashWithFileFurtherDownTakesBack()
{
    RunHarness h;
    const QStringList names { u"a"_s, u"b"_s, u"xb"_s };
    QVERIFY(h.folder.create(names));
    h.click(RunOperation::AddName, addFields(u"x"_s));

    QCOMPARE(h.view.events, QStringList { trappedAt(u"b → xb"_s, clashReason()) });
    QCOMPARE(h.folder.contents(), TestFolder::untouched(names));
    QCOMPARE(h.newNames(), (QStringList { u"xa"_s, u"xb"_s, QString(), QString() }));
}

void TestAddName::emptyFolderWarnsThenCompletes()
{
    RunHarness h;
    h.click(RunOperation::AddName, addFields(u"_x"_s));
    QCOMPARE(h.view.events, QStringList { kNoFiles } + kCompleted);
    QCOMPARE(h.oldNames(), QStringList { QString() });
    QCOMPARE(h.newNames(), QStringList { QString() });
}

void TestAddName::rejectsEmptyTextButNotBlanks()
{
    RunHarness h;
    QVERIFY(h.folder.create({ u"a"_s, u"b"_s }));
    h.click(RunOperation::AddName, addFields(u"  "_s));
    QCOMPARE(h.folder.names(), (QStringList { u"  a"_s, u"  b"_s }));
    h.view.events.clear();

    h.click(RunOperation::AddName, addFields(QString()));
    QCOMPARE(h.view.events, QStringList { kAddTextEmpty });
    QCOMPARE(h.folder.names(), (QStringList { u"  a"_s, u"  b"_s }));
    // The click emptied the tables of the completed run before the text was checked.
    QCOMPARE(h.oldNames(), QStringList(3));
    QCOMPARE(h.newNames(), QStringList(3));
}

QTEST_GUILESS_MAIN(TestAddName)
#include "tst_addname.moc"
