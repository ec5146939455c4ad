#include "devtools/geoloc.h"

#include "platform/canvas.h"
#include "platform/key_mask.h"
#include "weather/weather_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace sky::devtools {

namespace {

std::string text_member(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString().toStdString() : "-";
}

std::string status_text(const HttpResponse& r)
{
    switch (r.client_status) {
    case HttpClientStatus::ok:
        return std::to_string(r.http_status);
    case HttpClientStatus::failed:
        return "no answer";
    case HttpClientStatus::timed_out:
        return "no answer in time";
    }
    return "no answer";
}

} // namespace

void Geoloc::on_create()
{
    if (!rt().system().network_available()) {
        text = kNotConnected;
        stop_spinner();
        rt().dialogs().message(kNotConnected);
        timer[1] = kQuitDelayFrames;
        return;
    }
    timer[0] = kProbeDelayFrames;
    // A turn of kSpinnerStep degrees a frame, stepped by the runtime.
    rt().tweens().loop(*this, spinner_angle, 0, 360, 360 / kSpinnerStep / kFrameRate);
}

void Geoloc::stop_spinner()
{
    spinner = false;
    rt().tweens().stop(&spinner_angle);
}

void Geoloc::on_timer(int index)
{
    if (index == 0) send_probe();
    if (index == 1) rt().system().quit();
}

void Geoloc::send_probe()
{
    const ServiceConfig& c = app().services;
    std::string base = c.geoip_base_url;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty() || c.geoip_key.empty()) {
        stop_spinner();
        text = std::string(kErrorLoading) + "\nno geoip_base_url or geoip_key in services.ini";
        return;
    }
    // The key is a query value: encoded, so that no character of it can change the address.
    probe_get = rt().http().get(base + "/check?access_key=" + weather::percent_encode(c.geoip_key));
    rt().route_http(probe_get, *this);
}

void Geoloc::on_http(const HttpResponse& r)
{
    // Other screens' answers may still arrive here; only the probe's own ends the wait.
    if (probe_get < 0 || r.id != probe_get) return;
    probe_get = -1;
    stop_spinner();
    read_answer(r);
}

void Geoloc::read_answer(const HttpResponse& r)
{
    text = std::string(kErrorLoading) + "\n" + status_text(r);
    const bool ok_status = r.client_status == HttpClientStatus::ok && (r.http_status == 200 || r.http_status == 304);
    if (!ok_status) return;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.body));
    if (!doc.isObject()) return;
    const QJsonObject o = doc.object();
    const QJsonValue lon = o.value(QLatin1String("longitude")), lat = o.value(QLatin1String("latitude"));
    // The service refuses (a bad key, no credit) with status 200 and an "error" object, and
    // knows no place for some addresses: without both numbers there is no place to show.
    if (!lon.isDouble() || !lat.isDouble()) {
        const QJsonObject error = o.value(QLatin1String("error")).toObject();
        if (error.value(QLatin1String("type")).isString())
            text += "\n" + mask_keys(text_member(error, "type"), app().services.keys());
        return;
    }
    // The answer's own words, but never a key it may have echoed.
    text = mask_keys("You're in " + text_member(o, "city") + " city\nin country " + text_member(o, "country_name"),
                     app().services.keys());
    longitude = lon.toDouble();
    latitude = lat.toDouble();
}

void Geoloc::on_update()
{
    if (input().key_pressed(Key::space)) rt().system().restart();
}

void Geoloc::on_draw(Canvas& canvas)
{
    const double k = unit();
    SpriteStyle map;
    map.scale_x = map.scale_y = k;
    canvas.sprite(kMapImage, 0, 0, 0, map);
    if (spinner) {
        SpriteStyle s;
        s.scale_x = s.scale_y = k;
        s.angle = spinner_angle;
        canvas.sprite(kSpinnerImage, 0, kSpinnerX * k, kSpinnerY * k, s);
    }
    TextStyle style;
    style.points = kTextPoints * k;
    style.color = Color::black();
    canvas.text(kTextX * k, kTextY * k, text, style);
    canvas.circle(dot_x() * k, dot_y() * k, kDotRadius * k, Color(230, 30, 30));
}

} // namespace sky::devtools
