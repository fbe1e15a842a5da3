/*
 * A fixed table pairing each built-in picture's resource number with the file name it is written
 * under and its size. WriteGraphics walks the array in order, reads resource ":/custom/<number>"
 * for each entry and writes it to that file name in the Graphics folder, reporting the number and
 * path of any entry that fails. Picture names are matched without regard to letter case, so
 * mixed-case names such as "Handle.bmp" are still found by lower-case requests. Numbers run from 1
 * to 95 without gaps, one entry each, grouped by button stem with their state variants together.
 */
#pragma once

// The window pictures the program carries: resource number, file name in the
// Graphics folder, and size in pixels. The asset generator draws exactly
// these, and the program writes them out at every start; window layouts rely
// on the sizes.

#include <array>
#include <string_view>

namespace quillmark {

struct GraphicAsset {
    // Forms the resource path ":/custom/<number>" and is named in the error when that resource
    // cannot be opened.
    int number;
    // A view of a string literal, so it never outlives its text; the writer turns it into a
    // QString with fromLatin1, so names must stay Latin-1.
    std::string_view fileName;
    // In pixels, as are the heights; the writer copies the resource bytes as they are and checks
    // neither dimension.
    int width;
    int height;
};

// The declared count must match the entries: more entries fail to compile, while fewer would leave
// trailing entries value-initialised with number 0 and an empty name, which the writer would also
// try to write.
inline constexpr std::array<GraphicAsset, 95> kGraphicAssets = {{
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
    {41, "questions_off.bmp", 44, 45},
    {42, "questions_on.bmp", 44, 45},
    {43, "questions_pressed.bmp", 44, 45},
    {44, "tabs_back_off.bmp", 98, 26},
    {45, "tabs_back_on.bmp", 98, 26},
    {46, "tabs_front_off.bmp", 98, 27},
    {47, "tabs_front_on.bmp", 98, 27},
    {48, "border_bot.bmp", 2, 4},
    {49, "border_left.bmp", 4, 2},
    {50, "border_left_corners.bmp", 6, 4},
    {51, "border_right.bmp", 4, 2},
    {52, "border_right_corners.bmp", 6, 4},
    {53, "border_top_center.bmp", 2, 28},
    {54, "border_top_left.bmp", 48, 28},
    {55, "border_top_right.bmp", 48, 28},
    {56, "border_white_top_center.bmp", 1, 28},
    {57, "border_white_top_left.bmp", 48, 28},
    {58, "border_white_top_right.bmp", 48, 28},
    {59, "prog_blue_close.bmp", 19, 19},
    {60, "prog_blue_max.bmp", 19, 19},
    {61, "prog_blue_min.bmp", 19, 19},
    {62, "prog_blue_norm.bmp", 19, 19},
    {63, "prog_blueoff_close.bmp", 19, 19},
    {64, "prog_blueoff_max.bmp", 19, 19},
    {65, "prog_blueoff_min.bmp", 19, 19},
    {66, "prog_blueoff_norm.bmp", 19, 19},
    {67, "prog_white_close.bmp", 19, 19},
    {68, "prog_white_max.bmp", 19, 19},
    {69, "prog_white_min.bmp", 19, 19},
    {70, "prog_white_norm.bmp", 19, 19},
    {71, "loadbutton_on.bmp", 35, 14},
    {72, "loadbutton_off.bmp", 35, 14},
    {73, "button_off.bmp", 80, 25},
    {74, "button_on.bmp", 80, 25},
    {75, "button_pressed.bmp", 80, 25},
    {76, "bottombg1.bmp", 128, 25},
    {77, "bottombg2.bmp", 120, 25},
    {78, "bottombg3.bmp", 64, 25},
    {79, "bottombg4.bmp", 200, 25},
    {80, "columnhead1.bmp", 167, 24},
    {81, "columnhead2.bmp", 233, 24},
    {82, "progressbar.bmp", 11, 19},
    {83, "statusgrabber.bmp", 8, 8},
    {84, "bullet.bmp", 13, 11},
    {85, "Handle.bmp", 6, 40},
    {86, "pen.bmp", 117, 41},
    {87, "bar.bmp", 401, 17},
    {88, "QMicon.ico", 16, 16},
    {89, "pencil.ico", 16, 16},
    {90, "hand.ico", 32, 32},
    {91, "info_mark.gif", 32, 27},
    {92, "Logo.gif", 204, 23},
    {93, "instruction.gif", 237, 85},
    {94, "Border_bot_left.gif", 6, 7},
    {95, "Border_bot_right.gif", 6, 7},
}};

} // namespace quillmark
