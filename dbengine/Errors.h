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

inline constexpr int kDaoFileExists = 3204;
inline constexpr int kDaoSyntaxError = 3290;

// Errors of the ADO-like objects, carrying an HRESULT.
class ComError : public std::runtime_error {
public:
    ComError(int32_t hresult, const std::string& description)
        : std::runtime_error(description), Error(hresult) {}
    int32_t Error;
};

inline constexpr int32_t DB_E_ERRORSINCOMMAND = static_cast<int32_t>(0x80040E14u);

}  // namespace dbengine
