#include "screens/symptoms/symptom_single_edit.h"

#include "app/choreo.h"
#include "app/symptom_look.h"
#include "app/text_entry_popup.h"
#include "screens/symptoms/symptom_single_delete_confirm.h"
#include "storage/save_file.h"

namespace sky::app {

namespace {

constexpr double kTitleLeft = 240, kTitleDown = 15; // px from the top centre
constexpr double kChipLeft = 375, kChipDown = 1;    // px from the top centre
constexpr double kTitleRoom = 240 + 300 - 20;       // px up to the close mark, with a margin

bool in_slots(int k) { return k >= 0 && k < kSymptomSlots; }

} // namespace

void SymptomSingleEdit::left_action()
{
    if (!in_slots(slot)) return;
    // Only the latest request counts: an earlier entry's answer is ignored.
    const int asked = request_id + 1;
    const int me = id();
    TextEntryRequest r{.title = kCaption, .initial = st().symptoms.symptom_title[slot], .max_chars = kMaxTitleChars};
    r.on_done = [me, asked](Runtime& rt, std::optional<std::string> text) {
        // The popup may have gone meanwhile (its screen left): then nothing is renamed.
        if (auto* edit = dynamic_cast<SymptomSingleEdit*>(rt.find(me))) edit->renamed(asked, text);
    };
    if (text_entry_open(rt(), std::move(r))) request_id = asked;
}

void SymptomSingleEdit::right_action()
{
    Choreo c(rt());
    auto& confirm = c.place<SymptomSingleDeleteConfirm>(st().layers.LAYER_foreground, {-1000, 240});
    confirm.slot = slot;
    confirm.slide(0.5 * c.w(), 240, 1.5, 0.5);
    close();
}

void SymptomSingleEdit::renamed(int asked, const std::optional<std::string>& text)
{
    // A cancelled entry or an empty text changes nothing, and the popup stays open.
    if (closing || asked != request_id || !text || text->empty() || !in_slots(slot)) return;
    if (!storage::symptom_rename(rt().data_dir(), st(), slot, *text)) st().notices.post(kNoticeSaveFailed);
    close();
}

void SymptomSingleEdit::on_draw(Canvas& canvas)
{
    draw_dimming(canvas);
    canvas.sprite(image, 0, x, y, {});
    if (!in_slots(slot)) return;
    const AppState& s = st();
    TextStyle t{.points = 36, .color = s.pal.col_base_dark};
    const std::string shown = symptom_fitted_text(rt().measure(), s.symptoms.symptom_title[slot], kTitleRoom, t);
    canvas.text(x - kTitleLeft, y + kTitleDown, shown, t);
    canvas.sprite("spr_symptoms_chip", slot, x - kChipLeft, y + kChipDown, {});
}

std::string SymptomSingleEdit::caption() const
{
    const std::string title = slot >= 0 && slot < kSymptomSlots ? st().symptoms.symptom_title[static_cast<std::size_t>(slot)] : "";
    return "Rename or delete " + (title.empty() ? std::string("this symptom") : title);
}

} // namespace sky::app
