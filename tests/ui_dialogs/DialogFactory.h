#pragma once
#include <QString>
#include <memory>

class ShellDialog;

// One of the shell's dialogs by a short name: "filesetting", "search", "about" or "save".
std::unique_ptr<ShellDialog> MakeDialog(const QString& kind);
