// The Open and Stop commands and the object tree of the opened table.
#include "app/CMainFrame.h"

#include "app/RecordListCtrl.h"
#include "app/ShellMessageBox.h"
#include "app/UiThreadCall.h"
#include "platform/SharedAppState.h"

#include <QThread>

bool CMainFrame::RefuseWhileRunning()
{
    if (theApp.GetRunningFlag() != 1)
        return false;
    shell::ShowMessageBox(this, QStringLiteral("Please stop the running process to continue the process."),
                          shell::BoxIcon::Information);
    return true;
}

void CMainFrame::OnOpen()
{
    if (RefuseWhileRunning())
        return;
    if (!Dialogs().ChooseTable(this))
        return;
    // A stopped preview may still be in its last steps: it ends before its reader goes.
    WaitForWorkers();

    theApp.SetRunningFlag(1);
    ObjectTree->DeleteAllItems();
    RecordList->DeleteAllItems();
    const QString sourcePath = QString::fromStdString(theApp.SourceTablePath);
    SendCaptionText(sourcePath);
    SendLogLine(sourcePath + QStringLiteral(" File is selected for recovery...."));
    ShowProgressBar(true);
    SetProgressPos(0);

    if (DbfBaseClass* reader = TableReader()) {
        // The header read opens the same file again, which an open reader would refuse.
        if (reader->TableFile.IsOpen())
            reader->TableFile.Close();
        ResetRecordList(reader->FieldCount);
    }

    // The new reader reads every record without displacement: the count of Left and
    // Right starts again with it.
    ShiftCounter = 0;
    Session.ShowMessage = [this](const std::string& text) {
        shell::ShowMessageBox(this, QString::fromStdString(text), shell::BoxIcon::None);
    };
    if (!Session.CreateTableReader()) {
        EndFailedOpen(nullptr);
        return;
    }
    if (!Session.LoadTableSchema()) {
        if (theApp.SchemaTablePath.empty()) {
            EndFailedOpen("please select another dbf file to gather required information");
            return;
        }
        if (!Session.LoadSchemaFromSecondFile(theApp.SchemaTablePath)) {
            EndFailedOpen("Please select another file to recover data as selected file has not a valid schema");
            return;
        }
    }
    TableReader()->NotifyWindow = this;

    BuildObjectTree();
    ObjectTree->Expand(RootItem, treeview::TVE_EXPAND);
    ObjectTree->Expand(FileInfoItem, treeview::TVE_EXPAND);
    ObjectTree->Expand(ColumnsItem, treeview::TVE_EXPAND);

    previewWorker_.reset(QThread::create([this] { PreviewThreadProc(this); }));
    previewWorker_->setObjectName(QStringLiteral("PreviewWorker"));
    previewWorker_->start();
}

void CMainFrame::EndFailedOpen(const char* message)
{
    theApp.SetRunningFlag(0);
    // A reader without a table or a schema is no table to save or shift.
    Session.TableReader.reset();
    if (message != nullptr)
        shell::ShowMessageBox(this, QString::fromUtf8(message), shell::BoxIcon::Information);
}

void CMainFrame::BuildObjectTree()
{
    using treeview::TVI_FIRST;
    DbfBaseClass& reader = *TableReader();
    ObjectTree->DeleteAllItems();
    // Every child is inserted first, so each level reads bottom-up in insertion order.
    RootItem = ObjectTree->InsertItem(QString::fromStdString(DbfBaseClass::GetTableName(theApp.SourceTablePath)), 0, 0,
                                      treeview::TVI_ROOT, treeview::TVI_LAST);
    ColumnsItem = ObjectTree->InsertItem(QStringLiteral("COLUMNS"), 0, 0, RootItem, TVI_FIRST);
    FileInfoItem = ObjectTree->InsertItem(QStringLiteral("FILE_INFORMATION"), 0, 0, RootItem, TVI_FIRST);
    const DbfTableHeader& header = Session.HeaderCopy;
    ObjectTree->InsertItem(QStringLiteral("Number Of Records   %1").arg(header.RecordCount), 0, 0, FileInfoItem, TVI_FIRST);
    ObjectTree->InsertItem(QStringLiteral("Number Of Columns   %1").arg(reader.FieldCount), 0, 0, FileInfoItem, TVI_FIRST);
    ObjectTree->InsertItem(
        QStringLiteral("VERSION-  %1").arg(QString::fromStdString(TableSession::GetVersionText(header.Version))), 0, 0,
        FileInfoItem, TVI_FIRST);
    for (size_t i = 0; i < reader.FieldDescriptors.size() && theApp.GetRunningFlag() != 0; ++i) {
        const QString name = QString::fromStdString(DbfBaseClass::SanitizeColumnName(reader.FieldDescriptors[i].NameText()));
        const HTREEITEM field = ObjectTree->InsertItem(name, 0, 0, ColumnsItem, TVI_FIRST);
        // The type name may rewrite an unknown type letter, so it is asked before the length.
        const QString typeName = QString::fromStdString(reader.GetFieldTypeName(static_cast<int>(i)));
        ObjectTree->InsertItem(QStringLiteral("TYPE = %1").arg(typeName), 0, 0, field, TVI_FIRST);
        ObjectTree->InsertItem(QStringLiteral("FIELD LENGTH = %1").arg(reader.FieldDescriptors[i].Length), 0, 0, field,
                               TVI_FIRST);
    }
}

void CMainFrame::ResetRecordList(int columnCount)
{
    if (columnCount == 0 || columnCount >= 1024)
        return;
    RunOnThreadOf(this, [&] {
        RecordList->DeleteAllItems();
        for (int i = 0; i < columnCount; ++i)
            RecordList->DeleteColumn(0);
    });
}

void CMainFrame::OnStop()
{
    if (theApp.GetRunningFlag() != 1 || undoingShift_)
        return;
    if (shell::ShowMessageBox(this, QStringLiteral("Are you sure to stop the running process?"),
                              shell::BoxIcon::Information, shell::BoxButtons::YesNo)
        == shell::BoxAnswer::Yes)
        theApp.SetRunningFlag(0);
}

bool CMainFrame::OnUpdateStop() const
{
    // Undoing a stopped shift is the end of a stop: it runs to its end.
    return theApp.GetRunningFlag() != 0 && !undoingShift_;
}

bool CMainFrame::IsPreviewWorkerRunning() const
{
    return previewWorker_ != nullptr && previewWorker_->isRunning();
}
