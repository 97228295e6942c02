// The Save command: the save dialog, then the chosen writer on a worker thread, so that
// the window stays responsive and Stop can end the save.
#include "app/CMainFrame.h"

#include "app/ShellMessageBox.h"
#include "app/UiThreadCall.h"

#include <QStringList>
#include <QThread>

#include <exception>

void CMainFrame::OnSaveData()
{
    if (RefuseWhileRunning())
        return;
    if (TableReader() == nullptr) {
        shell::ShowMessageBox(this, QStringLiteral("Please open a table to recover before saving."),
                              shell::BoxIcon::Information);
        return;
    }
    WaitForWorkers();
    const std::optional<SaveFormat> format = Dialogs().ChooseSaveTarget(this);
    if (!format)
        return;
    StartSave(*format);
}

void CMainFrame::StartSave(SaveFormat format)
{
    theApp.SetRunningFlag(1);
    SendLogLine(format == SaveFormat::Mdb ? QStringLiteral("Saving recovered records in mdb file format.")
                                          : QStringLiteral("Saving recovered records in dbf file format."));
    SendLogLine(QStringLiteral("Saving path is: ") + QString::fromStdString(theApp.OutputFolderPath));
    ShowProgressBar(true);
    SetProgressPos(0);

    // The output table is named after the source table and written into the destination
    // folder, the dBASE copy of an Access save included; the source folder is left alone.
    const std::string target =
        theApp.OutputFolderPath + kPathSeparator + CDorvaneAppState::GetFileNameFromPath(theApp.SourceTablePath);
    DbfBaseClass* reader = TableReader();
    saveWorker_.reset(QThread::create([this, reader, format, target] {
        bool saved = false;
        QString failure;
        try {
            saved = format == SaveFormat::Mdb ? reader->SaveAsMdb(target, target) : reader->SaveAsDbf(target);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        RunOnThreadOf(this, [&] {
            theApp.SetRunningFlag(0);
            ShowProgressBar(false);
            const QString notice = LogSaveResult(saved, failure, reader->LastSaveReport);
            SendLogLine(QStringLiteral("Saving process done."));
            // A save that failed, stopped or lost its copy says so where the user looks: in
            // the box, not only in the log.
            shell::ShowMessageBox(this, notice.isEmpty() ? QStringLiteral("Saving process done") : notice,
                                  shell::BoxIcon::None);
        });
    }));
    saveWorker_->setObjectName(QStringLiteral("SaveWorker"));
    saveWorker_->start();
}

QString CMainFrame::LogSaveResult(bool saved, const QString& failure, const SaveReport& report)
{
    // Nothing the output refused goes unmentioned, and nothing short of a whole save is
    // called done.
    QStringList notice;
    const bool failed = !failure.isEmpty() || !saved;
    if (failed) {
        QString reason = failure.isEmpty() ? QString::fromStdString(report.Failure) : failure;
        if (reason.isEmpty())
            reason = QStringLiteral("the output could not be written");
        notice << QStringLiteral("Saving process failed: ") + reason;
    } else if (report.Stopped) {
        notice << QStringLiteral("Saving process stopped: %1 records saved").arg(report.RowsWritten);
    }
    for (const QString& line : notice)
        SendLogLine(line);
    SendLogLine(QStringLiteral("Records written: %1").arg(report.RowsWritten));
    if (report.RowsRefused > 0)
        SendLogLine(QStringLiteral("Records the output refused: %1").arg(report.RowsRefused));
    if (report.ValuesRefused > 0)
        SendLogLine(QStringLiteral("Values the output refused: %1").arg(report.ValuesRefused));
    if (report.LogicalsUnknown > 0)
        SendLogLine(QStringLiteral("Unknown logical values the output could not keep: %1").arg(report.LogicalsUnknown));
    if (!failed && !report.CopyFailure.empty()) {
        const QString copyFailed =
            QStringLiteral("The database %1 was saved, but its dBASE copy %2 was not: %3")
                .arg(QString::fromStdString(CDorvaneAppState::GetFileNameFromPath(report.DatabasePath)),
                     QString::fromStdString(CDorvaneAppState::GetFileNameFromPath(report.CopyPath)),
                     QString::fromStdString(report.CopyFailure));
        SendLogLine(copyFailed);
        notice << copyFailed;
    }
    return notice.join(QLatin1Char('\n'));
}

bool CMainFrame::IsSaveRunning() const
{
    return saveWorker_ != nullptr && saveWorker_->isRunning();
}
