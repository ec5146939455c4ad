#pragma once
// The rename/delete popup of one slot: its left half asks for a new title in the app's own
// text entry, its right half hands over to the delete confirmation.

#include "screens/symptoms/symptom_popup.h"

#include <optional>
#include <string>

namespace sky::app {

class SymptomSingleEdit final : public SymptomPopup {
  public:
    static constexpr const char* kImage = "spr_symptoms_edit_popup";
    static constexpr const char* kCaption = "Rename Symptom";
    // Stored as typed, with no limit a typed title meets: the bound only keeps the save
    // file's line within what it reads back (4 bytes a character at most).
    static constexpr std::size_t kMaxTitleChars = 100000;

    void on_create() override { image = kImage; }
    void on_draw(Canvas& canvas) override;

    // The text entry's answer to request `asked`; nullopt when it was cancelled.
    void renamed(int asked, const std::optional<std::string>& text);

    int request_id = 0; // the text entry asked last, counted from 1; 0 none

  protected:
    void left_action() override;
    void right_action() override;
    std::string caption() const override;
    const char* left_name() const override { return "Rename"; }
    const char* right_name() const override { return "Delete"; }
};

} // namespace sky::app
