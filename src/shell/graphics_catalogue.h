#pragma once

// The window pictures the program carries: resource number, file name in the
// Graphics folder, and size in pixels. The asset generator draws exactly
// these, and the program writes them out at every start; window layouts rely
// on the sizes.

#include <array>
#include <string_view>

namespace quillmark {

struct GraphicAsset {
    int number;
    std::string_view fileName;
    int width;
    int height;
};

inline constexpr std::array<GraphicAsset, 92> kGraphicAssets = {{
    {1, "about_off.bmp", 44, 45},
    {2, "about_on.bmp", 44, 45},
    {3, "about_pressed.bmp", 44, 45},
    {4, "back_disabled.bmp", 44, 45},
    {5, "back_off.bmp", 44, 45},
    {6, "back_on.bmp", 44, 45},
    {7, "back_pressed.bmp", 44, 45},
    {8, "close_off.bmp", 44, 45},
    {9, "close_on.bmp", 44, 45},
    {10, "close_pressed.bmp", 44, 45},
    {11, "forward_disabled.bmp", 44, 45},
    {12, "forward_off.bmp", 44, 45},
    {13, "forward_on.bmp", 44, 45},
    {14, "forward_pressed.bmp", 44, 45},
    {15, "home_off.bmp", 44, 45},
    {16, "home_on.bmp", 44, 45},
    {17, "home_pressed.bmp", 44, 45},
    {18, "mark_disabled.bmp", 44, 45},
    {19, "mark_off.bmp", 44, 45},
    {20, "mark_on.bmp", 44, 45},
    {21, "mark_pressed.bmp", 44, 45},
    {22, "print_off.bmp", 44, 45},
    {23, "print_on.bmp", 44, 45},
    {24, "print_pressed.bmp", 44, 45},
    {25, "report_off.bmp", 44, 45},
    {26, "report_on.bmp", 44, 45},
    {27, "report_pressed.bmp", 44, 45},
    {28, "save_disabled.bmp", 44, 45},
    {29, "save_off.bmp", 44, 45},
    {30, "save_on.bmp", 44, 45},
    {31, "save_pressed.bmp", 44, 45},
    {32, "setup_off.bmp", 44, 45},
    {33, "setup_on.bmp", 44, 45},
    {34, "setup_pressed.bmp", 44, 45},
    {35, "trash_off.bmp", 44, 45},
    {36, "trash_on.bmp", 44, 45},
    {37, "trash_pressed.bmp", 44, 45},
    {38, "pupils_off.bmp", 44, 45},
    {39, "pupils_on.bmp", 44, 45},
    {40, "pupils_pressed.bmp", 44, 45},
    {41, "tabs_back_off.bmp", 79, 26},
    {42, "tabs_back_on.bmp", 79, 26},
    {43, "tabs_front_off.bmp", 79, 27},
    {44, "tabs_front_on.bmp", 79, 27},
    {45, "border_bot.bmp", 2, 4},
    {46, "border_left.bmp", 4, 2},
    {47, "border_left_corners.bmp", 6, 4},
    {48, "border_right.bmp", 4, 2},
    {49, "border_right_corners.bmp", 6, 4},
    {50, "border_top_center.bmp", 2, 28},
    {51, "border_top_left.bmp", 48, 28},
    {52, "border_top_right.bmp", 48, 28},
    {53, "border_white_top_center.bmp", 1, 28},
    {54, "border_white_top_left.bmp", 48, 28},
    {55, "border_white_top_right.bmp", 48, 28},
    {56, "prog_blue_close.bmp", 19, 19},
    {57, "prog_blue_max.bmp", 19, 19},
    {58, "prog_blue_min.bmp", 19, 19},
    {59, "prog_blue_norm.bmp", 19, 19},
    {60, "prog_blueoff_close.bmp", 19, 19},
    {61, "prog_blueoff_max.bmp", 19, 19},
    {62, "prog_blueoff_min.bmp", 19, 19},
    {63, "prog_blueoff_norm.bmp", 19, 19},
    {64, "prog_white_close.bmp", 19, 19},
    {65, "prog_white_max.bmp", 19, 19},
    {66, "prog_white_min.bmp", 19, 19},
    {67, "prog_white_norm.bmp", 19, 19},
    {68, "loadbutton_on.bmp", 35, 14},
    {69, "loadbutton_off.bmp", 35, 14},
    {70, "button_off.bmp", 80, 25},
    {71, "button_on.bmp", 80, 25},
    {72, "button_pressed.bmp", 80, 25},
    {73, "bottombg1.bmp", 128, 25},
    {74, "bottombg2.bmp", 120, 25},
    {75, "bottombg3.bmp", 64, 25},
    {76, "bottombg4.bmp", 200, 25},
    {77, "columnhead1.bmp", 167, 24},
    {78, "columnhead2.bmp", 233, 24},
    {79, "progressbar.bmp", 11, 19},
    {80, "statusgrabber.bmp", 8, 8},
    {81, "bullet.bmp", 13, 11},
    {82, "Handle.bmp", 6, 40},
    {83, "pen.bmp", 117, 41},
    {84, "bar.bmp", 401, 17},
    {85, "QMicon.ico", 16, 16},
    {86, "pencil.ico", 16, 16},
    {87, "hand.ico", 32, 32},
    {88, "info_mark.gif", 32, 27},
    {89, "Logo.gif", 204, 23},
    {90, "instruction.gif", 237, 85},
    {91, "Border_bot_left.gif", 6, 7},
    {92, "Border_bot_right.gif", 6, 7},
}};

} // namespace quillmark
