#pragma once
// Asks before a slot is deleted: the left half keeps it, the right half empties it and
// zeroes its levels of the last 31 days.

#include "screens/symptoms/symptom_popup.h"

namespace sky::app {

class SymptomSingleDeleteConfirm final : public SymptomPopup {
  public:
    static constexpr const char* kImage = "spr_symptoms_delete_confirm";

    void on_create() override { image = kImage; }
    void on_draw(Canvas& canvas) override;

  protected:
    void left_action() override { close(); }
    void right_action() override;
    std::string caption() const override;
    const char* left_name() const override { return "Keep"; }
    const char* right_name() const override { return "Delete"; }
};

} // namespace sky::app
