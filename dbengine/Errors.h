#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace dbengine {

// Errors of the DAO-like objects, carrying the engine's error numbers.
class DaoException : public std::runtime_error {
public:
    DaoException(int errorNumber, const std::string& description)
        : std::runtime_error(description), ErrorNumber(errorNumber) {}
    int ErrorNumber;
};

inline constexpr int kDaoReservedError = 3000;        // the operation is not available here
inline constexpr int kDaoUpdateWithoutAddNew = 3020;
inline constexpr int kDaoInvalidPath = 3044;          // folder missing or not usable
inline constexpr int kDaoTableNotFound = 3078;        // the input table cannot be found
inline constexpr int kDaoTableExists = 3010;          // a table of that name exists
inline constexpr int kDaoFileExists = 3204;           // the database file exists
inline constexpr int kDaoItemNotFound = 3265;         // no column of that name
inline constexpr int kDaoSyntaxError = 3290;          // syntax error in a CREATE TABLE statement
inline constexpr int kDaoConversionError = 3421;      // data type conversion error
inline constexpr int kDaoDiskIo = 3043;               // the disk refused a write

// Errors of the ADO-like objects, carrying an HRESULT.
class ComError : public std::runtime_error {
public:
    ComError(int32_t hresult, const std::string& description)
        : std::runtime_error(description), Error(hresult) {}
    int32_t Error;
};

inline constexpr int32_t S_OK = 0;
inline constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t DB_E_ERRORSINCOMMAND = static_cast<int32_t>(0x80040E14u);
inline constexpr int32_t DB_E_NOTABLE = static_cast<int32_t>(0x80040E37u);
inline constexpr int32_t DB_E_CANTCONVERTVALUE = static_cast<int32_t>(0x80040E07u);
inline constexpr int32_t ADO_E_PROVIDER_NOT_FOUND = static_cast<int32_t>(0x800A0E7Au);
inline constexpr int32_t ADO_E_ITEM_NOT_FOUND = static_cast<int32_t>(0x800A0CC1u);
inline constexpr int32_t ADO_E_INVALID_ARGUMENT = static_cast<int32_t>(0x800A0BB9u);
inline constexpr int32_t ADO_E_OBJECT_CLOSED = static_cast<int32_t>(0x800A0E78u);

// Raised inside the engine when a column cannot hold a value; the DAO and ADO objects
// turn it into their own error (or a null) after the table has counted it.
class ValueRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised inside the engine for a CREATE TABLE it cannot carry out: a type word it does
// not know, a name that is no plain file name, a record longer than a table can hold.
class DefinitionRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised inside the engine for a failure of a table or memo file (exists, cannot be
// created, disk full); the DAO and ADO objects turn it into their own error.
class StorageError : public std::runtime_error {
public:
    enum class Kind { Exists, NotFound, Io };
    StorageError(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace dbengine
