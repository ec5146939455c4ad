#include "screens/symptoms/symptom_single_edit.h"

#include "app/choreo.h"
#include "screens/symptoms/symptom_look.h"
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
    // Only the latest request counts: an earlier dialog's answer is ignored.
    request_id = rt().dialogs().text_input(kCaption, st().symptoms.symptom_title[slot]);
}

void SymptomSingleEdit::right_action()
{
    Choreo c(rt());
    auto& confirm = c.place<SymptomSingleDeleteConfirm>(st().layers.LAYER_foreground, {-1000, 240});
    confirm.slot = slot;
    confirm.slide(0.5 * c.w(), 240, 1.5, 0.5);
    close();
}

void SymptomSingleEdit::on_dialog(const DialogAnswer& answer)
{
    if (closing || request_id < 0 || answer.id != request_id) return;
    if (!answer.accepted || answer.text.empty() || !in_slots(slot)) return;
    request_id = -1;
    if (!storage::symptom_rename(rt().data_dir(), st(), slot, answer.text)) st().notices.post(kNoticeSaveFailed);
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

} // namespace sky::app
