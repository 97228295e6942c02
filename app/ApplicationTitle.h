#pragma once

// The application title: the caption of the main window, of the message boxes and of the
// About box; also the name the application's settings are kept under.
inline constexpr char kApplicationTitle[] = "Dorvane DBF Recovery 1.7";

// The settings key: one word that names the product, the edition and the version. The
// settings live under this key and the application title.
inline constexpr char kRegistryKey[] = "DorvaneDBFRecovery17";
