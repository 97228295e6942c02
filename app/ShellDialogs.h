#pragma once
#include <functional>
#include <optional>

class QWidget;

// The dialogs that the frame's commands show, each behind one function so that a test can
// stand in a scripted answer.
enum class SaveFormat { Mdb, Dbf };

struct ShellDialogs {
    // The file-setting dialog; true on OK, when it has stored the table path and the
    // schema-table path in theApp.
    std::function<bool(QWidget* parent)> ChooseTable;
    // The save dialog; on OK it has stored the destination folder in theApp and gives the
    // chosen format, on Cancel nothing.
    std::function<std::optional<SaveFormat>(QWidget* parent)> ChooseSaveTarget;
    // Shows the About box in its place; when empty, the frame shows its own About box.
    std::function<void(QWidget* parent)> ShowAbout;
};

// The process-wide dialogs; by default the real ones.
ShellDialogs& Dialogs();
