// What the record list shows of a preview that Stop ends inside a record, and of values
// whose Visual FoxPro null bit is set or whose Varchar is shorter than its field.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"
#include "ShiftTables.h"
#include "TableCopies.h"

#include "app/ResourceIds.h"
#include "platform/SharedAppState.h"
#include "support/DbfFixture.h"
#include "support/MemoFiles.h"
#include "support/TempDir.h"

#include <QTest>

#include <cstdio>

using testsupport::DbfFixture;

namespace {

// A dBASE III table of 60 records with a memo between two character fields, and its .DBT.
std::string WriteMemoTable(const testsupport::TempDir& dir)
{
    testsupport::DbtFile memo;
    DbfFixture table;
    table.version = 0x83;
    table.fields = {{"CODE", 'C', 8}, {"NOTE", 'M', 10}, {"REST", 'C', 8}};
    for (int i = 0; i < 60; ++i) {
        char block[11];
        std::snprintf(block, sizeof block, "%10d", memo.AddDbase3("memo of record " + std::to_string(i)));
        table.records.push_back({"code" + std::to_string(i), block, "rest" + std::to_string(i)});
    }
    testsupport::WriteFile(dir.file("notes.dbt"), memo.bytes);
    return table.WriteTo(dir.file("notes.dbf"));
}

// 300 records of 200 C(8) fields, each cell holding its record number.
std::string WriteWideTable(const testsupport::TempDir& dir)
{
    DbfFixture table;
    for (int f = 1; f <= 200; ++f) {
        char name[5];
        std::snprintf(name, sizeof name, "F%03d", f);
        table.fields.push_back({name, 'C', 8});
    }
    for (int i = 0; i < 300; ++i) {
        char number[9];
        std::snprintf(number, sizeof number, "%08d", i);
        table.records.emplace_back(200, number);
    }
    return table.WriteTo(dir.file("wide.dbf"));
}

// A Visual FoxPro table whose nullable integer and memo are null in record 0 (with stored
// bytes that would show as values) and hold values in record 1, and its .FPT. Its Varchar
// is shorter than the field in record 0 and fills it in record 1.
std::string WriteNullTable(const testsupport::TempDir& dir)
{
    testsupport::FptFile memo;
    const std::string block = testsupport::LittleEndianBytes(static_cast<uint32_t>(memo.Add("memo")), 4);
    testsupport::WriteFile(dir.file("nulls.fpt"), memo.bytes);
    DbfFixture table;
    table.version = 0x30;
    table.fields = {{"NAME", 'C', 6}, {"COUNT", 'I', 4, 0, 0x02}, {"NOTE", 'M', 4, 0, 0x02},
                    {"NICK", 'V', 6}, {"_NullFlags", '0', 1, 0, 0x05}};
    const std::string seven = testsupport::LittleEndianBytes(7, 4);
    table.records = {{"anna", seven, block, "bo   \x02", "\x07"},
                     {"bert", seven, block, "bertie", std::string(1, '\0')}};
    return table.WriteTo(dir.file("nulls.dbf"));
}

}  // namespace

class PreviewStopTest : public QObject {
    Q_OBJECT

private slots:
    void stopInsideARecordShowsOnlyTheWholeRowsBeforeIt_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("field");
        QTest::newRow("at a .DBT memo") << false << 30 << 1;
        QTest::newRow("at the last field") << false << 30 << 2;
        QTest::newRow("at the first field") << false << 30 << 0;
        QTest::newRow("in the first record") << false << 0 << 1;
        QTest::newRow("200 fields, at F153") << true << 184 << 152;
    }

    void stopInsideARecordShowsOnlyTheWholeRowsBeforeIt()
    {
        QFETCH(bool, wide);
        QFETCH(int, record);
        QFETCH(int, field);
        testsupport::TempDir dir;
        const std::string path = wide ? WriteWideTable(dir) : WriteMemoTable(dir);
        FrameHarness harness;
        // The run flag drops as Stop answered Yes drops it, just before that field is read.
        harness->BeforeListingField = [record, field](int r, int f) {
            if (r == record && f == field)
                theApp.SetRunningFlag(0);
        };
        QVERIFY(harness.OpenTable(path));

        QCOMPARE(harness.Rows(), record);
        QCOMPARE(ListTexts(harness), ReadWithSeparateReader(path, record, harness.Columns()));
        QCOMPARE(harness.Caption(), QString::fromStdString(path) + QStringLiteral("[%1]").arg(record));
        QCOMPARE(harness.LogLines().last(), QStringLiteral("Total number of records found: [%1]").arg(record));
    }

    void nullAndShortValuesShowAsReadAlsoAfterRightAndLeft()
    {
        testsupport::TempDir dir;
        const std::string path = WriteNullTable(dir);
        FrameHarness harness;
        QVERIFY(harness.OpenTable(path));
        // The null flags are a column of the list, shown as their stored text.
        const Texts shown {{"anna", "", "", "bo", "\x07"}, {"bert", "7", "memo", "bertie", ""}};
        QCOMPARE(ListTexts(harness), shown);
        harness.ClickRow(0);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(ListTexts(harness), ReaderTexts(harness));
        QVERIFY(Shift(harness, ids::ID_SHIFT_LEFT));
        QCOMPARE(ListTexts(harness), shown);
    }
};

REGISTER_SHELL_TEST(PreviewStopTest, "previewstop");

#include "PreviewStopTest.moc"
