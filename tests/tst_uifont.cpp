// The interface family chosen on Windows from the system's family and the installed Japanese
// families.
#include "platform/UiFont.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestUiFont : public QObject {
    Q_OBJECT

private slots:
    void windowsFamily_data();
    void windowsFamily();
};

void TestUiFont::windowsFamily_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("japanese"); // the installed families that hold Japanese
    QTest::addColumn<QString>("chosen");

    const QStringList all { u"MS UI Gothic"_s, u"Meiryo UI"_s, u"Yu Gothic UI"_s, u"MS Gothic"_s };
    QTest::newRow("a real Japanese family stays") << u"Meiryo UI"_s << all << u"Meiryo UI"_s;
    QTest::newRow("another Japanese family stays")
        << u"BIZ UDPGothic"_s << QStringList { u"BIZ UDPGothic"_s, u"Yu Gothic UI"_s }
        << u"BIZ UDPGothic"_s;
    QTest::newRow("an alias: Yu Gothic UI first")
        << u"MS Shell Dlg 2"_s << all << u"Yu Gothic UI"_s;
    QTest::newRow("a family without Japanese: the first installed")
        << u"Segoe UI"_s << QStringList { u"MS UI Gothic"_s, u"Meiryo UI"_s } << u"Meiryo UI"_s;
    QTest::newRow("only the oldest installed")
        << u"Tahoma"_s << QStringList { u"MS UI Gothic"_s } << u"MS UI Gothic"_s;
    QTest::newRow("none of them: Qt's choice stands")
        << u"MS Shell Dlg 2"_s << QStringList { u"Noto Sans CJK JP"_s } << QString();
}

void TestUiFont::windowsFamily()
{
    QFETCH(QString, system);
    QFETCH(QStringList, japanese);
    QFETCH(QString, chosen);
    QCOMPARE(windowsUiFamily(system, japanese), chosen);
}

QTEST_GUILESS_MAIN(TestUiFont)
#include "tst_uifont.moc"
