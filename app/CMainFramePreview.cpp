// The preview worker: the record list's columns and the text of every field of every
// record, handed to the user-interface thread in batches.
#include "app/CMainFrame.h"

#include "app/CRibbonStatusBarCls.h"
#include "app/RecordCellText.h"
#include "app/RecordListCtrl.h"
#include "app/RowBatchPacer.h"
#include "app/ShellMessageBox.h"
#include "app/UiThreadCall.h"

#include <string>

unsigned CMainFrame::PreviewThreadProc(CMainFrame* frame)
{
    if (DbfBaseClass* reader = frame->TableReader()) {
        frame->ResetRecordList(reader->FieldCount);
        frame->FillRecordList(reader->RecordCount);
    }
    const int rows = RunOnThreadOf(frame, [frame] { return frame->RecordList->GetItemCount(); });
    frame->SendCaptionText(QStringLiteral("%1[%2]").arg(QString::fromStdString(theApp.SourceTablePath)).arg(rows));
    theApp.SetRunningFlag(0);
    frame->ShowProgressBar(false);
    frame->SendLogLine(QStringLiteral("Total number of records found: [%1]").arg(rows));
    return 1;
}

void CMainFrame::InsertRecordColumns()
{
    const DbfBaseClass& reader = *TableReader();
    for (int i = 0; i < reader.FieldCount && reader.FieldCount < 1000
                    && i < static_cast<int>(reader.FieldDescriptors.size()) && theApp.GetRunningFlag() != 0;
         ++i) {
        QString heading = QString::fromStdString(reader.FieldDescriptors[static_cast<size_t>(i)].NameText());
        if (heading.isEmpty())
            heading = QStringLiteral("Field_%1").arg(i);
        RecordList->InsertColumn(i, heading, 200);
    }
}

bool CMainFrame::FillRecordList(int requestedRows)
{
    DbfBaseClass& reader = *TableReader();
    if (reader.FieldDescriptors.empty()) {
        RunOnThreadOf(this, [this] {
            shell::ShowMessageBox(this, QStringLiteral("No records found. Please select another dbf file for recovery."),
                                  shell::BoxIcon::None);
        });
        return false;
    }
    const int columns = RunOnThreadOf(this, [this] {
        InsertRecordColumns();
        return RecordList->GetColumnCount();
    });
    const int rows = requestedRows;
    if (rows <= 0)
        return false;
    SetProgressRange(0, rows);
    SetProgressPos(0);

    RecordRowBatch batch;
    RowBatchPacer pacer;
    int done = 0;
    const auto handOver = [&] {
        RunOnThreadOf(this, [&] {
            RecordList->Model().AppendRows(batch);
            StatusBar->ProgressBar.SetPos(done);
        });
        batch.Clear();
        pacer.HandedOver();
    };
    const NullFlags nulls = reader.NullLayout();
    for (int i = 0; i < rows && theApp.GetRunningFlag() != 0; ++i) {
        batch.StartRow();
        // The first field is read even when the field count says none: every row has a cell.
        for (int j = 0; j == 0 || j < reader.FieldCount; ++j) {
            if (BeforeListingField)
                BeforeListingField(i, j);
            if (theApp.GetRunningFlag() == 0)
                break;
            const std::string text = PreviewCellText(reader, nulls, i, j);
            // Cells without a column are not kept.
            if (j == 0 || j < columns)
                batch.AddCell(text);
        }
        // A row joins the list only when its whole record was read while the run flag was
        // up: a record read while it dropped may hold cut texts, and is not shown.
        if (theApp.GetRunningFlag() == 0) {
            batch.DropLastRow();
            break;
        }
        done = i + 1;
        if (pacer.Due(batch))
            handOver();
    }
    if (!batch.Empty())
        handOver();
    SetProgressPos(rows);
    return true;
}
