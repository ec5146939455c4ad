#include "screens/symptoms/symptoms_continue.h"

#include "app/diary_weather_keeper.h"
#include "app/pressure_keeper.h"
#include "app/room_transition_controller.h"
#include "app/symptom_look.h"
#include "screens/symptoms/rm_symptoms_todays_controller.h"
#include "screens/symptoms/symptom_bar.h"
#include "storage/save_file.h"

namespace sky::app {

namespace {

const SymptomBar* bar_of(const Runtime& rt, int k)
{
    for (const SymptomBar* b : rt.all_of<SymptomBar>())
        if (b->num == k) return b;
    return nullptr;
}

} // namespace

void SymptomsContinue::on_create() { image = kImage; }

bool SymptomsContinue::ready() const
{
    for (int k = 0; k < kSymptomSlots; ++k) {
        const SymptomBar* b = bar_of(rt(), k);
        if (!b) return false;
        if (b->level <= 0 && !symptom_title_needs_no_level(b->title)) return false;
    }
    return true;
}

std::array<int, kSymptomSlots> SymptomsContinue::levels() const
{
    std::array<int, kSymptomSlots> out{};
    for (int k = 0; k < kSymptomSlots; ++k)
        if (const SymptomBar* b = bar_of(rt(), k)) out[k] = b->level;
    return out;
}

void SymptomsContinue::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    enabled = ready();
    image_index = enabled ? 1 : 0;

    Input& in = input();
    if (!enabled || !in.released() || !pointer_over_image()) return;
    // A second tap while the screen is already leaving stores nothing more.
    if (rt().exists<RoomTransitionController>()) return;
    Runtime& r = rt();
    const DateTime now = r.clock().now();
    bool saved = storage::symptoms_save_today(r.data_dir(), st(), levels(), now);
    // The weather that came with the day, when a recent answer tells it; else the keeper
    // writes it at the next good answer today.
    const PressureKeeper* keeper = r.first<PressureKeeper>();
    if (const auto weather = keeper ? home_diary_weather(r, keeper->history()) : std::nullopt; saved && weather)
        saved = storage::diary_weather_save(r.data_dir(), st(), now, *weather);
    if (!saved) st().notices.post(kNoticeSaveFailed);
    in.consume_release();
    roomtransition_symptoms_todays_close(r, ScreenId::rm_symptoms);
}

bool SymptomsContinue::describe(Accessible& out) const
{
    if (!describe_image_button(out, "Continue")) return false;
    out.disabled = !enabled;
    return true;
}

} // namespace sky::app
