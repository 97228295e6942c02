#include "TableCopies.h"

#include "engine/TableSession.h"
#include "platform/SharedAppState.h"
#include "support/TempDir.h"
#include "support/TypeWords.h"

#include <filesystem>

std::vector<std::vector<std::string>> ReadWithSeparateReader(const std::string& tablePath, int rows, int fields,
                                                             int shiftFrom, int shiftBytes)
{
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const fs::path source(tablePath);
    const fs::path copy = dir.path() / source.filename();
    fs::copy_file(source, copy);
    for (const char* memo : {".dbt", ".DBT", ".fpt", ".FPT"}) {
        fs::path memoSource = source;
        memoSource.replace_extension(memo);
        if (fs::exists(memoSource))
            fs::copy_file(memoSource, dir.path() / memoSource.filename());
    }

    // The reader takes its paths from the shared state: lend it the copy's for a while.
    const std::string savedSource = theApp.SourceTablePath;
    const int savedFlag = theApp.GetRunningFlag();
    theApp.SourceTablePath = copy.string();
    theApp.SetRunningFlag(1);
    std::vector<std::vector<std::string>> texts;
    TableSession session;
    if (session.CreateTableReader() && session.LoadTableSchema()) {
        DbfBaseClass& reader = *session.TableReader;
        testsupport::ApplyTypeWords(reader);  // unknown type letters become 'M'
        reader.ShiftFromRecord = shiftFrom;
        reader.ShiftBytes = shiftBytes;
        const NullFlags nulls = reader.NullLayout();
        for (int r = 0; r < rows; ++r) {
            auto& row = texts.emplace_back();
            for (int f = 0; f < fields; ++f)
                row.push_back(reader.ShownFieldText(r, f, nulls));
        }
    }
    session.TableReader.reset();
    theApp.SourceTablePath = savedSource;
    theApp.SetRunningFlag(savedFlag);
    return texts;
}
