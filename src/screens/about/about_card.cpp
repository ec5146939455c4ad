#include "screens/about/about_card.h"

#include "app/app_version.h"
#include "app/background.h"

#include <algorithm>
#include <cstdlib>

namespace sky::app {

namespace {

constexpr double kPad = 40; // px: text inset from the card's edges
constexpr double kCardRadius = 40;
constexpr double kSectionGap = 34; // px above a section's heading
constexpr double kLineGap = 14;    // px between paragraphs

// The home folder as ~, as people read their paths.
std::string tilde(const std::string& path)
{
    const char* home = std::getenv("HOME");
    const std::string h = home ? home : "";
    if (h.size() > 1 && path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/')
        return "~" + path.substr(h.size());
    return path;
}

} // namespace

std::string AboutCard::name_and_version() { return std::string("Skyease ") + app_version(); }

std::vector<std::string> AboutCard::file_lines() const
{
    std::vector<std::string> lines;
    const auto add = [&lines](const char* what, const std::string& dir, const char* file) {
        if (!dir.empty()) lines.push_back(std::string(what) + tilde(dir) + file);
    };
    add("Your diary, places and settings: ", rt().data_dir(), "/savefile.ini");
    add("Your weather key and service settings: ", rt().config_dir(), "/services.ini");
    add("City answers kept for a day, safe to delete: ", rt().cache_dir(), "/");
    add("Exports for your doctor: ", rt().documents_dir(), "/");
    return lines;
}

void AboutCard::on_create() { lay_out(); }

void AboutCard::on_update()
{
    if (st().timeofday != laid_timeofday_) lay_out();
    const double window = rt().height() - kFooter - kListTop;
    scroll.scroll_yy_min = std::min(0.0, window - content_height_);
    scroll.scroll_yy = std::clamp(scroll.scroll_yy, scroll.scroll_yy_min, 0.0);
    const Input& in = input();
    scroll.follow_drag(in, in.y() > kListTop && in.y() < rt().height() - kFooter);
}

void AboutCard::lay_out()
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    laid_timeofday_ = s.timeofday;
    const Color ink = night ? Color::white() : s.pal.col_base_dark;
    const Color text = night ? Color::white() : s.pal.col_text;
    const Color divider = night ? Color(255, 255, 255) : s.pal.col_divider;
    const double left = kCardLeft + kPad, right = kCardRight - kPad, wrap = right - left;
    const TextMeasure& m = rt().measure();
    items_.clear();
    double y = kPad;
    const auto put = [&](const std::string& t, TextStyle style) {
        style.wrap_width = wrap;
        items_.push_back({Item::Kind::text, left, y, right, y, t, style});
        y += m.text_height(t, style.points, style.bold, wrap);
        items_.back().y2 = y;
    };
    const TextStyle heading{.points = 28, .bold = true, .color = ink};
    const TextStyle body{.points = 22, .color = text, .opacity = night ? 0.9 : 1};
    const auto section = [&](const char* title) {
        y += kSectionGap / 2;
        items_.push_back(
            {Item::Kind::line, left, y, right, y, {}, TextStyle{.color = divider, .opacity = night ? 0.2 : 1}});
        y += kSectionGap;
        put(title, heading);
        y += kLineGap;
    };
    put(name_and_version(), TextStyle{.points = 34, .bold = true, .color = ink});
    section(kLicenceHeading);
    put(kLicence, body);
    section(kDataHeading);
    for (const char* credit : {kPlaces, kOpenMeteo, kOpenWeatherMap, kCams}) {
        put(credit, body);
        y += kLineGap;
    }
    y -= kLineGap;
    section(kFilesHeading);
    for (const std::string& line : file_lines()) {
        put(line, body);
        y += kLineGap;
    }
    put(kFilesNote, body);
    y += kPad;
    items_.insert(items_.begin(), {Item::Kind::card, kCardLeft, 0, kCardRight, y, {}, {}});
    content_height_ = y + 12; // room for the card's shadow
}

void AboutCard::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    const double top = kListTop + scroll.scroll_yy, lowest = rt().height() - kFooter;
    for (const Item& it : items_) {
        const double y1 = top + it.y1, y2 = top + it.y2;
        if (it.kind != Item::Kind::card && (y2 < kListTop - 60 || y1 > lowest + 60)) continue;
        switch (it.kind) {
        case Item::Kind::card:
            canvas.round_rect(x + it.x1, y1 + 6, x + it.x2, y2 + 6, kCardRadius, Color(0, 34, 64), night ? 0.25 : 0.07);
            canvas.round_rect(x + it.x1, y1, x + it.x2, y2, kCardRadius, s.pal.col_card_base);
            break;
        case Item::Kind::line:
            canvas.line(x + it.x1, y1, x + it.x2, y2, it.style.color, 2, it.style.opacity);
            break;
        case Item::Kind::text:
            canvas.text(x + it.x1, y1, it.text, it.style);
            break;
        }
    }
    // Bands in the backdrop's colour hide what is scrolled out of the window; the title
    // stands on the upper one.
    const Background* bg = background_of(rt());
    const Color tint = bg ? bg->color : Background::kSky;
    const double w = rt().width(), h = rt().height();
    if (content_height_ > lowest - kListTop) {
        canvas.rect(0, 0, w, kListTop - 12, tint);
        canvas.rect(0, lowest, w, h, tint);
    }
    canvas.text(w / 2 + x, kTitleY, kTitle,
                TextStyle{.points = 36,
                          .color = night ? Color::white() : s.pal.col_base_dark,
                          .halign = HAlign::center,
                          .valign = VAlign::middle});
}

void AboutCard::describe_all(std::vector<Accessible>& out) const
{
    const double top = kListTop + scroll.scroll_yy, lowest = rt().height() - kFooter;
    for (const Item& it : items_) {
        if (it.kind != Item::Kind::text || it.text.empty()) continue;
        const double y1 = top + it.y1, y2 = top + it.y2;
        Accessible a = static_text(it.text, x + it.x1, y1, x + it.x2, y2);
        a.scroller = id();
        a.out_of_sight = y2 <= kListTop || y1 >= lowest; // scrolled out of the window
        out.push_back(std::move(a));
    }
}

void AboutCard::access_reveal(double y1, double y2)
{
    scroll.reveal(y1, y2, kListTop, rt().height() - kFooter);
}

} // namespace sky::app
