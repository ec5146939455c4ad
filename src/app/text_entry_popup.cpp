#include "app/text_entry_popup.h"

#include "app/popup_frame.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "platform/utf8.h"

namespace sky::app {

void TextEntryPopup::on_create()
{
    Runtime& r = rt();
    image = st().timeofday == 1 ? kImageNight : kImage;
    // Pops out of the middle of the screen into the upper part, clear of the keyboard.
    x = r.width() / 2;
    y = r.height() * 0.4;
    scale = 0;
    bg_alpha = 0;
    const double seconds = 0.5;
    r.tween(*this, y, r.height() * kTopOfScreen, seconds, Ease::pop);
    r.tween(*this, scale, 1, seconds, Ease::pop);
    r.tween(*this, bg_alpha, 0.5, seconds, Ease::pop);

    KeyboardOptions o;
    o.layout = KeyboardLayout::normal;
    o.return_key = KeyboardReturnKey::done;
    o.capitalize = request_.masked ? KeyboardCapitalize::none : KeyboardCapitalize::sentences;
    o.predictive = false; // a key or a name, never a word to complete
    r.keyboard().show(o);
    input().typed_text() = utf8_prefix(request_.initial, request_.max_chars);
}

double TextEntryPopup::image_height() const { return rt().sprites().info(kImage).height; }

void TextEntryPopup::on_begin_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (die == 0) {
        if (in.released()) {
            const double left = x - kHalfWidth * scale, right = x + kHalfWidth * scale;
            const double bottom = y + image_height() * scale;
            const double top_buttons = y + kButtonsTop * scale, bottom_buttons = y + kButtonsBottom * scale;
            if (!mouse_check_area(left, y, right, bottom))
                answer(std::nullopt);
            else if (mouse_check_area(right - kCorner * scale, y, right, y + kCorner * scale))
                answer(std::nullopt);
            else if (mouse_check_area(x - kButtonOuter * scale, top_buttons, x - kButtonInner * scale, bottom_buttons))
                answer(std::nullopt);
            else if (mouse_check_area(x + kButtonInner * scale, top_buttons, x + kButtonOuter * scale, bottom_buttons))
                answer(in.typed_text());
        }
        if (++cursor_string_timer >= 30) {
            cursor_string_timer = 0;
            cursor_string = cursor_string.empty() ? "|" : "";
        }
    }
    in.consume_release(); // the screen beneath stays inert, also while this closes
}

void TextEntryPopup::on_update()
{
    if (die != 0) return;
    Input& in = input();
    std::string& text = in.typed_text();
    // The keyboard's return may come as a key or as a line break in the typed text.
    const auto line_break = text.find_first_of("\n\r");
    if (line_break != std::string::npos) {
        text.erase(line_break);
        answer(text);
        return;
    }
    if (in.key_pressed(Key::enter)) {
        answer(text);
        return;
    }
    if (utf8_length(text) > request_.max_chars) text = utf8_prefix(text, request_.max_chars);
}

void TextEntryPopup::answer(std::optional<std::string> text)
{
    Runtime& r = rt();
    die = 1;
    r.keyboard().hide();
    input().typed_text().clear(); // a key typed here is not left for the next text box
    timer[0] = kCloseFrames;
    const double seconds = 0.4;
    r.tween(*this, scale, 0, seconds, Ease::slide);
    r.tween(*this, bg_alpha, 0, seconds, Ease::slide);
    if (auto done = std::move(request_.on_done)) done(r, std::move(text));
}

void TextEntryPopup::on_timer(int index)
{
    if (index == 0) remove();
}

std::string TextEntryPopup::shown_text() const
{
    const std::string& typed = input().typed_text();
    if (!request_.masked) return typed;
    std::string dots;
    for (std::size_t n = utf8_length(typed); n > 0; --n) dots += kDot;
    return dots;
}

void TextEntryPopup::on_draw(Canvas& canvas)
{
    Runtime& r = rt();
    const PopupFrame frame{.image = image, .textbox = kTextbox, .x = x, .y = y, .scale = scale, .dim = bg_alpha,
                           .box_y = kBoxY};
    if (!draw_popup_frame(canvas, r, frame)) return;

    TextStyle title = popup_title_style(st().timeofday == 1, st().pal.col_screen_title, scale);
    const double title_width = (kHalfWidth - kCorner) - kTitleLeft;
    const FittedText t = fit_text(r.measure(), request_.title, 32, true, title_width, 0.8);
    title.scale = scale * t.scale;
    canvas.text(x + kTitleLeft * scale, y + kTitleY * scale, t.text, title);

    draw_popup_line(canvas, r, frame,
                    {.left = kTextLeft, .room = kTextRight - kTextLeft, .text = shown_text(), .hint = request_.hint,
                     .cursor = cursor_string, .color = st().pal.col_text});
}

TextEntryPopup* text_entry_open(Runtime& rt, TextEntryRequest request)
{
    if (rt.exists<TextEntryPopup>()) return nullptr;
    const LayerId layer = app_of(rt).state.layers.LAYER_overlay_textfields;
    return &rt.create<TextEntryPopup>(layer >= 0 ? LayerRef(layer) : LayerRef("overlay_textfields"), 0, 0,
                                      std::move(request));
}

void TextEntryPopup::describe_all(std::vector<Accessible>& out) const
{
    if (die != 0 || scale < 0.9) return;
    // Parts are placed from the middle of the popup's top edge, at its size now.
    const auto part = [&](AccessRole role, std::string name, double x1, double y1, double x2, double y2) {
        out.push_back(access_element(role, std::move(name), x + x1 * scale, y + y1 * scale, x + x2 * scale, y + y2 * scale));
        return &out.back();
    };
    part(AccessRole::dialog, request_.title, -kHalfWidth, 0, kHalfWidth, image_height())->modal = true;
    Accessible* box = part(AccessRole::text_entry, request_.hint.empty() ? request_.title : request_.hint, -kBoxHalfWidth,
                           kBoxY - kBoxHalfHeight, kBoxHalfWidth, kBoxY + kBoxHalfHeight);
    box->editable = true;
    box->text = shown_text(); // a masked text is read out as its dots, never in the clear
    box->secret = request_.masked;
    part(AccessRole::button, "Close", kHalfWidth - kCorner, 0, kHalfWidth, kCorner)->escape_rank = kEscapePopup;
    part(AccessRole::button, "Cancel", -kButtonOuter, kButtonsTop, -kButtonInner, kButtonsBottom);
    part(AccessRole::button, "Done", kButtonInner, kButtonsTop, kButtonOuter, kButtonsBottom);
}

void TextEntryPopup::access_set_text(int /*part*/, const std::string& utf8)
{
    if (die != 0) return;
    // One line: a line break would answer, so the text ends there.
    std::string line = utf8.substr(0, utf8.find_first_of("\r\n"));
    if (request_.masked) {
        // An edit of the dots shown: each dot left stands for the character it hid, in order.
        const std::string& old = input().typed_text();
        const std::string dot = kDot;
        std::string real;
        std::size_t from = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (line.compare(i, dot.size(), dot) == 0) {
                const std::size_t end = from < old.size() ? utf8_next(old, from) : from + 1;
                if (from < old.size()) real += old.substr(from, end - from);
                from = end;
                i += dot.size();
            } else {
                real += line[i++];
            }
        }
        line = std::move(real);
    }
    input().typed_text() = utf8_prefix(line, request_.max_chars);
}

} // namespace sky::app
