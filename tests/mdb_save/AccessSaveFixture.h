#pragma once
#include "dbf_writers/ScriptedReader.h"
#include "engine/dbFoxBASE.h"
#include "engine/dbfFoxPro.h"
#include "platform/WindowMessages.h"
#include "support/MdbTools.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using Fox = ScriptedReader<dbfFoxPro>;
using Dbase = ScriptedReader<dbFoxBASE>;
using Messages = std::vector<std::vector<intptr_t>>;

inline constexpr intptr_t kRange = platform::WM_PROGRESS_SETRANGE;
inline constexpr intptr_t kPos = platform::WM_PROGRESS_SETPOS;

// The Access save as the Save command runs it: output folder stored, run flag set, the
// reader's table as the source, progress kept.
class AccessSaveTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Runs SaveAsMdb with the path in the output folder named `file`, after the reader's
    // own type-word map has been applied (as the object tree does at Open).
    template <typename Reader>
    bool Save(Reader& reader, const std::string& file = "people.dbf")
    {
        Prepare(reader);
        SaveRun run(out);
        return reader.SaveAsMdb(out.file(file), std::string());
    }
    void Prepare(DbfBaseClass& reader);

    // The database's rows (header first) and column types as mdbtools gives them.
    std::vector<std::vector<std::string>> Export(const std::string& table = "people") const;
    std::string Schema(const std::string& table = "people") const;
    // The dBASE copy as dbfread reads it; nullopt without dbfread.
    std::optional<nlohmann::json> Copy(const std::string& name = "EXpeople") const;
    std::string DatabasePath() const { return out.file("SOURCE.MDB"); }

    testsupport::TempDir in, out;
    ProgressLog progress;
};

#define REQUIRE_MDBTOOLS()                                  \
    do {                                                    \
        if (!jettest::MdbToolsInstalled())                  \
            GTEST_SKIP() << "mdbtools is not installed";    \
    } while (0)
