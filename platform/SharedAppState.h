#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// The little state the whole application shares: the run flag that starts and stops
// every long-running loop, the paths the dialogs fill and the engine reads, and the look
// settings of the main frame. One instance, theApp, lives for the whole process; the Qt
// application object works on the same instance.
class CDorvaneAppState {
public:
    int32_t AppLook = 0;
    int32_t HiColorIcons = 1;
    std::atomic<int32_t> RunningFlag {0};
    std::string SourceTablePath;
    std::string SchemaTablePath;
    std::string OutputFolderPath;

    int32_t GetRunningFlag() const { return RunningFlag.load(std::memory_order_relaxed); }
    void SetRunningFlag(int32_t value) { RunningFlag.store(value, std::memory_order_relaxed); }

    // The text after the last path separator, or an empty text when there is none.
    static std::string GetFileNameFromPath(std::string path);
};

inline constexpr char kPathSeparator = '/';

extern CDorvaneAppState theApp;
