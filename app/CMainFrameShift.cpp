// Left and Right: the records from the selected row on are read one byte earlier or
// later, and every row whose reading changed is read again on a worker thread.
#include "app/CMainFrame.h"

#include "app/CRibbonStatusBarCls.h"
#include "app/RecordCellText.h"
#include "app/RecordListCtrl.h"
#include "app/RowBatchPacer.h"
#include "app/ShellMessageBox.h"
#include "app/ShiftWindow.h"
#include "app/UiThreadCall.h"

#include <QThread>

#include <algorithm>

void CMainFrame::OnShiftLeft()
{
    ShiftRecords(-1);
}

void CMainFrame::OnShiftRight()
{
    ShiftRecords(+1);
}

void CMainFrame::ShiftRecords(int direction)
{
    if (RecordList->GetItemCount() == 0) {
        shell::ShowMessageBox(this,
                              direction < 0 ? QStringLiteral("No records available to shift left. Please select another "
                                                             "file to continue the recovery process.")
                                            : QStringLiteral("No records available to shift right. Please select another "
                                                             "file to continue the recovery process."),
                              shell::BoxIcon::Information);
        return;
    }
    // Without a selected row the shift starts at the first record.
    const int firstRecord = std::max(RecordList->GetSelectionMark(), 0);
    DbfBaseClass* reader = TableReader();
    if (reader == nullptr)
        return;
    // The reader serves one run at a time: a preview or a save must not be cut short.
    if (RefuseWhileRunning())
        return;
    WaitForWorkers();

    const ShiftWindow before {reader->ShiftFromRecord, reader->ShiftBytes};
    const ShiftWindow after {firstRecord, ShiftCounter + direction};
    ShowProgressBar(true);
    theApp.SetRunningFlag(1);
    ApplyShiftWindow(after);
    // The list holds a row for each record read so far, which a stopped preview leaves short.
    const int rows = std::min(RecordList->GetItemCount(), reader->RecordCount);
    const int first = static_cast<int>(FirstRecordReadDifferently(before, after, rows));
    shiftWorker_.reset(QThread::create([this, before, first, rows] { RunShift(before, first, rows); }));
    shiftWorker_->setObjectName(QStringLiteral("ShiftWorker"));
    shiftWorker_->start();
}

void CMainFrame::ApplyShiftWindow(const ShiftWindow& window)
{
    DbfBaseClass& reader = *TableReader();
    reader.ShiftFromRecord = window.FirstRecord;
    reader.ShiftBytes = window.Bytes;
    ShiftCounter = window.Bytes;
}

void CMainFrame::RunShift(const ShiftWindow& before, int first, int end)
{
    SetProgressRange(0, TableReader()->RecordCount);
    SetProgressPos(0);
    const int rewritten = RefillShiftedRecords(first, end);
    const bool stopped = rewritten < end;
    if (stopped) {
        // Rows from rewritten on still show the reading before the shift, so the shift is
        // undone: the previous window is put back and the rewritten rows are read with it
        // again. That read cannot be stopped (a memo text read while the run flag is 0
        // comes out cut), so Stop stays disabled until it ends.
        RunOnThreadOf(this, [&] {
            undoingShift_ = true;
            ApplyShiftWindow(before);
            theApp.SetRunningFlag(1);
        });
        RefillShiftedRecords(first, rewritten);
    }
    RunOnThreadOf(this, [&] {
        undoingShift_ = false;
        theApp.SetRunningFlag(0);
        ShowProgressBar(false);
        if (stopped)
            SendLogLine(QStringLiteral("Shift stopped: the records read as before the shift."));
    });
}

int CMainFrame::RefillShiftedRecords(int first, int end)
{
    DbfBaseClass& reader = *TableReader();
    RecordRowBatch batch;
    RowBatchPacer pacer;
    int batchFirst = first;
    int record = first;
    const auto handOver = [&] {
        RunOnThreadOf(this, [&] {
            RecordList->Model().ReplaceRows(batchFirst, batch);
            StatusBar->ProgressBar.SetPos(record);
        });
        batch.Clear();
        pacer.HandedOver();
        batchFirst = record;
    };
    const NullFlags nulls = reader.NullLayout();
    while (record < end) {
        batch.StartRow();
        for (int j = 0; j < reader.FieldCount && theApp.GetRunningFlag() != 0; ++j)
            batch.AddCell(RecordCellText(reader, nulls, record, j));
        // A record read while the run flag dropped may hold cut texts: the re-read ends
        // here, and the batch that holds its row is not shown.
        if (theApp.GetRunningFlag() == 0)
            break;
        ++record;
        if (pacer.Due(batch))
            handOver();
    }
    // Rows read whole but not yet shown go to the list only when every row was read.
    if (record == end && !batch.Empty())
        handOver();
    return batchFirst;
}

bool CMainFrame::IsShiftRunning() const
{
    return shiftWorker_ != nullptr && shiftWorker_->isRunning();
}
