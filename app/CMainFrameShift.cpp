// Left and Right: the records from the selected row on are read one byte earlier or later.
#include "app/CMainFrame.h"

#include "app/RecordCellText.h"
#include "app/RecordListCtrl.h"
#include "app/ShellMessageBox.h"

#include <cstdint>

namespace {

// At most this many rows are read again after a shift.
constexpr int64_t kRefillRows = 50;

}  // namespace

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

    ShowProgressBar(true);
    theApp.SetRunningFlag(1);
    reader->ShiftFromRecord = firstRecord;
    ShiftCounter += direction;
    reader->ShiftBytes = ShiftCounter;
    RefillShiftedRecords();
    theApp.SetRunningFlag(0);
    ShowProgressBar(false);
}

bool CMainFrame::RefillShiftedRecords()
{
    DbfBaseClass& reader = *TableReader();
    SetProgressRange(0, reader.RecordCount);
    SetProgressPos(0);
    const int64_t first = reader.ShiftFromRecord;
    for (int64_t i = first; i < reader.RecordCount && i < first + kRefillRows && i < RecordList->GetItemCount()
                            && theApp.GetRunningFlag() != 0;
         ++i) {
        const int record = static_cast<int>(i);
        SetProgressPos(record + 1);
        for (int j = 0; j < reader.FieldCount && (j == 0 || theApp.GetRunningFlag() != 0); ++j) {
            RecordList->SetItemText(record, j, RecordCellText(reader, record, j));
        }
    }
    SetProgressPos(reader.RecordCount);
    return true;
}
