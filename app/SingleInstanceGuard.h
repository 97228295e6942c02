#pragma once
#include <cstdint>
#include <string>

// The machine-wide single-instance rule. The guard claims a name that every process of
// the machine shares, whoever started it: an abstract-namespace local socket named after
// the mutex. The name is held for the life of the object, and the system releases it when
// the process ends, however it ends. It is never waited on; only whether another process
// already held the name matters.
class SingleInstanceGuard {
public:
    static constexpr const char* kMutexName = "Global\\{TELVIKDBFREC17KESTRAVOLMIN}";
    static constexpr uint32_t ERROR_ALREADY_EXISTS = 183;

    explicit SingleInstanceGuard(const std::string& name = kMutexName);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True exactly when the name was already held (CreateError is 183); any other
    // failure counts as not running.
    bool IsAlreadyRunning() const { return CreateError == ERROR_ALREADY_EXISTS; }

    // The error of the claim: 0, 183 when the name was held, another value when the
    // claim failed otherwise.
    uint32_t CreateError = 0;
    // The socket that holds the name; -1 when none is held.
    int MutexHandle = -1;
};
