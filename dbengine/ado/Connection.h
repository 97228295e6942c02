#pragma once
#include "dbengine/dbf/DbfFolder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dbengine::ado {

inline constexpr int adModeReadWrite = 3;
inline constexpr int adUseNone = 1;
inline constexpr int adUseServer = 2;
inline constexpr int adOpenKeyset = 1;
inline constexpr int adOpenDynamic = 2;
inline constexpr int adLockOptimistic = 3;
inline constexpr int adCmdText = 1;
inline constexpr int adCmdTableDirect = 512;
inline constexpr int adCmdUnspecified = -1;
inline constexpr int adConnectUnspecified = -1;

// The ADO connection on a folder of tables. Two providers are known:
//   "Provider=VFPOLEDB;...;Data Source=folder;..."                          Visual FoxPro tables
//   "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=folder;Extended Properties=dBase 5.0;"  dBASE tables
// Failures raise ComError with the provider's HRESULT.
class Connection {
public:
    int Mode = 0;
    int CursorLocation = adUseServer;

    // S_OK once the folder is open. The text is written in the code page given (0: the
    // process's ANSI code page, the one the source tables are read with).
    int32_t Open(const std::string& connectionString, const std::string& user, const std::string& password,
                 int options, int codePage = 0);
    // Runs one statement; CREATE TABLE is the only one a connection carries out.
    void Execute(const std::string& commandText, int options);
    int32_t Close();
    bool IsOpen() const { return folder_ != nullptr; }

    dbf::DbfFolder& Folder() const;

private:
    std::unique_ptr<dbf::DbfFolder> folder_;
};

// A value for a connection string: unchanged when it holds nothing that the string's
// syntax uses, otherwise in double quotes (with '"' doubled), so that a folder named
// "a;Provider=x" stays one folder.
std::string QuoteConnectionValue(const std::string& value);

}  // namespace dbengine::ado
