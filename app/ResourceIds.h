#pragma once

// Command, control, pane and picture ids of the application window.
namespace ids {

// Ribbon commands, in button order.
inline constexpr int ID_OPEN_TABLE = 313;
inline constexpr int ID_STOP_RUN = 314;
inline constexpr int ID_SAVE_DATA = 315;
inline constexpr int ID_SHIFT_LEFT = 348;
inline constexpr int ID_SHIFT_RIGHT = 349;
inline constexpr int ID_SHOW_HELP = 322;
inline constexpr int ID_SHOW_ABOUT = 323;

// The caption bar's control id and the command that shows it.
inline constexpr int ID_TOGGLE_CAPTION_BAR = 221;
// Application-look commands.
inline constexpr int ID_LOOK_FIRST = 210;
inline constexpr int ID_LOOK_LAST = 218;
inline constexpr int kDefaultLook = 215;

// Bars, panes and controls.
inline constexpr int AFX_IDW_RIBBON_BAR = 59398;
inline constexpr int AFX_IDW_STATUS_BAR = 59393;
inline constexpr int IDC_STATUS_PROGRESS = 337;
inline constexpr int ID_OBJECT_TREE_PANE = 311;
inline constexpr int ID_LOG_PANE = 324;
inline constexpr int IDC_OBJECT_TREE = 310;
inline constexpr int IDC_LOG_LIST = 332;
inline constexpr int IDC_RECORD_LIST = 344;

// Pictures (res/resources.qrc).
inline constexpr int IDR_MAINFRAME = 128;            // application icon, document template
inline constexpr int IDB_RIBBON_PANEL_IMAGES = 113;  // 16 x 16 panel images
inline constexpr int IDB_RIBBON_SMALL = 115;         // 16 x 16 button images
inline constexpr int IDB_RIBBON_LARGE = 345;         // 32 x 32 button images
inline constexpr int IDB_MAIN_BUTTON = 316;          // 52 x 52 application button
inline constexpr int IDB_OBJECT_TREE_IMAGES = 354;   // 16 x 16 tree item image
inline constexpr int IDI_LOG_PANE_16_COLOURS = 165;
inline constexpr int IDI_LOG_PANE = 166;

// Texts.
inline constexpr int IDP_OLE_INIT_FAILED = 100;
inline constexpr int IDS_OUTLOOK_BAR = 258;
inline constexpr int AFX_IDS_APP_TITLE = 57344;

}  // namespace ids
