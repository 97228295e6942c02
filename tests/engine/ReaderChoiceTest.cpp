#include "engine/dbFoxBASE.h"
#include "engine/dbfFoxPro.h"
#include "support/SessionFixture.h"

namespace {

using testsupport::DbfFixture;

struct VersionCase {
    uint8_t version;
    bool foxPro;
    const char* text;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << "version " << int(c.version); }

class ReaderChoice : public testsupport::SessionTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ReaderChoice, VersionByteChoosesReaderAndText)
{
    DbfFixture table;
    table.version = GetParam().version;
    table.fields = {{"NAME", 'C', 10}};
    table.records = {{"x"}};
    ASSERT_TRUE(Open(table));
    EXPECT_TRUE(session.HeaderReadOk);
    EXPECT_EQ(dynamic_cast<dbfFoxPro*>(&reader()) != nullptr, GetParam().foxPro);
    EXPECT_EQ(dynamic_cast<dbFoxBASE*>(&reader()) != nullptr, !GetParam().foxPro);
    EXPECT_EQ(TableSession::GetVersionText(session.HeaderCopy.Version), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, ReaderChoice,
    ::testing::Values(VersionCase {0x02, false, " FoxBASE"},
                      VersionCase {0x03, false, "FoxBASE+/Dbase III plus, no memo"},
                      VersionCase {0x04, false, "Unknown File Version"},
                      VersionCase {0x30, true, "Visual FoxPro"},
                      VersionCase {0x31, true, "Visual FoxPro, auto increment enabled"},
                      VersionCase {0x32, true, "Visual FoxPro with field type Varchar or Var binary"},
                      VersionCase {0x43, false, "dBASE IV SQL table files, no memo"},
                      VersionCase {0x63, false, "dBASE IV SQL system files, no memo"},
                      VersionCase {0x83, false, "FoxBASE+/dBASE III PLUS, with memo"},
                      VersionCase {0x8B, false, "dBASE IV with memo"},
                      VersionCase {0xCB, false, "dBASE IV SQL table files, with memo"},
                      VersionCase {0xE5, false, "HiPer-Six format with SMT memo file"},
                      VersionCase {0xF5, true, " FoxPro 2.x (or earlier) with memo"},
                      VersionCase {0xFB, false, "FoxBASE"}));

class ReaderChoiceFailures : public testsupport::SessionTest {};

TEST_F(ReaderChoiceFailures, MissingTableGivesMessageAndNoOpenReader)
{
    std::string shown;
    session.ShowMessage = [&](const std::string& text) { shown = text; };
    theApp.SourceTablePath = dir.file("missing.dbf");
    EXPECT_FALSE(session.CreateTableReader());
    EXPECT_FALSE(session.HeaderReadOk);
    EXPECT_EQ(shown, "Can not open file . ");
    ASSERT_NE(session.TableReader, nullptr);
    EXPECT_NE(dynamic_cast<dbFoxBASE*>(session.TableReader.get()), nullptr);
}

TEST_F(ReaderChoiceFailures, SameTableOpensAgainOnceTheOldReaderIsGone)
{
    DbfFixture table;
    table.fields = {{"A", 'C', 3}};
    table.records = {{"abc"}};
    ASSERT_TRUE(Open(table));
    // A second open replaces the reader, whose file is closed before the header is read.
    session.TableReader->TableFile.Close();
    EXPECT_TRUE(session.CreateTableReader());
    EXPECT_TRUE(session.LoadTableSchema());
}

TEST_F(ReaderChoiceFailures, HeaderShorterThan32BytesReadsAsZeros)
{
    const std::string path = dir.file("short.dbf");
    testsupport::WriteFile(path, {0x30, 1, 2});
    session.HeaderCopy.RecordCount = 77;
    theApp.SourceTablePath = path;
    EXPECT_TRUE(session.CreateTableReader());
    EXPECT_EQ(session.HeaderCopy.RecordCount, 0);
    EXPECT_FALSE(session.LoadTableSchema());
}

}  // namespace
