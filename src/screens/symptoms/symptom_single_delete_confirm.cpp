#include "screens/symptoms/symptom_single_delete_confirm.h"

#include "storage/save_file.h"

namespace sky::app {

void SymptomSingleDeleteConfirm::right_action()
{
    Runtime& r = rt();
    if (!storage::symptom_delete(r.data_dir(), st(), slot, r.clock().now())) st().notices.post(kNoticeSaveFailed);
    close();
}

void SymptomSingleDeleteConfirm::on_draw(Canvas& canvas)
{
    draw_dimming(canvas);
    canvas.sprite(image, 0, x, y, {});
}

std::string SymptomSingleDeleteConfirm::caption() const
{
    const std::string title = slot >= 0 && slot < kSymptomSlots ? st().symptoms.symptom_title[static_cast<std::size_t>(slot)] : "";
    return "Delete " + (title.empty() ? std::string("this symptom") : title) + "?";
}

} // namespace sky::app
