/*
 * Shows the table's screens as a column of rows, with one more at the end that leads to the home
 * screen. Drawing and hit testing each work out the row rectangles from the same constants, so a
 * change to one must be made in the other. A release is turned into a row index, and that index
 * picks the screen to enter.
 */
#include "devtools/r_test_controller.h"

#include "devtools/developer_screens.h"
#include "platform/canvas.h"

namespace sky::devtools {

namespace {

constexpr int kRows = static_cast<int>(kDeveloperScreens.size()) + 1;
constexpr Color kFill{24, 32, 44};
constexpr Color kRowFill{40, 52, 70};

} // namespace

int RTestController::row_at(double px, double py) const
{
    for (int i = 0; i < kRows; ++i) {
        const double top = kRowTop + kRowHeight * i;
        // The last 20 px of each step are a gap that hits nothing: row 0 spans y 220 to 320, row 1
        // starts at 340.
        if (px > kRowLeft && px < rt().width() - kRowLeft && py > top && py < top + kRowHeight - 20) return i;
    }
    return -1;
}

void RTestController::on_update()
{
    Input& in = input();
    if (!in.released()) return;
    const int row = row_at(in.x(), in.y());
    if (row < 0) return;
    // Consumed only after a row is hit, so a release elsewhere is left for other widgets.
    in.consume_release();
    if (row < static_cast<int>(kDeveloperScreens.size()))
        app::goto_screen(rt(), kDeveloperScreens[row].screen);
    else
        app::goto_screen(rt(), app::ScreenId::rm_main);
}

void RTestController::on_draw(Canvas& canvas)
{
    canvas.rect(0, 0, canvas.width(), canvas.height(), kFill);
    TextStyle title;
    title.points = 36;
    title.bold = true;
    title.color = Color::white();
    canvas.text(kRowLeft, 80, "Developer screens", title);
    TextStyle hint;
    hint.points = 16;
    hint.color = Color(170, 184, 200);
    canvas.text(kRowLeft, 150, "Ctrl+Shift+D: here from any screen, and back", hint);

    TextStyle row;
    row.points = 22;
    row.color = Color::white();
    row.valign = VAlign::middle;
    for (int i = 0; i < kRows; ++i) {
        const double top = kRowTop + kRowHeight * i, bottom = top + kRowHeight - 20;
        canvas.round_rect(kRowLeft, top, rt().width() - kRowLeft, bottom, 16, kRowFill);
        const char* label = i < static_cast<int>(kDeveloperScreens.size()) ? kDeveloperScreens[i].title : kBackRow;
        canvas.text(kRowLeft + 30, (top + bottom) / 2, label, row);
    }
}

} // namespace sky::devtools
