#pragma once
// The rename/delete popup of one slot: its left half asks for a new title in the text
// dialog, its right half hands over to the delete confirmation.

#include "screens/symptoms/symptom_popup.h"

namespace sky::app {

class SymptomSingleEdit final : public SymptomPopup {
  public:
    static constexpr const char* kImage = "spr_symptoms_edit_popup";
    static constexpr const char* kCaption = "Rename Symptom";

    void on_create() override { image = kImage; }
    void on_dialog(const DialogAnswer& answer) override;
    void on_draw(Canvas& canvas) override;

    int request_id = -1; // the dialog asked last; -1 none

  protected:
    void left_action() override;
    void right_action() override;
};

} // namespace sky::app
