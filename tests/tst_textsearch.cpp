// The comparison folding, the search and the replace-all scan shared by the replace operations,
// and the numeric text of the delete count.
#include "platform/OperationError.h"
#include "rename/NumberText.h"
#include "rename/TextSearch.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using TextSearch::Comparison;
using TextSearch::TextPattern;

Q_DECLARE_METATYPE(Comparison)

namespace {

// The plain definition of the scan: try every position left to right, compare unit by unit.
QString referenceReplaceAll(
    const QString &text, const QString &pattern, const QString &replacement, Comparison comparison)
{
    const auto same = [&](QChar a, QChar b) {
        return comparison == Comparison::Exact ? a == b
                                               : TextSearch::foldForComparison(a.unicode())
                == TextSearch::foldForComparison(b.unicode());
    };
    if (pattern.isEmpty())
        return text;
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        bool match = i + pattern.size() <= text.size();
        for (qsizetype j = 0; match && j < pattern.size(); ++j)
            match = same(text[i + j], pattern[j]);
        if (match) {
            result += replacement;
            i += pattern.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

} // namespace

class TestTextSearch : public QObject {
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
    void foldingAgreesWithUnicodeData();
    void findsFirstOccurrenceFromPosition_data();
    void findsFirstOccurrenceFromPosition();
    void replacesAll_data();
    void replacesAll();
    void replaceAllMatchesThePlainScan();
    void numericText_data();
    void numericText();
    void countBeyondThirtyTwoBitsThrows_data();
    void countBeyondThirtyTwoBitsThrows();
};

void TestTextSearch::folding_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("letter case") << u"Abc"_s << u"aBC"_s << true;
    QTest::newRow("case beyond ASCII") << u"ÄΣЖ"_s << u"äσж"_s << true;
    QTest::newRow("final sigma folds like sigma") << u"ς"_s << u"σ"_s << true;
    QTest::newRow("Kelvin sign is k") << u"\u212A"_s << u"k"_s << true;
    QTest::newRow("full-width letters and digits") << u"ＡＢ１"_s << u"ab1"_s << true;
    QTest::newRow("full-width punctuation") << u"！～［］"_s << u"!~[]"_s << true;
    QTest::newRow("half-width katakana") << u"ｶﾀｶﾅｰ"_s << u"カタカナー"_s << true;
    QTest::newRow("half-width katakana and hiragana") << u"ｦﾝｯ"_s << u"をんっ"_s << true;
    QTest::newRow("half-width voiced marks") << u"ﾞﾟ"_s << u"゛゜"_s << true;
    QTest::newRow("hiragana and katakana") << u"ぁあゔゖ"_s << u"ァアヴヶ"_s << true;
    QTest::newRow("surrogate pair is compared exactly")
        << u"\U0001F600"_s << u"\U0001F600"_s << true;
    QTest::newRow("other surrogate pair differs") << u"\U0001F600"_s << u"\U0001F601"_s << false;
    // Deseret capital and small letters fold only as whole characters, never as code units.
    QTest::newRow("surrogate halves do not fold") << u"\U00010400"_s << u"\U00010428"_s << false;
    QTest::newRow("half-width letter and mark as two units") << u"ｶﾞ"_s << u"カ゛"_s << true;
    QTest::newRow("half-width mark is not the combining mark") << u"ｶﾞ"_s << u"カ\u3099"_s << false;
    QTest::newRow("different letters") << u"a"_s << u"b"_s << false;
    QTest::newRow("kanji do not fold") << u"漢"_s << u"字"_s << false;
    QTest::newRow("katakana without hiragana stays") << u"ヷ"_s << u"わ"_s << false;
    QTest::newRow("hyphen is not the long vowel mark") << u"-"_s << u"ー"_s << false;
    QTest::newRow("sharp s is not ss") << u"ß"_s << u"s"_s << false;
}

void TestTextSearch::folding()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);

    QCOMPARE(a.size(), b.size());
    // The pattern's own match at 0 decides: ignoring case it is found exactly when every unit folds
    // alike.
    QCOMPARE(TextPattern(a, Comparison::IgnoreCase).indexIn(b), same ? 0 : -1);
    QCOMPARE(TextPattern(b, Comparison::IgnoreCase).indexIn(a), same ? 0 : -1);
    QCOMPARE(TextPattern(a, Comparison::Exact).indexIn(b), a == b ? 0 : -1);
}

void TestTextSearch::foldingAgreesWithUnicodeData()
{
    for (char16_t c = 0; c < 0x80; ++c)
        QCOMPARE(TextSearch::foldForComparison(c), QChar(c).toCaseFolded().unicode());
    for (char16_t c = 0xFF66; c <= 0xFF9D; ++c) {
        const QString full = QChar(c).decomposition();
        QCOMPARE(full.size(), 1);
        QCOMPARE(
            TextSearch::foldForComparison(c), TextSearch::foldForComparison(full[0].unicode()));
    }
    for (char16_t c = 0xFF01; c <= 0xFF5E; ++c)
        QCOMPARE(TextSearch::foldForComparison(c),
            QChar(QChar(c).decomposition()[0]).toCaseFolded().unicode());
}

void TestTextSearch::findsFirstOccurrenceFromPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<Comparison>("comparison");
    QTest::addColumn<qsizetype>("expected");

    QTest::newRow("first of several")
        << u"a-b-c"_s << u"-"_s << qsizetype(0) << Comparison::Exact << qsizetype(1);
    QTest::newRow("at the start position")
        << u"a-b-c"_s << u"-"_s << qsizetype(3) << Comparison::Exact << qsizetype(3);
    QTest::newRow("behind the start position")
        << u"a-b-c"_s << u"-"_s << qsizetype(2) << Comparison::Exact << qsizetype(3);
    QTest::newRow("none behind it")
        << u"a-b-c"_s << u"-"_s << qsizetype(4) << Comparison::Exact << qsizetype(-1);
    QTest::newRow("start beyond the end")
        << u"abc"_s << u"c"_s << qsizetype(9) << Comparison::Exact << qsizetype(-1);
    QTest::newRow("at the very end")
        << u"abc"_s << u"bc"_s << qsizetype(0) << Comparison::Exact << qsizetype(1);
    QTest::newRow("longer than the text")
        << u"ab"_s << u"abc"_s << qsizetype(0) << Comparison::Exact << qsizetype(-1);
    QTest::newRow("after a partial match")
        << u"aaab"_s << u"aab"_s << qsizetype(0) << Comparison::Exact << qsizetype(1);
    QTest::newRow("partial match across a fold")
        << u"AaAab"_s << u"aab"_s << qsizetype(0) << Comparison::IgnoreCase << qsizetype(2);
    QTest::newRow("empty pattern occurs nowhere")
        << u"abc"_s << QString() << qsizetype(0) << Comparison::Exact << qsizetype(-1);
    QTest::newRow("in an empty text")
        << QString() << u"a"_s << qsizetype(0) << Comparison::IgnoreCase << qsizetype(-1);
}

void TestTextSearch::findsFirstOccurrenceFromPosition()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(qsizetype, from);
    QFETCH(Comparison, comparison);
    QFETCH(qsizetype, expected);

    QCOMPARE(TextPattern(pattern, comparison).indexIn(text, from), expected);
}

void TestTextSearch::replacesAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<Comparison>("comparison");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every occurrence")
        << u"abcabc.txt"_s << u"abc"_s << u"x"_s << Comparison::Exact << u"xx.txt"_s;
    QTest::newRow("left to right without overlap")
        << u"aaa.txt"_s << u"aa"_s << u"b"_s << Comparison::Exact << u"ba.txt"_s;
    QTest::newRow("inserted text is not scanned again")
        << u"ab.txt"_s << u"a"_s << u"aa"_s << Comparison::Exact << u"aab.txt"_s;
    QTest::newRow("removal joins what would match")
        << u"aabb"_s << u"ab"_s << QString() << Comparison::Exact << u"ab"_s;
    QTest::newRow("ignoring case")
        << u"ABC.txt"_s << u"abc"_s << u"x"_s << Comparison::IgnoreCase << u"x.txt"_s;
    QTest::newRow("exact keeps other case")
        << u"ABC.txt"_s << u"abc"_s << u"x"_s << Comparison::Exact << u"ABC.txt"_s;
    QTest::newRow("ignoring width and kana") << u"ﾃｽﾄてすとＴＥＳＴ"_s << u"テスト"_s << u"-"_s
                                             << Comparison::IgnoreCase << u"--ＴＥＳＴ"_s;
    QTest::newRow("voiced letter is not letter and mark")
        << u"ガｶﾞ"_s << u"ｶﾞ"_s << u"-"_s << Comparison::IgnoreCase << u"ガ-"_s;
    QTest::newRow("the rest stays as it was")
        << u"ＡbＡ"_s << u"b"_s << u"c"_s << Comparison::IgnoreCase << u"ＡcＡ"_s;
    QTest::newRow("empty pattern leaves the text")
        << u"abc"_s << QString() << u"x"_s << Comparison::Exact << u"abc"_s;
    QTest::newRow("whole text") << u"aa"_s << u"a"_s << QString() << Comparison::Exact << QString();
}

void TestTextSearch::replacesAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(Comparison, comparison);
    QFETCH(QString, expected);

    // The result is made in room that held a longer name, as a run's is, and the pattern in the
    // room of a longer one.
    QString result = u"a longer name left by the file before.txt"_s;
    TextPattern search(u"a pattern longer than any here"_s, comparison);
    search.prepare(pattern);
    search.replaceAllIn(text, replacement, result);
    QCOMPARE(result, expected);
    QCOMPARE(search.indexIn(text) >= 0, text != expected);
}

void TestTextSearch::replaceAllMatchesThePlainScan()
{
    // Small alphabets of units that fold alike make partial matches and fallbacks frequent.
    const QString alphabet = u"aAａbBあアｱ"_s;
    QRandomGenerator random(20261224);
    const auto randomText = [&](int maxLength) {
        QString text;
        for (int n = random.bounded(maxLength + 1); n > 0; --n)
            text += alphabet[random.bounded(alphabet.size())];
        return text;
    };
    // One pattern of each comparison and one result are used again round after round, as a run
    // uses them again name after name.
    TextPattern exact({}, Comparison::Exact);
    TextPattern ignoringCase({}, Comparison::IgnoreCase);
    QString result;
    QByteArray bytes;
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(14);
        const QString pattern = randomText(4);
        const Comparison comparison = round % 2 ? Comparison::Exact : Comparison::IgnoreCase;
        const QString replacement = randomText(2);
        const QString expected = referenceReplaceAll(text, pattern, replacement, comparison);
        TextPattern &search = comparison == Comparison::Exact ? exact : ignoringCase;
        search.prepare(pattern);
        search.replaceAllIn(text, replacement, result);
        if (result != expected)
            QFAIL(qPrintable(u"%1 / %2 → %3"_s.arg(text, pattern, replacement)));
        // An ASCII text read as its bytes, whatever the pattern and the replacement, gives the
        // same text in UTF-8; an ASCII pattern read so is the same pattern.
        const QByteArray ascii = randomText(14).toLatin1().replace("?", "");
        const QString asciiExpected
            = referenceReplaceAll(QString::fromLatin1(ascii), pattern, replacement, comparison);
        search.replaceAllIn(QLatin1StringView(ascii), replacement.toUtf8(), bytes);
        if (bytes != asciiExpected.toUtf8())
            QFAIL(qPrintable(
                u"%1 / %2 → %3 as bytes"_s.arg(QString::fromLatin1(ascii), pattern, replacement)));
        const QByteArray asciiPattern = pattern.toLatin1().replace("?", "");
        search.prepare(QLatin1StringView(asciiPattern));
        QCOMPARE(search.indexIn(QLatin1StringView(ascii)),
            TextPattern(QString::fromLatin1(asciiPattern), comparison)
                .indexIn(QString::fromLatin1(ascii)));
    }
}

void TestTextSearch::numericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<int>("value");

    QTest::newRow("digits") << u"12"_s << true << 12;
    QTest::newRow("leading zeros") << u"0007"_s << true << 7;
    QTest::newRow("surrounding blanks") << u"  3\t"_s << true << 3;
    QTest::newRow("ideographic blanks") << u"\u30003\u3000"_s << true << 3;
    QTest::newRow("plus sign") << u"+4"_s << true << 4;
    QTest::newRow("minus sign") << u"-1"_s << true << -1;
    QTest::newRow("minus zero") << u"-0.4"_s << true << 0;
    QTest::newRow("half to even down") << u"2.5"_s << true << 2;
    QTest::newRow("half to even up") << u"3.5"_s << true << 4;
    QTest::newRow("just above half") << u"2.5000000000000000001"_s << true << 3;
    QTest::newRow("below half") << u"2.49999"_s << true << 2;
    QTest::newRow("negative half to even") << u"-2.5"_s << true << -2;
    QTest::newRow("fraction only") << u".6"_s << true << 1;
    QTest::newRow("trailing point") << u"5."_s << true << 5;
    QTest::newRow("largest 32-bit") << u"2147483647"_s << true << 2147483647;
    QTest::newRow("smallest 32-bit") << u"-2147483648"_s << true << int(-2147483648LL);
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blanks only") << u"  "_s << false << 0;
    QTest::newRow("letters") << u"abc"_s << false << 0;
    QTest::newRow("digits and letters") << u"2a"_s << false << 0;
    QTest::newRow("sign only") << u"-"_s << false << 0;
    QTest::newRow("point only") << u"."_s << false << 0;
    QTest::newRow("two points") << u"1.2.3"_s << false << 0;
    QTest::newRow("blank inside") << u"1 2"_s << false << 0;
    QTest::newRow("exponent") << u"1e3"_s << false << 0;
    QTest::newRow("thousands separator") << u"1,000"_s << false << 0;
    QTest::newRow("full-width digits") << u"１２"_s << false << 0;
}

void TestTextSearch::numericText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(int, value);

    QCOMPARE(NumberText::isNumericText(text), numeric);
    if (numeric)
        QCOMPARE(NumberText::toInt32(text), value);
    else
        QVERIFY_THROWS_EXCEPTION(OperationError, NumberText::toInt32(text));
}

void TestTextSearch::countBeyondThirtyTwoBitsThrows_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one above the largest") << u"2147483648"_s;
    QTest::newRow("one below the smallest") << u"-2147483649"_s;
    QTest::newRow("half above the largest rounds to even beyond it") << u"2147483647.5"_s;
    QTest::newRow("eleven digits") << u"99999999999"_s;
    QTest::newRow("many digits with zeros in front") << u"000000000000099999999999999999999"_s;
}

void TestTextSearch::countBeyondThirtyTwoBitsThrows()
{
    QFETCH(QString, text);
    QVERIFY(NumberText::isNumericText(text));
    QVERIFY_THROWS_EXCEPTION(OperationError, NumberText::toInt32(text));
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
