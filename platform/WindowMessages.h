#pragma once
#include <cstdint>

// Message ids passed between the parts of the application. The numbers are kept as the
// frame and the controls know them, so any target can switch on them.
namespace platform {

inline constexpr uint32_t WM_USER = 0x400;

inline constexpr uint32_t WM_PROGRESS_SETRANGE = 0x404;  // wParam 0, lParam = maximum
inline constexpr uint32_t WM_SET_STATUS_TEXT = 0x405;
inline constexpr uint32_t WM_TREE_LBUTTON_ITEM = 0x496;
inline constexpr uint32_t WM_TREE_RBUTTON_ITEM = 0x498;
inline constexpr uint32_t WM_PROGRESS_SETPOS = 0x49C;    // wParam = position
inline constexpr uint32_t WM_BEGIN_RUN = 0x4A5;
inline constexpr uint32_t WM_SHOW_CAPTION_TEXT = 0x4B5;  // no parameters
inline constexpr uint32_t WM_APPEND_LOG_LINE = 0x4B7;    // no parameters

// Ids handed out for registered message names start here.
inline constexpr uint32_t FIRST_REGISTERED_MESSAGE = 0xC000;

}  // namespace platform
