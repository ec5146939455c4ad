#pragma once
// The bundled sample services (tools/sample-services) on a free port of 127.0.0.1, with a
// fixed clock and the demo key, started for one test and stopped with it.

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <string>

namespace sky::test {

inline constexpr const char* kDemoKey = "00000000000000000000000000000000";

// The sample services on a free port, stopped with the test.
class SampleServices {
public:
    SampleServices()
    {
        p_.start(QString(SKYEASE_BINARY_DIR) + "/tools/sample-services/sample-services",
                 {"--port", "0", "--print-port", "--quiet", "--key", kDemoKey, "--at", "2026-06-15T11:00:00Z"});
        if (!p_.waitForStarted(10000)) return;
        for (int i = 0; i < 20 && !p_.canReadLine(); ++i) p_.waitForReadyRead(500);
        const auto m = QRegularExpression("^listening on (http://127\\.0\\.0\\.1:[0-9]+)$")
                           .match(QString::fromUtf8(p_.readLine()).trimmed());
        if (m.hasMatch()) base_ = m.captured(1).toStdString();
    }
    ~SampleServices()
    {
        p_.terminate();
        if (!p_.waitForFinished(5000)) p_.kill();
        p_.waitForFinished(5000);
    }
    const std::string& base() const { return base_; }
    std::string services_ini() const
    {
        return "[services]\nweather_base_url=\"" + base_ + "\"\ncity_base_url=\"" + base_ +
               "\"\nweather_icon_base_url=\"" + base_ + "\"\nweather_key=\"" + kDemoKey + "\"\n";
    }
    // As ./run's demo writes it: no key, the keyless service's answers from the same server.
    std::string keyless_services_ini() const
    {
        return "[services]\nweather_base_url=\"" + base_ + "\"\ncity_base_url=\"" + base_ +
               "\"\nweather_icon_base_url=\"" + base_ + "\"\nopen_meteo_base_url=\"" + base_ + "\"\n";
    }

private:
    QProcess p_;
    std::string base_;
};

} // namespace sky::test
