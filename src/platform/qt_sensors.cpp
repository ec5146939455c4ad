/*
 * Runs Qt sensor objects by name and turns their readings into named values, queued until
 * take_readings() collects them. start() creates a sensor on first use, connects it to
 * on_reading() and keeps it in running_. stop() halts it but leaves it there, so a later start()
 * reuses the same object and connection. A new sensor needs its name in both kKinds, which
 * available() consults, and make(), which builds the object, as well as a branch in on_reading()
 * for its reading class.
 */
#include "platform/qt_sensors.h"

#include <QAccelerometer>
#include <QAmbientTemperatureSensor>
#include <QGyroscope>
#include <QHumiditySensor>
#include <QLightSensor>
#include <QMagnetometer>
#include <QOrientationSensor>
#include <QPressureSensor>
#include <QProximitySensor>
#include <QRotationSensor>

namespace sky {

namespace {

struct Kind {
    const char* name;
    const char* type; // Qt's sensor type
};

// Three names share the accelerometer's type, so available() answers the same for all of them; the
// acceleration mode set in make() tells them apart.
const Kind kKinds[] = {
    {"pressure", QPressureSensor::sensorType},
    {"accelerometer", QAccelerometer::sensorType},
    {"gravity", QAccelerometer::sensorType},
    {"linear_acceleration", QAccelerometer::sensorType},
    {"gyroscope", QGyroscope::sensorType},
    {"magnetometer", QMagnetometer::sensorType},
    {"rotation", QRotationSensor::sensorType},
    {"light", QLightSensor::sensorType},
    {"orientation", QOrientationSensor::sensorType},
    {"ambient_temperature", QAmbientTemperatureSensor::sensorType},
    {"proximity", QProximitySensor::sensorType},
    {"humidity", QHumiditySensor::sensorType},
};

// Names must match exactly, case included. Null for an unknown name makes available() false, and
// start() then does nothing.
const Kind* find_kind(const std::string& name)
{
    for (const Kind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

std::unique_ptr<QSensor> make(const std::string& name)
{
    if (name == "pressure") return std::make_unique<QPressureSensor>();
    if (name == "accelerometer" || name == "gravity" || name == "linear_acceleration") {
        // Each name gets an object of its own, so gravity and linear acceleration can run side by
        // side in different modes. Plain "accelerometer" keeps Qt's default mode, which combines
        // both.
        auto a = std::make_unique<QAccelerometer>();
        if (name == "gravity") a->setAccelerationMode(QAccelerometer::Gravity);
        if (name == "linear_acceleration") a->setAccelerationMode(QAccelerometer::User);
        return a;
    }
    if (name == "gyroscope") return std::make_unique<QGyroscope>();
    if (name == "magnetometer") return std::make_unique<QMagnetometer>();
    if (name == "rotation") return std::make_unique<QRotationSensor>();
    if (name == "light") return std::make_unique<QLightSensor>();
    if (name == "orientation") return std::make_unique<QOrientationSensor>();
    if (name == "ambient_temperature") return std::make_unique<QAmbientTemperatureSensor>();
    if (name == "proximity") return std::make_unique<QProximitySensor>();
    if (name == "humidity") return std::make_unique<QHumiditySensor>();
    return nullptr;
}

std::map<std::string, double> xyz(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

} // namespace

QtSensors::QtSensors() = default;

QtSensors::~QtSensors()
{
    // Disconnected before being stopped, so that no late reading calls on_reading() on an object
    // being destroyed.
    for (auto& [name, s] : running_) {
        QObject::disconnect(s.get(), nullptr, nullptr, nullptr);
        s->stop();
    }
}

bool QtSensors::available(const std::string& sensor) const
{
    const Kind* k = find_kind(sensor);
    // A known name is not enough: the list is empty when no backend here offers that type.
    return k && !QSensor::sensorsForType(k->type).isEmpty();
}

void QtSensors::start(const std::string& sensor)
{
    if (!available(sensor)) return;
    auto it = running_.find(sensor);
    if (it == running_.end()) {
        auto s = make(sensor);
        if (!s) return;
        QSensor* raw = s.get();
        // The sensor is both sender and context, so the connection ends with it. The name is
        // captured by value because the caller's string may be gone when a reading arrives.
        QObject::connect(raw, &QSensor::readingChanged, raw, [this, sensor, raw] { on_reading(sensor, *raw); });
        it = running_.emplace(sensor, std::move(s)).first;
    }
    it->second->start();
}

void QtSensors::stop(const std::string& sensor)
{
    auto it = running_.find(sensor);
    if (it != running_.end()) it->second->stop();
}

void QtSensors::on_reading(const std::string& name, QSensor& s)
{
    QSensorReading* r = s.reading();
    if (!r) return;
    SensorReading out;
    out.sensor = name;
    // The reading's class picks the keys, not the name: gravity arrives as an accelerometer
    // reading too and differs only in out.sensor. A pressure of 101325 Pa is stored as 1013.25.
    if (auto* p = qobject_cast<QPressureReading*>(r)) out.values = {{"pressure", p->pressure() / 100.0}}; // Pa -> hPa
    else if (auto* a = qobject_cast<QAccelerometerReading*>(r)) out.values = xyz(a->x(), a->y(), a->z());
    else if (auto* g = qobject_cast<QGyroscopeReading*>(r)) out.values = xyz(g->x(), g->y(), g->z());
    else if (auto* m = qobject_cast<QMagnetometerReading*>(r)) out.values = xyz(m->x(), m->y(), m->z());
    else if (auto* ro = qobject_cast<QRotationReading*>(r)) out.values = xyz(ro->x(), ro->y(), ro->z());
    else if (auto* l = qobject_cast<QLightReading*>(r)) out.values = {{"light", l->lux()}};
    else if (auto* o = qobject_cast<QOrientationReading*>(r))
        out.values = {{"orientation", static_cast<double>(o->orientation())}};
    else if (auto* t = qobject_cast<QAmbientTemperatureReading*>(r))
        out.values = {{"ambient_temperature", t->temperature()}};
    else if (auto* pr = qobject_cast<QProximityReading*>(r)) out.values = {{"proximity", pr->close() ? 1.0 : 0.0}};
    else if (auto* h = qobject_cast<QHumidityReading*>(r)) out.values = {{"humidity", h->relativeHumidity()}};
    else return;
    // The limit is shared by all sensors: with 256 readings waiting, one more drops the oldest,
    // whichever sensor it came from.
    readings_.push_back(std::move(out));
    while (readings_.size() > kMaxQueued) readings_.pop_front();
}

std::vector<SensorReading> QtSensors::take_readings()
{
    std::vector<SensorReading> out(std::make_move_iterator(readings_.begin()), std::make_move_iterator(readings_.end()));
    // The entries were moved from and are hollow now, so they must go before new readings are
    // queued.
    readings_.clear();
    return out;
}

} // namespace sky
