#pragma once
#include "app/RecordRowBatch.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

// When a worker hands the rows it has gathered to the record list: the first batch is
// small, so that rows show at once, each later one twice the size of the one before up
// to a limit, and any batch goes as soon as it has waited long enough or grown large.
// Few batches keep the list from redrawing often.
class RowBatchPacer {
public:
    bool Due(const RecordRowBatch& batch) const
    {
        return batch.RowCount() >= batchRows_ || batch.ByteCount() >= kMaxBatchBytes
               || std::chrono::steady_clock::now() - lastHandOver_ >= kBatchInterval;
    }
    // The batch has been handed over.
    void HandedOver()
    {
        batchRows_ = std::min(batchRows_ * 2, kMaxBatchRows);
        lastHandOver_ = std::chrono::steady_clock::now();
    }

private:
    static constexpr size_t kFirstBatchRows = 1024;
    static constexpr size_t kMaxBatchRows = 65536;
    static constexpr size_t kMaxBatchBytes = size_t {32} << 20;
    static constexpr auto kBatchInterval = std::chrono::milliseconds(250);

    size_t batchRows_ = kFirstBatchRows;
    std::chrono::steady_clock::time_point lastHandOver_ = std::chrono::steady_clock::now();
};
