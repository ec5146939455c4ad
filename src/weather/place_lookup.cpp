#include "weather/place_lookup.h"

#include "weather/weather_decoders.h"

#include <algorithm>

namespace sky::weather {

namespace {

using app::kLocationSlots;

// Slot passes never reach past the table, whatever the count says.
int last_slot(int locations_count) { return std::clamp(locations_count, 0, kLocationSlots - 1); }

bool ok_status(const HttpResponse& r)
{
    return r.client_status == HttpClientStatus::ok && r.http_status >= 200 && r.http_status < 300;
}

// When an answer was fetched, Unix seconds: one handed out again is as old as its fetch.
std::int64_t fetched_at(const HttpResponse& r, std::int64_t now) { return now - std::max(0, r.age_s); }

} // namespace

PlaceLookup::PlaceLookup(HttpClient& http, const ServiceConfig& config)
    : config_(config), service_(std::make_unique<WeatherService>(http, config))
{
    service_->weather_init(config.weather_key);
}

// --- what the screens ask --------------------------------------------------------------------

int PlaceLookup::lookup_slot(int slot, std::string_view fullname)
{
    if (!app::LocationTable::in_table(slot)) return -1;
    SlotChain& c = slots_[static_cast<std::size_t>(slot)];
    const Fetch f = c.fresh == 1 ? Fetch::fresh : Fetch::reuse;
    if (f == Fetch::fresh) c.fresh = 2;
    c.search_get = service_->geoid_searchbyname_limit(fullname, 1, f);
    return c.search_get;
}

void PlaceLookup::continue_first_match()
{
    if (!search || search->empty()) return;
    const city_match& first = search->front();
    note_weather_possible(first.fullname.value_or(""), first.geoid);
    info_get = service_->geoid_info(first.url);
    weather_get = service_->weather_bygeoid(first.geoid);
}

void PlaceLookup::refresh_slot_fresh(int slot)
{
    if (app::LocationTable::in_table(slot)) slots_[static_cast<std::size_t>(slot)].fresh = 1;
}

int PlaceLookup::forecast_slot(int slot, const app::LocationTable& t)
{
    if (!app::LocationTable::in_table(slot)) return -1;
    const SlotChain& c = slots_[static_cast<std::size_t>(slot)];
    if (c.geoid.empty() || t[slot].location_name != c.fullname) return -1;
    return service_->weather_forecast_bygeoid(c.geoid);
}

int PlaceLookup::air_quality_slot(int slot, const app::LocationTable& t)
{
    if (!app::LocationTable::in_table(slot)) return -1;
    const SlotChain& c = slots_[static_cast<std::size_t>(slot)];
    if (c.geoid.empty() || t[slot].location_name != c.fullname) return -1;
    return service_->air_quality_bygeoid(c.geoid);
}

bool PlaceLookup::no_weather_for_place(const std::string& fullname) const
{
    return places_without_weather_.contains(fullname);
}

void PlaceLookup::note_weather_possible(const std::string& fullname, const std::string& geoid)
{
    if (fullname.empty() || geoid.empty()) return;
    if (service_->no_weather_for(geoid)) {
        if (places_without_weather_.size() < kLocationSlots * 2) places_without_weather_.insert(fullname);
    } else {
        places_without_weather_.erase(fullname);
    }
}

void PlaceLookup::submit(std::string& text)
{
    std::erase_if(text, [](char c) { return c == '#' || c == '\n' || c == '\r'; });
    search.reset();
    info.reset();
    search_get = service_->geoid_searchbyname_limit(text, kSearchLimit);
}

void PlaceLookup::forget_matches()
{
    search.reset();
    search_get = -1;
}

void PlaceLookup::pick(const city_match& match, std::string screen, std::string section, int checkpoint)
{
    // Copies first: the answers replace the list that match lives in.
    const std::string url = match.url, geoid = match.geoid, fullname = match.fullname.value_or("");
    note_weather_possible(fullname, geoid);
    // The user chose just now: ask the services now, not a recent answer.
    info_get = service_->geoid_info(url, Fetch::fresh);
    weather_get = service_->weather_bygeoid(geoid, Fetch::fresh);
    pick_ = PlacePick{std::move(screen), fullname, std::move(section), checkpoint, info_get, weather_get};
    pick_->info_answered = info_get == -1; // a link not followed has nothing to wait for
    pick_->weather_answered = weather_get == -1;
}

// --- answers -----------------------------------------------------------------------------------

LookupReply PlaceLookup::answer(const HttpResponse& r, const LookupScene& scene)
{
    LookupReply reply;
    if (r.id < 0) return reply;
    if (auto s = service_->answered(r.id)) {
        // Without any key the home screen has said to add one: a refusal is no news, and is
        // not counted as said either, or a wrong key entered later would go unannounced.
        const bool keyless_refusal = *s == Service::weather && config_.weather_key.empty() && ServiceNotices::refusal(r);
        if (!keyless_refusal) reply.notice = notices_.note(*s, r);
    }
    // The pick hears of its failures too, so its hand-off need not wait them out.
    note_pick_answer(r, scene.now);
    note_slot_failure(r, scene);
    // Neither status is looked at: an error answer decodes to nothing and ends the chain.
    if (r.body.empty()) return reply;
    if (!slot_pass(r, scene)) single_channel(r, scene, reply);
    return reply;
}

void PlaceLookup::note_pick_answer(const HttpResponse& r, std::int64_t now)
{
    if (!pick_) return;
    if (r.id == pick_->info_id) {
        pick_->info_answered = true;
        if (auto i = geoid_info_decode(r.body)) {
            pick_->values.tt_name = i->name.value_or("");
            pick_->values.tt_fullname = i->fullname.value_or("");
        }
    } else if (r.id == pick_->weather_id) {
        pick_->weather_answered = true;
        const weather_report report = service_->current_decoded(r);
        if (report.ok()) {
            set_weather_members(pick_->values, report, fetched_at(r, now));
            pick_->weather_decoded = true;
        }
    }
}

bool PlaceLookup::slot_pass(const HttpResponse& r, const LookupScene& scene)
{
    const int last = last_slot(scene.locations_count);
    for (int i = 0; i <= last; ++i) {
        SlotChain& c = slots_[static_cast<std::size_t>(i)];
        if (r.id == c.search_get) {
            slot_search_answer(i, r.body, scene);
            return true;
        }
        if (r.id == c.info_get) {
            info = geoid_info_decode(r.body);
            if (info) {
                result.tt_name = info->name.value_or("");
                result.tt_fullname = info->fullname.value_or("");
                c.fullname = result.tt_fullname;
            }
            return true;
        }
        if (r.id == c.weather_get) {
            slot_weather_answer(i, r, scene);
            return true;
        }
    }
    return false;
}

void PlaceLookup::slot_search_answer(int slot, std::string_view body, const LookupScene& scene)
{
    // The slot's own matches: the popup's rows show only what was typed in it.
    const std::optional<city_match_list> found = geoid_searchbyname_decode(body);
    if (!found || found->empty()) return;
    const city_match& first = found->front();
    SlotChain& c = slots_[static_cast<std::size_t>(slot)];
    c.fullname = first.fullname.value_or("");
    c.geoid = first.geoid;
    note_weather_possible(first.fullname.value_or(""), first.geoid);
    const Fetch f = c.fresh != 0 ? Fetch::fresh : Fetch::reuse;
    c.fresh = 0;
    if (!first.url.empty()) c.info_get = service_->geoid_info(first.url, f);
    if (first.geoid.empty()) return;
    // An open forecast panel takes the place instead; the slot keeps its weather.
    for (ForecastPanelHook* panel : {scene.hourly, scene.daily}) {
        if (!panel) continue;
        panel->set_geoid(first.geoid);
        panel->fetch_forecast_soon();
    }
    if (!scene.hourly && !scene.daily) c.weather_get = service_->weather_bygeoid(first.geoid, f);
}

void PlaceLookup::slot_weather_answer(int slot, const HttpResponse& r, const LookupScene& scene)
{
    app::PlaceRecord& place = scene.table[slot];
    if (!weather_answer(r, scene.now)) {
        // An error status was noted already; a body of nothing usable fails the lookup too.
        if (ok_status(r)) outcomes.answered(place.location_name, false, scene.now);
        return;
    }
    // The only guard against one place's weather landing in another place's slot.
    if (place.location_name != slots_[static_cast<std::size_t>(slot)].fullname) return;
    write_weather_into_slot(result, scene.table, slot, scene.now);
    if (!r.reused) outcomes.answered(place.location_name, true, scene.now);
}

void PlaceLookup::note_slot_failure(const HttpResponse& r, const LookupScene& scene)
{
    if (ok_status(r)) return;
    const int last = last_slot(scene.locations_count);
    for (int i = 0; i <= last; ++i) {
        const SlotChain& c = slots_[static_cast<std::size_t>(i)];
        if (r.id != c.search_get && r.id != c.info_get && r.id != c.weather_get) continue;
        outcomes.answered(scene.table[i].location_name, false, scene.now);
        return;
    }
}

bool PlaceLookup::weather_answer(const HttpResponse& r, std::int64_t now)
{
    const weather_report report = service_->current_decoded(r);
    if (!report.ok()) return false;
    set_weather_members(result, report, fetched_at(r, now));
    return true;
}

void PlaceLookup::single_channel(const HttpResponse& r, const LookupScene& scene, LookupReply& reply)
{
    if (r.id == search_get) {
        search = geoid_searchbyname_decode(r.body);
        reply.signal = LookupSignal::matches; // also for no matches: the rows go away
        return;
    }
    if (r.id == info_get) {
        info = geoid_info_decode(r.body);
        if (info) {
            result.tt_name = info->name.value_or("");
            result.tt_fullname = info->fullname.value_or("");
            reply.signal = LookupSignal::city_info;
        }
        return;
    }
    if (r.id == weather_get) {
        if (weather_answer(r, scene.now)) reply.signal = LookupSignal::weather;
        return;
    }
    // The daily panel receives and decodes its own forecasts.
    if (scene.hourly && r.id == scene.hourly->forecast_get())
        scene.hourly->fill(service_->forecast_decoded(r, scene.now));
}

} // namespace sky::weather
