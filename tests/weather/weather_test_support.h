#pragma once
// Fixture bodies and a capture of Qt debug lines for the weather tests.

#include <QtGlobal>
#include <QString>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sky::weather::test {

inline constexpr const char* kCityBase = "http://city.test";
inline constexpr const char* kIconBase = "http://icons.test";

// A recorded answer; city links are pointed at kCityBase.
inline std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(SKYEASE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    static const std::string placeholder = "{{CITY_BASE_URL}}";
    for (auto at = body.find(placeholder); at != std::string::npos; at = body.find(placeholder, at))
        body.replace(at, placeholder.size(), kCityBase);
    return body;
}

// Collects every debug line while it lives.
class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handle)) { lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& captured() const { return lines(); }

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> all;
        return all;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        lines().push_back(message.toStdString());
    }

    QtMessageHandler previous_;
};

} // namespace sky::weather::test
