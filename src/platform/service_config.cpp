#include "platform/service_config.h"

#include "platform/ini_file.h"

namespace sky {

ServiceConfig ServiceConfig::load(const std::string& config_dir)
{
    ServiceConfig c;
    c.city_base_url = kBuiltinCityBaseUrl;
    if (config_dir.empty()) return c;
    IniFile ini(config_dir + "/services.ini");
    const std::string s = "services";
    c.weather_base_url = ini.read_text(s, "weather_base_url", "");
    const std::string city = ini.read_text(s, "city_base_url", "");
    if (city.find_first_not_of(" \t/") != std::string::npos) c.city_base_url = city;
    c.weather_icon_base_url = ini.read_text(s, "weather_icon_base_url", "");
    c.weather_key = ini.read_text(s, "weather_key", "");
    c.geoip_base_url = ini.read_text(s, "geoip_base_url", "");
    c.geoip_key = ini.read_text(s, "geoip_key", "");
    return c;
}

} // namespace sky
