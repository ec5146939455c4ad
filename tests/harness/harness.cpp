#include "harness/harness.h"

#include "app/app.h"
#include "platform/app_fonts.h"
#include "platform/caching_http_client.h"
#include "platform/display_list.h"
#include "platform/qt_frame_renderer.h"
#include "platform/qt_http_client.h"
#include "platform/qt_text_measure.h"
#include "platform/service_config.h"
#include "platform/sprite_bank.h"
#include "weather/builtin_city_client.h"
#include "weather/weather_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <gtest/gtest.h>
#include <typeinfo>

namespace sky::test {

// Frames are drawn every step into a quarter-size image: every draw hook runs (so a
// crash in one shows), at a fraction of the cost of full-size pixels.
struct Harness::Draw {
    SpriteBank* sprites = nullptr;
    std::unique_ptr<QtFrameRenderer> renderer;
};

namespace {

void write_file(const QString& path, const std::string& text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.data(), static_cast<qint64>(text.size()));
}

std::string read_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

} // namespace

Harness::Harness(HarnessOptions options) : opt_(std::move(options)), draw_(std::make_unique<Draw>())
{
    register_app_fonts();
    QDir root(dir_.path());
    root.mkpath("data");
    root.mkpath("config");
    if (!opt_.savefile.empty()) write_file(root.filePath("data/savefile.ini"), opt_.savefile);
    if (!opt_.services_ini.empty()) write_file(root.filePath("config/services.ini"), opt_.services_ini);

    Platform p;
    auto clock = std::make_unique<FixedClock>(opt_.time);
    clock_ = clock.get();
    p.clock = std::move(clock);
    if (opt_.real_http) {
        p.http = std::make_unique<QtHttpClient>();
    } else {
        auto http = std::make_unique<ScriptedHttpClient>();
        http_ = http.get();
        p.http = std::move(http);
    }
    if (opt_.reuse_answers)
        p.http = std::make_unique<CachingHttpClient>(
            std::move(p.http), *clock_,
            weather::answer_reuse_rules(ServiceConfig::load(root.filePath("config").toStdString())),
            root.filePath("cache/city_answers.json").toStdString());
    if (opt_.builtin_cities) p.http = std::make_unique<weather::BuiltinCityClient>(std::move(p.http));
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    p.dialogs = std::move(dialogs);
    auto sensors = std::make_unique<ScriptedSensors>();
    sensors_ = sensors.get();
    p.sensors = std::move(sensors);
    auto keyboard = std::make_unique<ScriptedKeyboard>();
    keyboard_ = keyboard.get();
    p.keyboard = std::move(keyboard);
    auto system = std::make_unique<ScriptedSystem>();
    system_ = system.get();
    p.system = std::move(system);
    auto background = std::make_unique<ScriptedBackgroundTimer>();
    background_ = background.get();
    p.background = std::move(background);
    auto desktop = std::make_unique<ScriptedDesktopSettings>();
    desktop->wishes = opt_.desktop;
    desktop_ = desktop.get();
    p.desktop = std::move(desktop);
    auto sprites = std::make_unique<SpriteBank>();
    draw_->sprites = sprites.get();
    p.sprites = std::move(sprites);
    p.measure = std::make_unique<QtTextMeasure>();
    p.data_dir = root.filePath("data").toStdString();
    p.data_dir_lock_problem = opt_.data_dir_lock_problem;
    p.config_dir = root.filePath("config").toStdString();
    p.documents_dir = root.filePath("documents/Skyease").toStdString();
    p.cache_dir = root.filePath("cache").toStdString();

    rt_ = std::make_unique<Runtime>(std::move(p));
    rt_->set_height(opt_.height);
    // Every kept drawing is checked: a widget that changed without marking itself fails.
    rt_->check_drawing(opt_.check_drawing ? 1 : 0, [](const Widget& w) {
        ADD_FAILURE() << "widget " << w.id() << " (" << typeid(w).name()
                      << ") drew differently from its kept drawing without marking itself";
    });
    if (opt_.boot) {
        app::install(*rt_);
        rt_->start(app::kFirstScreen.text());
    }
}

Harness::~Harness() = default;

void Harness::resize(double height)
{
    opt_.height = height;
    rt_->set_height(height);
}

void Harness::step(int n)
{
    for (int i = 0; i < n; ++i) {
        if (opt_.draw) {
            if (!draw_->renderer) draw_->renderer = std::make_unique<QtFrameRenderer>(*draw_->sprites);
            DisplayList frame(kCanvasWidth, opt_.height);
            rt_->frame(&frame);
            const QRegion changed = draw_->renderer->render(std::move(frame), placement(opt_.draw_scale));
            if (!changed.isEmpty()) {
                FrameStats& s = rt_->stats();
                ++s.presents;
                for (const QRect& r : changed)
                    s.changed_pixels += static_cast<std::int64_t>(r.width()) * r.height();
            }
        } else {
            rt_->frame(nullptr);
        }
        if (opt_.advance_clock_seconds_per_frame) clock_->advance_seconds(opt_.advance_clock_seconds_per_frame);
        if (opt_.real_http) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

bool Harness::step_until(const std::function<bool()>& done, int max_frames)
{
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        if (opt_.real_http) QThread::msleep(2);
        step();
    }
    return done();
}

void Harness::move(double x, double y) { rt_->input().queue_move(x, y); }
void Harness::press(double x, double y) { rt_->input().queue_press(x, y); }
void Harness::release(double x, double y) { rt_->input().queue_release(x, y); }

void Harness::tap(double x, double y)
{
    press(x, y);
    release(x, y);
    step();
}

void Harness::type(const std::string& utf8) { rt_->input().queue_text(utf8); }
void Harness::key(Key k) { rt_->input().queue_key(k); }

std::optional<ScriptedHttpClient::Request> Harness::pending(const std::string& url_part) const
{
    if (!http_) return std::nullopt;
    auto all = http_->pending();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->url.find(url_part) != std::string::npos) return *it;
    return std::nullopt;
}

bool Harness::answer(const std::string& url_part, int http_status, const std::string& body)
{
    auto r = pending(url_part);
    if (!r) return false;
    http_->answer(r->id, http_status, body);
    return true;
}

int Harness::pending_count() const { return http_ ? static_cast<int>(http_->pending().size()) : 0; }

std::string Harness::fixture(const std::string& name, const std::string& city_base)
{
    std::string s = read_file(QString::fromStdString(std::string(SKYEASE_FIXTURES_DIR) + "/" + name));
    EXPECT_FALSE(s.empty()) << "missing fixture " << name;
    const std::string mark = "{{CITY_BASE_URL}}";
    for (auto p = s.find(mark); p != std::string::npos; p = s.find(mark, p + city_base.size()))
        s.replace(p, mark.size(), city_base);
    return s;
}

std::string Harness::data_dir() const { return QDir(dir_.path()).filePath("data").toStdString(); }
std::string Harness::documents_dir() const { return QDir(dir_.path()).filePath("documents/Skyease").toStdString(); }
std::string Harness::savefile_path() const { return data_dir() + "/savefile.ini"; }
std::string Harness::savefile() const { return read_file(QString::fromStdString(savefile_path())); }
void Harness::write_savefile(const std::string& text) { write_file(QString::fromStdString(savefile_path()), text); }

QtFrameRenderer::Placement Harness::placement(double scale) const
{
    const QSize device(static_cast<int>(std::lround(kCanvasWidth * scale)),
                       static_cast<int>(std::lround(opt_.height * scale)));
    return {device, scale, 0, 0, opt_.height};
}

QImage Harness::paint_whole(double scale)
{
    QtFrameRenderer renderer(*draw_->sprites);
    DisplayList frame(kCanvasWidth, opt_.height);
    rt_->draw(frame);
    renderer.render(std::move(frame), placement(scale));
    return renderer.image();
}

const QImage& Harness::drawn() const
{
    static const QImage none;
    return draw_->renderer ? draw_->renderer->image() : none;
}

QImage Harness::painted_whole() { return paint_whole(opt_.draw_scale); }

QImage Harness::painted_as_drawn()
{
    if (draw_->renderer) return draw_->renderer->paint_whole();
    return paint_whole(opt_.draw_scale);
}

std::string Harness::render_png(const std::string& name)
{
    const QImage img = paint_whole(1);
    QDir().mkpath(SKYEASE_TEST_OUTPUT_DIR);
    const QString path = QString(SKYEASE_TEST_OUTPUT_DIR) + "/" + QString::fromStdString(name) + ".png";
    img.save(path);
    return path.toStdString();
}

} // namespace sky::test
