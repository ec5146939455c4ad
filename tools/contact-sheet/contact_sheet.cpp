// Contact sheet of the app's artwork: every sprite's frames with their names, on the
// day and the night backdrop, plus a few mock screens laid out as the app lays them out.
// Also checks that QtSvg loads every frame at the size the manifest gives.

#include "app/background.h"
#include "model/app_state.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Sprite {
    QString name;
    int frames = 1;
    double w = 0, h = 0, ox = 0, oy = 0;
    QString daynight, used_by;
    std::vector<std::unique_ptr<QSvgRenderer>> svg;
};

// The app's own colours, so the mock screens cannot drift from what the app paints.
QColor qcolor(sky::Color c) { return QColor(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b))); }
const sky::app::Palette kPal;
const QColor kDay = qcolor(sky::app::Background::kSky);
const QColor kNight = qcolor(kPal.col_bg_nighttime);
const QColor kNightDark = qcolor(kPal.col_bg_nighttime_dark);
const QColor kBaseDark = qcolor(kPal.col_base_dark);
const QColor kBaseLight = qcolor(kPal.col_base_light);
const QColor kBase = qcolor(kPal.col_base);
const QColor kTitle = qcolor(kPal.col_screen_title);
const QColor kText = qcolor(kPal.col_text);
const QColor kGreen = qcolor(kPal.col_green_mild);
const QColor kYellow = qcolor(kPal.col_yellow_moderate);
const QColor kAmber = qcolor(kPal.col_amber_severe);
const QColor kRed = qcolor(kPal.col_red_severe);

class Library {
public:
    bool load(const QString& dir)
    {
        QFile f(dir + "/manifest.tsv");
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "no manifest in %s\n", qPrintable(dir));
            return false;
        }
        QTextStream in(&f);
        bool header = true;
        bool ok_all = true;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (header) {
                header = false;
                continue;
            }
            const QStringList c = line.split('\t');
            if (c.size() < 8)
                continue;
            auto s = std::make_unique<Sprite>();
            s->name = c[0];
            s->frames = c[1].toInt();
            s->w = c[2].toDouble();
            s->h = c[3].toDouble();
            s->ox = c[4].toDouble();
            s->oy = c[5].toDouble();
            s->daynight = c[6];
            s->used_by = c[7];
            for (int i = 0; i < s->frames; ++i) {
                const QString path = QString("%1/sprites/%2/%3.svg").arg(dir, s->name).arg(i);
                auto r = std::make_unique<QSvgRenderer>(path);
                if (!r->isValid()) {
                    std::fprintf(stderr, "INVALID %s\n", qPrintable(path));
                    ok_all = false;
                } else if (std::abs(r->defaultSize().width() - s->w) > 0.5 ||
                           std::abs(r->defaultSize().height() - s->h) > 0.5 ||
                           std::abs(r->viewBoxF().width() - s->w) > 0.01 ||
                           std::abs(r->viewBoxF().height() - s->h) > 0.01) {
                    std::fprintf(stderr, "SIZE %s: %dx%d, manifest %gx%g\n", qPrintable(path),
                                 r->defaultSize().width(), r->defaultSize().height(), s->w, s->h);
                    ok_all = false;
                }
                s->svg.push_back(std::move(r));
            }
            if (QFile::exists(QString("%1/sprites/%2/%3.svg").arg(dir, s->name).arg(s->frames))) {
                std::fprintf(stderr, "EXTRA frames beyond %d in %s\n", s->frames, qPrintable(s->name));
                ok_all = false;
            }
            // full-screen pictures may reach past the screen's edges: that lies off screen
            const bool full_screen = s->w >= 1080 && s->h >= 1920;
            for (int i = 0; i < s->frames; ++i) {
                if (full_screen || i >= int(s->svg.size()) || !s->svg[i]->isValid())
                    continue;
                if (spills(*s, *s->svg[i])) {
                    std::fprintf(stderr, "SPILL %s frame %d draws outside its %gx%g box\n", qPrintable(s->name), i,
                                 s->w, s->h);
                    spill_count_++;
                }
            }
            index_[s->name] = static_cast<int>(list_.size());
            list_.push_back(std::move(s));
        }
        return ok_all;
    }

    int spill_count() const { return spill_count_; }

    // QtSvg does not clip to the viewBox: anything outside it would show around the sprite.
    static bool spills(const Sprite& s, QSvgRenderer& r)
    {
        const double k = std::min(1.0, 300.0 / std::max(s.w, s.h));
        const int m = 24;
        QImage img(int(s.w * k) + 2 * m, int(s.h * k) + 2 * m, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.translate(m, m);
            p.scale(k, k);
            r.render(&p, QRectF(0, 0, s.w, s.h));
        }
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                bool inside = x >= m - 1 && y >= m - 1 && x <= img.width() - m && y <= img.height() - m;
                if (!inside && qAlpha(img.pixel(x, y)) > 6)
                    return true;
            }
        return false;
    }

    const Sprite* find(const QString& name) const
    {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : list_[*it].get();
    }
    const std::vector<std::unique_ptr<Sprite>>& all() const { return list_; }

private:
    std::vector<std::unique_ptr<Sprite>> list_;
    QMap<QString, int> index_;
    int spill_count_ = 0;
};

QFont font_pt(double points, bool bold)
{
    QFont f("Roboto");
    f.setPixelSize(std::max(1, int(std::lround(points * 4.0 / 3.0))));
    f.setBold(bold);
    return f;
}

// Draws in the app's logical coordinates (1080-wide canvas).
class Scene {
public:
    Scene(QPainter& p, const Library& lib) : p_(p), lib_(lib) {}

    void spr(const QString& name, int frame, double x, double y, double scale = 1, double opacity = 1,
             double angle = 0)
    {
        const Sprite* s = lib_.find(name);
        if (!s) {
            p_.save();
            p_.setPen(QPen(Qt::magenta, 3));
            p_.drawRect(QRectF(x - 20, y - 20, 40, 40));
            p_.restore();
            return;
        }
        frame = ((frame % s->frames) + s->frames) % s->frames;
        p_.save();
        p_.setOpacity(p_.opacity() * opacity);
        p_.translate(x, y);
        p_.rotate(-angle);
        p_.scale(scale, scale);
        s->svg[frame]->render(&p_, QRectF(-s->ox, -s->oy, s->w, s->h));
        p_.restore();
    }
    void stretched(const QString& name, int frame, double x1, double y1, double x2, double y2, double opacity = 1)
    {
        const Sprite* s = lib_.find(name);
        if (!s)
            return;
        frame = ((frame % s->frames) + s->frames) % s->frames;
        p_.save();
        p_.setOpacity(p_.opacity() * opacity);
        s->svg[frame]->render(&p_, QRectF(x1, y1, x2 - x1, y2 - y1));
        p_.restore();
    }
    void stretch_xy(const QString& name, int frame, double x, double y, double sx, double sy)
    {
        const Sprite* s = lib_.find(name);
        if (!s)
            return;
        p_.save();
        p_.translate(x, y);
        p_.scale(sx, sy);
        s->svg[frame % s->frames]->render(&p_, QRectF(-s->ox, -s->oy, s->w, s->h));
        p_.restore();
    }
    void rect(double x1, double y1, double x2, double y2, QColor c, double op = 1)
    {
        p_.save();
        p_.setOpacity(op);
        p_.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), c);
        p_.restore();
    }
    void rrect(double x1, double y1, double x2, double y2, double r, QColor c, double op = 1)
    {
        p_.save();
        p_.setOpacity(op);
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setPen(Qt::NoPen);
        p_.setBrush(c);
        p_.drawRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), r, r);
        p_.restore();
    }
    void disc(double x, double y, double r, QColor c, double op = 1)
    {
        p_.save();
        p_.setOpacity(op);
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setPen(Qt::NoPen);
        p_.setBrush(c);
        p_.drawEllipse(QPointF(x, y), r, r);
        p_.restore();
    }
    void ln(double x1, double y1, double x2, double y2, QColor c, double w, double op = 1)
    {
        p_.save();
        p_.setOpacity(op);
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
        p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        p_.restore();
    }
    // align: 0 left, 1 centre, 2 right; valign: 0 top, 1 middle
    double txt(double x, double y, const QString& s, double pt, bool bold, QColor c, int align = 0, int valign = 0,
               double op = 1, double wrap = 0)
    {
        p_.save();
        p_.setOpacity(op);
        p_.setFont(font_pt(pt, bold));
        p_.setPen(c);
        QFontMetricsF fm(p_.font());
        double w = wrap > 0 ? wrap : fm.horizontalAdvance(s);
        double h = wrap > 0 ? fm.boundingRect(QRectF(0, 0, wrap, 10000), Qt::TextWordWrap, s).height() : fm.height();
        double left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
        double top = valign == 0 ? y : y - h / 2;
        int flags = (align == 0 ? Qt::AlignLeft : align == 1 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignTop;
        if (wrap > 0)
            flags |= Qt::TextWordWrap;
        p_.drawText(QRectF(left, top, w + 1, h + 1), flags, s);
        p_.restore();
        return w;
    }
    double text_h(double pt, bool bold)
    {
        QFontMetricsF fm(font_pt(pt, bold));
        return fm.height();
    }
    double text_w(const QString& s, double pt, bool bold)
    {
        QFontMetricsF fm(font_pt(pt, bold));
        return fm.horizontalAdvance(s);
    }
    QPainter& painter() { return p_; }

private:
    QPainter& p_;
    const Library& lib_;
};

// ---- mock screens, after the app's layout -----------------------------------------------

const double W = 1080, H = 1920;

void fab_closed(Scene& s) { s.spr("spr_fab_plus", 0, W - 132, H - 132); }

void home(Scene& s, bool night, const QString& bg, const QString& icon, QColor bgcol, const QString& title,
          QColor outline, int f)
{
    s.rect(0, 0, W, H, night ? kNight : bgcol);
    s.stretched(bg, f, 0, 0, W, H);
    // header
    const QString name = "Brighton";
    double ww = s.text_w(name, 36, false) / 2 + 30, hh = s.text_h(36, false);
    double hx = 0.5 * W, hy = 0.045 * H;
    s.rrect(hx - ww, hy - 10, hx + ww, hy + hh + 10, 30, kTitle);
    s.txt(hx, hy, name, 36, false, Qt::white, 1);
    s.spr("spr_button_location_edit", 0, hx - ww - 60, hy - 10);
    // tabs
    const char* tabs[] = {"RADAR", "HOURLY", "DAILY"};
    for (int i = 0; i < 3; ++i) {
        double x = (0.25 + 0.25 * i) * W, y = 0.045 * H + 105;
        double tw = s.text_w(tabs[i], 28, true) / 2 + 15, th = s.text_h(28, true);
        s.rrect(x - tw, y - 5, x + tw, y + th + 5, 30, i == 1 ? kBaseDark : kBase);
        s.txt(x, y, tabs[i], 28, true, Qt::white, 1);
    }
    s.spr("spr_button_refresh", 0, W - 90, 0.045 * H + 28);
    // weather icon
    double ix = 0.5 * W, iy = 0.265 * H + 20;
    s.disc(ix, iy, (240 + 60) * 0.75, outline);
    s.disc(ix, iy, (240 + 15) * 0.75, Qt::white);
    s.disc(ix, iy, 240 * 0.75, night ? kNight : kBaseLight);
    s.spr(icon, f, ix, iy, 1.5);
    // gauges
    struct Gauge { double x, y; QColor c; QString label; QString img; int frame; QString value; };
    Gauge gs[] = {{0.325 * W, 0.45 * H + 30, kGreen, "Temperature", "", 0, "14\xc2\xb0"},
                  {0.675 * W, 0.45 * H + 30, kAmber, "Humidity", "spr_humidity_icon", 1, "62%"},
                  {0.325 * W, 0.45 * H + 285, kGreen, "Windspeed", "spr_windspeed_icon", f, "7"},
                  {0.675 * W, 0.45 * H + 285, kRed, "Pressure", "spr_barometer_base", 2, "HIGH"}};
    for (auto& g : gs) {
        s.disc(g.x, g.y, 115, g.c);
        if (g.label == "Temperature") {
            s.txt(g.x + 4, g.y - 20, g.value, 72, true, Qt::white, 1, 1);
            s.txt(g.x, g.y + 48, "14\xc2\xb0/14\xc2\xb0", 36, false, Qt::white, 1, 1);
        } else if (g.label == "Windspeed") {
            s.spr(g.img, g.frame, g.x, g.y);
            s.txt(g.x, g.y - 4, g.value, 36, true, kBaseDark, 1, 1);
            s.txt(g.x, g.y + 24, "mph", 18, true, kBaseDark, 1, 1);
        } else {
            s.txt(g.x, g.y + 30, g.value, 36, true, Qt::white, 1);
            s.spr(g.img, g.frame, g.x, g.y);
        }
        double lw = s.text_w(g.label, 24, false) / 2, lh = s.text_h(24, false);
        s.rrect(g.x - lw - 15, g.y + 85, g.x + lw + 15, g.y + 95 + lh, 30, g.c);
        s.txt(g.x, g.y + 90, g.label, 24, false, Qt::white, 1);
    }
    // day card
    double cy = H - 315 - 0.13 * H, cx = 0.5 * W;
    s.rrect(cx - 367.5 - 5, cy - 5, cx + 367.5 + 5, cy + 315 + 5, 60, outline);
    s.rrect(cx - 367.5, cy, cx + 367.5, cy + 315, 60, night ? kBaseDark : Qt::white);
    QColor tc = night ? Qt::white : kBaseDark;
    s.txt(cx, cy + 30, title, 36, true, tc, 1);
    s.txt(cx, cy + 120,
          "Going out? It's going to get a little humid, so wear breathable fabrics and pack a water bottle.", 28,
          false, tc, 1, 0, 1, 645);
    fab_closed(s);
}

void home_overlay(Scene& s, bool night, int f)
{
    home(s, night, night ? "bg_clear_night" : "bg_clear_day", night ? "icon_night_clear_warm" : "icon_clear_warm",
         QColor(250, 250, 250), night ? "Normal Night" : "Good Day", night ? kAmber : kGreen, f);
    s.rect(0, 0, W, H, night ? kNight : Qt::white, 0.97);
    s.spr(night ? "spr_main_tab_close_night" : "spr_main_tab_close", 0, W - 45, 210, 1, 0.97);
    const char* tabs[] = {"RADAR", "HOURLY", "DAILY"};
    for (int i = 0; i < 3; ++i) {
        double x = (0.25 + 0.25 * i) * W, y = 0.045 * H + 105;
        double tw = s.text_w(tabs[i], 28, true) / 2 + 15, th = s.text_h(28, true);
        s.rrect(x - tw, y - 5, x + tw, y + th + 5, 30, i == 1 ? kBaseDark : kBase);
        s.txt(x, y, tabs[i], 28, true, Qt::white, 1);
    }
    // hourly panel
    double x = 15, y = 300, ww = W - 30, hh = H - 800;
    s.rect(x, y + 30, x + ww, y + hh, QColor(204, 228, 240));
    const char* heads[] = {"", "", "TEMP", "PRECIP.", "WIND", "HUMID.", "PRESSURE"};
    for (int k = 2; k < 7; ++k)
        s.txt(x + 15 + 105 * k, y + 90, heads[k], 18, true, kBaseDark);
    const char* icons[] = {"icon_night_clear_warm", "icon_rain_mild", "icon_rain", "icon_thunderstorm",
                           "icon_cloudy", "icon_windy", "icon_night_clear_warm"};
    for (int i = 0; i < 7; ++i) {
        double top = y + 150 + 120 * i, mid = top + 60;
        s.ln(x, top, x + ww, top, kBase, 1, 0.5);
        s.txt(x + 15, top + 20, i < 3 ? "AM" : "PM", 18, true, kBaseDark);
        s.txt(x + 15, top + 45, QString::number(i < 3 ? 3 + 3 * i : (3 + 3 * i) - 12 == 0 ? 12 : (3 + 3 * i) - 12), 36,
              false, kBaseDark);
        s.disc(x + 15 + 105, mid, 40, (i == 0 || i == 6) ? kBaseDark : kBase);
        s.stretched(icons[i], 5, x + 15 + 105 - 40, mid - 40, x + 15 + 105 + 40, mid + 40);
        s.txt(x + 15 + 210, mid, "12\xc2\xb0", 28, false, kBaseDark, 0, 1);
        s.txt(x + 15 + 315, mid, "60%", 28, false, kBaseDark, 0, 1);
        s.txt(x + 15 + 420, mid, "4m/s", 28, false, kBaseDark, 0, 1);
        s.txt(x + 15 + 525, mid, "71%", 28, false, kBaseDark, 0, 1);
        s.txt(x + 15 + 630, mid, "MED", 28, false, kBaseDark, 0, 1);
    }
    s.rrect(x - 2, y - 2, x + ww + 2, y + 60, 30, kBase);
    s.txt(x + 15, y + 30, "Tuesday 21st May", 28, true, Qt::white, 0, 1);
    s.spr("spr_main_tab_day_chevron", 0, x + ww - 60, y + 30);
}

void daily(Scene& s, bool night, int f)
{
    s.rect(0, 0, W, H, night ? kNight : QColor(240, 240, 240));
    s.rect(0, 0, W, H, night ? kNight : Qt::white, 0.97);
    const char* icons[] = {"icon_clear_warm", "icon_snow", "icon_mist", "icon_clear_cold", "icon_windy"};
    QColor light = night ? Qt::white : kBase, dark = night ? Qt::white : kBaseDark;
    for (int i = 0; i < 5; ++i) {
        double top = 300 + 270 * i, x = 15;
        s.ln(x, top, x + W - 30, top, light, 1, 0.5);
        s.txt(x + 180, top + 30, "Wednesday 22nd May", 28, true, light);
        s.txt(x + W - 30, top + 30, "18\xc2\xb0", 36, true, dark, 2);
        s.txt(x + 180, top + 90, "Normal Day", 36, false, dark);
        s.disc(x + 75, top + 135, 60, night ? kBaseLight : kBase);
        s.stretched(icons[i], 5 + f * 0, x + 15, top + 75, x + 135, top + 195);
    }
}

void locations(Scene& s, bool night, bool popup)
{
    s.rect(0, 0, W, H, night ? kNightDark : kDay);
    const char* names[] = {"Brighton", "Edinburgh", "Lisbon", "Reykjavik"};
    QColor accent = night ? Qt::white : kBase;
    for (int k = 0; k < 4; ++k) {
        double x = W / 2, y = 150 + 360 * k;
        s.spr(night ? "spr_locations_card_night" : "spr_locations_card", k == 0 ? 0 : 1, x, y);
        double L = x - 510 + 135, R = x + 510 - 135;
        s.txt(L, y + 30, names[k], 36, true, accent);
        s.txt(R, y + 30, "14\xc2\xb0", 36, false, accent, 2);
        s.txt(L, y + 120,
              "A calm, mild day: a good time for a walk. Keep a light layer handy for the evening breeze.", 24,
              false, night ? Qt::white : kText, 0, 0, 1, 2 * 510 - 270);
        double op = k == 0 ? 0.5 : 1;
        s.txt(R, y + 270 - 30, "SET AS HOME", 22, true, accent, 2, 0, op);
        s.txt(L, y + 270 - 30, "DELETE", 22, true, QColor(244, 67, 54), 0, 0, op);
    }
    s.stretch_xy("spr_locations_fadepart", night ? 1 : 0, 0, H, 3, 1);
    s.spr(night ? "spr_locations_add_loc_night" : "spr_locations_add_location", 0, W / 2, H - 300);
    fab_closed(s);
    if (popup) {
        s.rect(0, 0, W, H, Qt::black, 0.5);
        double py = H - 600 - 210, px = W / 2;
        s.spr(night ? "spr_locations_add_popup_night" : "spr_locations_add_popup", 0, px, py);
        s.spr("spr_locations_add_textbox", 0, px, py + 240);
        s.txt(px - 500 + 75, py + 240, "Lond|", 28, false, kText, 0, 1);
        const char* rows[] = {"London, England, United Kingdom", "London, Ontario, Canada",
                              "Londonderry, Northern Ireland, United Kingdom"};
        for (int k = 0; k < 3; ++k) {
            if (k == 1)
                s.txt(81, py + 300 + 60 * k, ">", 24, false, night ? Qt::white : kText);
            s.txt(90, py + 300 + 60 * k, rows[k], 24, false, night ? Qt::white : kText);
        }
    }
}

void route(Scene& s, bool night)
{
    s.rect(0, 0, W, H, night ? kNightDark : kDay);
    const int c = 1;
    double hh = 540 + 105 * c, x = W / 2, Y = 150 - 200;
    // route cards first (they sit below)
    const char* names[] = {"Brighton", "Oxford", "York"};
    for (int k = 0; k < 3; ++k) {
        double y = 150 + hh + 90 + 375 * k - 200;
        s.spr(night ? "spr_travel_card_location_night" : "spr_travel_card_location", k, x, y);
        if (k < 2)
            s.spr(night ? "spr_travel_card_location_join_night" : "spr_travel_card_location_join", 0, x + 8, y + 345);
    }
    for (int k = 0; k < 3; ++k) {
        double y = 150 + hh + 90 + 375 * k - 200;
        if (k > 0)
            s.spr(night ? "spr_travel_card_location_night" : "spr_travel_card_location", k, x, y);
        if (k < 2)
            s.spr(night ? "spr_travel_card_location_join_night" : "spr_travel_card_location_join", 0, x + 8, y + 345);
        QColor accent = night ? Qt::white : kBase;
        s.txt(x - 510 + 135, y + 30, names[k], 36, true, accent);
        s.txt(x + 510 - 135, y + 30, "9\xc2\xb0", 36, false, accent, 2);
        s.txt(x - 510 + 135, y + 120, "Wrap up warm and keep moving; cold air can stiffen the joints.", 24, false,
              night ? Qt::white : kText, 0, 0, 1, 750);
    }
    for (int k = 0; k < 6; ++k)
        s.rrect(x - 390, Y, x + 390, Y + hh + 5 - k, 30, Qt::black, 0.1);
    s.rrect(x - 390, Y, x + 390, Y + hh, 30, night ? kBaseDark : Qt::white);
    s.txt(x - 360, Y + 30, "Plan a route", 36, false, night ? Qt::white : kBase);
    s.spr("spr_travel_plan_home", 0, x + 30, Y + 150);
    s.txt(x - 240, Y + 150, "Brighton", 28, false, Qt::black, 0, 1);
    s.spr("spr_travel_plan_dots", 0, x - 328, Y + 202.5);
    s.spr("spr_travel_plan_destination", 0, x + 30, Y + 255);
    s.txt(x - 240, Y + 255, "Choose destination", 28, false, Qt::black, 0, 1, 0.5);
    s.spr("spr_travel_plan_extra_checkpoint", 0, x + 30, Y + 360);
    s.txt(x - 240, Y + 360, "Choose stopover destination", 28, false, Qt::black, 0, 1, 0.5);
    s.spr("spr_travel_plan_add_checkpoint", 0, x, Y + 360 + 105 * c);
    s.spr("spr_travel_plan_button_confirm", 1, x + 240, Y + 465 + 105 * c);
    s.spr("spr_travel_plan_button_confirm", 0, x + 100, Y + 465 + 105 * c);
    s.spr("spr_button_refresh", 0, 90, H - 132);
    fab_closed(s);
}

void symptoms(Scene& s, bool night, bool popup)
{
    QColor bg = night ? kNightDark : kDay;
    s.rect(0, 0, W, H, bg);
    double gx = W / 2, gy = 150;
    s.spr(night ? "spr_symptoms_graph_card_night" : "spr_symptoms_graph_card", 0, gx, gy);
    s.txt(gx, gy + 30, "Symptoms (Week)", 36, false, night ? Qt::white : kBaseDark, 1);
    s.spr(night ? "spr_symptoms_calendar_night" : "spr_symptoms_calendar", 0, gx + 300, gy + 45);
    QColor div(200, 200, 200);
    s.ln(gx - 320, gy + 150, gx - 320, gy + 480, div, 7);
    s.ln(gx - 320, gy + 480, gx + 320, gy + 480, div, 7);
    s.txt(gx, gy + 510, "Day", 24, false, night ? Qt::white : kText, 1, 1);
    int lv[3][7] = {{1, 2, 2, 3, 1, 0, 1}, {3, 3, 2, 4, 2, 1, 2}, {0, 1, 0, 1, 2, 1, 0}};
    QColor cols[3] = {kYellow, kAmber, kRed};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 7; ++i) {
            double x1 = gx + 320 - i * 106.67, y1 = gy + 480 - lv[k][i] * 82.5;
            if (i < 6)
                s.ln(x1, y1, gx + 320 - (i + 1) * 106.67, gy + 480 - lv[k][i + 1] * 82.5, cols[k], 10, 0.9);
            s.disc(x1, y1, 10, cols[k], 0.9);
        }
    s.spr("spr_symptoms_butt_todays", 0, W / 2, 750);
    double lx = W / 2, ly = H - 945;
    s.spr(night ? "spr_symptoms_list_night" : "spr_symptoms_list", 0, lx, ly);
    const char* titles[] = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Unspecified"};
    for (int k = 0; k < 5; ++k) {
        double rx = lx - 325, ry = ly + 150 + 150 * k;
        double op = k == 3 ? 0.5 : 1;
        s.spr(night ? "spr_symptoms_row_night" : "spr_symptoms_row", 0, rx, ry, 1, op);
        s.txt(rx + 180, ry + 57, titles[k], 28, false, night ? Qt::white : kBaseDark, 0, 1, op);
        s.spr("spr_symptoms_chip", k, rx, ry, 1, op);
        s.spr("spr_symptoms_edit_icon", 0, rx + 585, ry + 57, 1, op);
    }
    s.spr("spr_symptoms_show_all", 0, lx, ly + 900);
    s.rect(lx - 330, ly - 300, lx + 330, ly, bg);
    s.rect(lx - 330, ly + 726, lx + 330, H, bg);
    s.spr("spr_symptoms_list_shadow_outer", 0, lx, ly);
    s.spr("spr_symptoms_list_shadow_inner", 0, lx, ly + 4);
    s.spr(night ? "spr_symptoms_list_header_night" : "spr_symptoms_list_header", 0, lx, ly);
    fab_closed(s);
    if (popup) {
        s.rect(0, 0, W, H, Qt::black, 0.5);
        s.spr("spr_symptoms_edit_popup", 0, W / 2, 240);
        s.txt(W / 2 - 240, 240 + 15, "Headache", 36, false, kBaseDark);
        s.spr("spr_symptoms_chip", 2, W / 2 - 375, 240 + 1);
        s.spr("spr_symptoms_delete_confirm", 0, W / 2, 640);
    }
}

void todays(Scene& s, bool night)
{
    s.rect(0, 0, W, H, night ? kNightDark : kDay);
    s.txt(W / 2, 60, "Today's Symptoms", 36, false, night ? Qt::white : kBaseDark, 1);
    const char* titles[] = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Unspecified"};
    int widths[] = {150, 270, 420, 570, 690};
    const char* labels[] = {"Set your pain level", "Mild", "Moderate", "Severe", "Unbearable"};
    QColor fills[] = {night ? kBase : Qt::white, kGreen, kYellow, kAmber, kRed};
    for (int k = 0; k < 5; ++k) {
        double x = (W - 750) / 2, y = 240 + 240 * k;
        QColor tc = night ? Qt::white : kBaseDark;
        s.txt(x, y - 15 - s.text_h(36, false), titles[k], 36, false, tc);
        s.spr(night ? "spr_symptoms_bar_night" : "spr_symptoms_bar", 0, x, y);
        s.rrect(x, y, x + widths[k], y + 150, 75, fills[k], night ? 0.85 : 0.75);
        s.spr("spr_symptoms_bar_shadow", 0, x, y);
        s.txt(x + 180, y + 75, labels[k], 36, false, tc, 0, 1, k == 0 ? (night ? 0.7 : 0.5) : 1);
        s.spr("spr_symptoms_level_icon", k, x, y);
    }
    s.spr(night ? "spr_symptoms_cancel_night" : "spr_symptoms_cancel", 0, 0.25 * W, H - 285);
    s.spr(night ? "spr_symptoms_continue_night" : "spr_symptoms_continue", night ? 0 : 1, 0.75 * W, H - 285);
    fab_closed(s);
}

void settings(Scene& s, bool night, bool popup)
{
    s.rect(0, 0, W, H, night ? kNight : kDay);
    double x = W / 2, y = 240;
    s.spr(night ? "spr_settings_card_night" : "spr_settings_card", 0, x, y);
    QColor lc = night ? Qt::white : kBase;
    s.txt(x - 30, y + 165, night ? "Fahrenheit" : "Celsius", 28, false, lc, 0, 1);
    s.txt(x - 30, y + 255, "mph", 28, false, lc, 0, 1);
    s.spr(night ? "spr_settings_switch_night" : "spr_settings_switch", night ? 1 : 0, x + 270, y + 165);
    s.spr(night ? "spr_settings_switch_night" : "spr_settings_switch", 0, x + 270, y + 255);
    s.spr("spr_settings_delete_all", 0, W / 2, 690);
    fab_closed(s);
    if (popup) {
        s.rect(0, 0, W, H, Qt::black, 0.5);
        s.spr("spr_settings_delete_confirm", 0, W / 2, 300);
    }
}

void menu_open(Scene& s, bool night)
{
    s.rect(0, 0, W, H, night ? kNight : kDay);
    double bx = W - 132, by = H - 132;
    s.spr("spr_fab_close", 0, bx, by);
    const char* labels[] = {"Home", "Locations", "Route Planner", "Symptom Tracker", "Settings", "Breathing"};
    for (int i = 0; i < 6; ++i) {
        double x = bx, y = by - 225 * (i + 1);
        s.spr("spr_fab_tab", i, x, y);
        double lw = s.text_w(labels[i], 28, true);
        s.rrect(x + (-105 - lw - 6), y - 30, x + (-105 + 6), y + 30, 30, kBaseDark);
        s.txt(x - 105, y, labels[i], 28, true, Qt::white, 2, 1);
    }
}

void splash(Scene& s, int f)
{
    double x = W / 2, y = H / 2 - 150;
    s.rect(0, 0, W, H, kBaseDark);
    double t = std::min(1.0, f * 2 / 150.0);
    double r = H + (180 - H) * (1 - std::pow(1 - t, 3));
    s.disc(x, y, r, kBaseLight);
    s.spr("spr_splash_logo", f, x, y);
    if (f > 30)
        s.spr("spr_splash_logo_text", 0, x, H / 2 + 150);
    s.txt(x, H - 300, "Tap to continue", 28, false, Qt::white, 1, 0, 0.8);
}

void breathing(Scene& s, bool sunny, int f)
{
    QColor tint = sunny ? QColor(249, 247, 249) : QColor(8, 69, 104);
    s.rect(0, 0, W, H, tint);
    if (sunny)
        s.stretched("spr_breathing_sunny_bg", f, 0, 0, W, H);
    else
        for (int k = 0; k < 14; ++k)
            s.spr("spr_breathing_raindrop", 0, 80 + (k * 137) % 1000, 100 + (k * 263) % 800, 1, 0.5);
    double x = W / 2, y = 1380;
    s.rect(0, H / 2, W, H, kBase);
    QColor discs[] = {QColor(94, 161, 190), QColor(123, 180, 203), QColor(155, 199, 215), QColor(186, 218, 229),
                      QColor(221, 235, 243)};
    s.disc(x, y, 270, discs[0]);
    if (sunny) {
        s.spr("spr_breathing_check", 0, x, y);
    } else {
        double rr[] = {229.5, 189, 148.5, 108};
        for (int k = 0; k < 4; ++k)
            s.disc(x, y, rr[k], discs[k + 1]);
        s.txt(x, y, "3", 150, false, kBaseDark, 1, 1, 0.9);
    }
    s.spr(sunny ? "icon_clear_warm" : "icon_thunderstorm", f, x, y - 930, 2.5);
    s.txt(x, y - 360 - 37, sunny ? "Complete" : "Breathe in...", 36, true, Qt::white, 1, 1, 0.9);
    if (!sunny)
        s.spr("spr_breathing_begin", 0, W / 2, 900);
    fab_closed(s);
}

void empty_home(Scene& s, bool night)
{
    s.rect(0, 0, W, H, night ? kNight : kDay);
    s.spr("spr_main_emptystate", night ? 1 : 0, 0, 0);
}

void devscreen(Scene& s)
{
    s.rect(0, 0, W, H, Qt::white);
    s.painter().save();
    s.painter().scale(2.5, 2.5);
    s.spr("spr_dev_world_map", 0, 0, 0);
    s.disc(180 + -0.14, 90 - 50.8, 4, Qt::red);
    s.disc(180 + 139.7, 90 - 35.7, 4, Qt::red);
    s.disc(180 - 74, 90 - 40.7, 4, Qt::red);
    s.disc(180 + 151, 90 + 33.9, 4, Qt::red);
    s.painter().restore();
    s.spr("spr_dev_probe_spinner", 0, 20, 550, 1.5, 1, 40);
    s.spr("spr_dev_sensor_button", 0, 120, 700);
    for (int k = 0; k < 3; ++k)
        s.spr("spr_dev_value_box", 0, 120 + 180 + 100 * k, 700);
    s.spr("spr_dev_sensor_button", 1, 120, 800);
    s.spr("spr_debug_cursor", 0, 600, 800, 2);
}

int scenes(const Library& lib, const QString& out, double scale, const QStringList& only)
{
    using Fn = std::function<void(Scene&)>;
    std::vector<std::pair<QString, Fn>> list = {
        {"home clear day", [](Scene& s) { home(s, false, "bg_clear_day", "icon_clear_warm", QColor(250, 250, 250), "Good Day", kGreen, 7); }},
        {"home clear night", [](Scene& s) { home(s, true, "bg_clear_night", "icon_night_clear_cold", kNight, "Normal Night", kAmber, 12); }},
        {"home rain day", [](Scene& s) { home(s, false, "bg_rain", "icon_rain", QColor(240, 240, 240), "Tricky Day", kRed, 20); }},
        {"home snow night", [](Scene& s) { home(s, true, "bg_snow", "icon_snow", kNight, "Normal Night", kAmber, 30); }},
        {"home mist day", [](Scene& s) { home(s, false, "bg_grey", "icon_mist", QColor(235, 235, 235), "Normal Day", kAmber, 3); }},
        {"home storm night", [](Scene& s) { home(s, true, "bg_rain", "icon_thunderstorm", kNight, "Normal Night", kAmber, 9); }},
        {"home mild rain", [](Scene& s) { home(s, false, "bg_rain", "icon_rain_mild", kDay, "Normal Day", kAmber, 15); }},
        {"home windy", [](Scene& s) { home(s, false, "bg_grey", "icon_windy", QColor(245, 245, 245), "Tricky Day", kRed, 40); }},
        {"hourly day", [](Scene& s) { home_overlay(s, false, 0); }},
        {"hourly night", [](Scene& s) { home_overlay(s, true, 0); }},
        {"daily day", [](Scene& s) { daily(s, false, 0); }},
        {"daily night", [](Scene& s) { daily(s, true, 0); }},
        {"empty day", [](Scene& s) { empty_home(s, false); }},
        {"empty night", [](Scene& s) { empty_home(s, true); }},
        {"menu day", [](Scene& s) { menu_open(s, false); }},
        {"menu night", [](Scene& s) { menu_open(s, true); }},
        {"locations day", [](Scene& s) { locations(s, false, false); }},
        {"locations night popup", [](Scene& s) { locations(s, true, true); }},
        {"locations day popup", [](Scene& s) { locations(s, false, true); }},
        {"route day", [](Scene& s) { route(s, false); }},
        {"route night", [](Scene& s) { route(s, true); }},
        {"symptoms day", [](Scene& s) { symptoms(s, false, false); }},
        {"symptoms night popup", [](Scene& s) { symptoms(s, true, true); }},
        {"today day", [](Scene& s) { todays(s, false); }},
        {"today night", [](Scene& s) { todays(s, true); }},
        {"settings day", [](Scene& s) { settings(s, false, false); }},
        {"settings night popup", [](Scene& s) { settings(s, true, true); }},
        {"splash f20", [](Scene& s) { splash(s, 20); }},
        {"splash end", [](Scene& s) { splash(s, 149); }},
        {"breathing rain", [](Scene& s) { breathing(s, false, 10); }},
        {"breathing sunny", [](Scene& s) { breathing(s, true, 30); }},
        {"developer", [](Scene& s) { devscreen(s); }},
    };
    if (!only.isEmpty()) {
        std::vector<std::pair<QString, Fn>> kept;
        for (auto& e : list)
            for (auto& o : only)
                if (e.first.contains(o)) {
                    kept.push_back(e);
                    break;
                }
        list = kept;
    }
    const int cols = std::min<int>(8, std::max<int>(1, int(list.size())));
    const double cw = W * scale, ch = H * scale, lab = 30;
    const int rows = int((list.size() + cols - 1) / cols);
    QImage img(int(cols * (cw + 10) + 10), int(rows * (ch + lab + 10) + 10), QImage::Format_ARGB32);
    img.fill(QColor(90, 90, 90));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < list.size(); ++i) {
        double x = 10 + (i % cols) * (cw + 10), y = 10 + (i / cols) * (ch + lab + 10);
        p.setPen(Qt::white);
        p.setFont(font_pt(12, true));
        p.drawText(QRectF(x, y, cw, lab), Qt::AlignLeft | Qt::AlignVCenter, list[i].first);
        p.save();
        p.translate(x, y + lab);
        p.setClipRect(QRectF(0, 0, cw, ch));
        p.scale(scale, scale);
        Scene s(p, lib);
        list[i].second(s);
        p.restore();
    }
    p.end();
    if (!img.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

// ---- the sheet of sprites ---------------------------------------------------------------

bool is_night_frame(const Sprite& s, int frame)
{
    if (s.name.endsWith("_night"))
        return true;
    return s.daynight.contains("frame 1 night") && frame == 1;
}

int sheet(const Library& lib, const QString& out, double scale, int max_frames, const QStringList& only)
{
    const double sheet_w = 2400;
    struct Row { const Sprite* s; bool night; };
    std::vector<Row> rows;
    for (auto& sp : lib.all()) {
        if (!only.isEmpty()) {
            bool hit = false;
            for (auto& o : only)
                hit = hit || sp->name.startsWith(o);
            if (!hit)
                continue;
        }
        bool has_night_variant = lib.find(sp->name + "_night") != nullptr ||
                                 sp->name.endsWith("_night") || sp->daynight.contains("night");
        rows.push_back({sp.get(), sp->name.endsWith("_night")});
        if (!has_night_variant && !sp->name.startsWith("spr_dev") && !sp->name.startsWith("spr_debug"))
            rows.push_back({sp.get(), true});
        else if (sp->name == "spr_locations_add_loc_night")
            rows.back().night = true;
    }
    auto frames_of = [&](const Sprite& s) {
        std::vector<int> f;
        if (s.frames <= max_frames) {
            for (int i = 0; i < s.frames; ++i)
                f.push_back(i);
        } else {
            for (int k = 0; k < max_frames; ++k)
                f.push_back(int(std::lround(k * (s.frames - 1) / double(max_frames - 1))));
        }
        return f;
    };
    // lay out first to know the height: each sprite is a block (label over its frames);
    // blocks flow left to right and wrap, frames wrap inside a block wider than the sheet
    struct Cell { double x, y, w, h; int frame; };
    std::vector<std::vector<Cell>> cells(rows.size());
    std::vector<double> row_y(rows.size()), row_x(rows.size());
    double y = 10, bx = 10, shelf_h = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Sprite& s = *rows[r].s;
        double sc = scale;
        if (s.w * sc > 600)
            sc = 600 / s.w;
        const auto fr = frames_of(s);
        const double w = s.w * sc, h = s.h * sc;
        double block_w = std::max(640.0, fr.size() * (w + 8));
        if (block_w > sheet_w - 20)
            block_w = sheet_w - 20;
        int per_line = std::max(1, int((block_w + 8) / (w + 8)));
        int lines = int((fr.size() + per_line - 1) / per_line);
        double block_h = 26 + lines * (h + 22);
        if (bx + block_w > sheet_w - 10 && bx > 10) {
            bx = 10;
            y += shelf_h + 14;
            shelf_h = 0;
        }
        row_x[r] = bx;
        row_y[r] = y;
        for (size_t k = 0; k < fr.size(); ++k)
            cells[r].push_back({bx + (k % per_line) * (w + 8), y + 26 + (k / per_line) * (h + 22), w, h, fr[k]});
        bx += block_w + 24;
        shelf_h = std::max(shelf_h, block_h);
    }
    y += shelf_h + 10;
    QImage img(int(sheet_w), int(y + 10), QImage::Format_ARGB32);
    img.fill(QColor(120, 120, 120));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t r = 0; r < rows.size(); ++r) {
        const Sprite& s = *rows[r].s;
        p.setPen(Qt::white);
        p.setFont(font_pt(11, true));
        p.drawText(QPointF(row_x[r], row_y[r] + 18),
                   QString("%1  [%2 fr, %3x%4, origin %5,%6]  %7%8")
                       .arg(s.name)
                       .arg(s.frames)
                       .arg(s.w)
                       .arg(s.h)
                       .arg(s.ox)
                       .arg(s.oy)
                       .arg(s.daynight == "-" ? "" : s.daynight + "  ")
                       .arg(rows[r].night ? "(on night)" : "(on day)"));
        for (auto& c : cells[r]) {
            bool night = rows[r].night || is_night_frame(s, c.frame);
            QColor bg = night ? (s.name.startsWith("spr_locations") || s.name.startsWith("spr_travel") ||
                                         s.name.startsWith("spr_symptoms")
                                     ? kNightDark
                                     : kNight)
                              : kDay;
            if (s.name.startsWith("spr_splash"))
                bg = kBaseDark;
            p.save();
            p.setClipRect(QRectF(c.x, c.y, c.w, c.h));
            p.fillRect(QRectF(c.x, c.y, c.w, c.h), bg);
            double sc = c.w / s.w;
            p.save();
            p.translate(c.x, c.y);
            p.scale(sc, sc);
            if (s.name.startsWith("icon_")) {
                p.setPen(Qt::NoPen);
                p.setBrush(night ? kNight : kBaseLight);
                p.drawEllipse(QPointF(s.w / 2, s.h / 2), s.w / 2, s.h / 2);
            } else if (s.name == "spr_humidity_icon" || s.name == "spr_barometer_base" ||
                       s.name == "spr_windspeed_icon") {
                QColor g[] = {kGreen, kAmber, kRed};
                p.setPen(Qt::NoPen);
                p.setBrush(g[c.frame % 3]);
                p.drawEllipse(QPointF(s.ox, s.oy), 115, 115);
            } else if (s.name == "spr_splash_logo") {
                p.setPen(Qt::NoPen);
                p.setBrush(kBaseLight);
                p.drawEllipse(QPointF(s.ox, s.oy), 180, 180);
            } else if (s.name == "spr_breathing_check") {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(94, 161, 190));
                p.drawEllipse(QPointF(s.ox, s.oy), 180, 180);
            }
            s.svg[c.frame]->render(&p, QRectF(0, 0, s.w, s.h));
            p.setPen(QPen(Qt::magenta, 1.5 / sc));
            p.drawLine(QPointF(s.ox - 8 / sc, s.oy), QPointF(s.ox + 8 / sc, s.oy));
            p.drawLine(QPointF(s.ox, s.oy - 8 / sc), QPointF(s.ox, s.oy + 8 / sc));
            p.restore();
            p.restore();
            p.setPen(Qt::white);
            p.setFont(font_pt(9, false));
            p.drawText(QPointF(c.x, c.y + c.h + 15), QString::number(c.frame));
        }
    }
    p.end();
    if (!img.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QString assets = "assets", out = "contact_sheet.png";
    double scale = 0.3;
    int max_frames = 12;
    bool want_scenes = false;
    QStringList only;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        auto next = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == "--assets")
            assets = next();
        else if (a == "--out")
            out = next();
        else if (a == "--scale")
            scale = next().toDouble();
        else if (a == "--max-frames")
            max_frames = std::max(2, next().toInt());
        else if (a == "--only")
            only = next().split(',', Qt::SkipEmptyParts);
        else if (a == "--scenes")
            want_scenes = true;
        else {
            std::fprintf(stderr,
                         "usage: contact_sheet --assets DIR --out PNG [--scale S] [--max-frames N] "
                         "[--only prefix,...] [--scenes]\n");
            return 2;
        }
    }
    Library lib;
    const bool valid = lib.load(assets);
    int frames = 0;
    for (auto& s : lib.all())
        frames += s->frames;
    std::printf("%zu sprites, %d frames, %s, %d spilling\n", lib.all().size(), frames,
                valid ? "all valid" : "PROBLEMS", lib.spill_count());
    int rc = want_scenes ? scenes(lib, out, scale, only) : sheet(lib, out, scale, max_frames, only);
    return valid ? rc : 1;
}
