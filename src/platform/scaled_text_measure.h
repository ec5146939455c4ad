#pragma once
// Text metrics at the user's text size: each text measured at its points times the
// runtime's factor, as ScaledTextCanvas draws it, so that layout and drawing agree.

#include "platform/canvas.h"

namespace sky {

class ScaledTextMeasure final : public TextMeasure {
  public:
    ScaledTextMeasure(const TextMeasure* base, const double& factor) : base_(base), factor_(factor) {}
    double text_width(const std::string& utf8, double points, bool bold) const override
    {
        return base_->text_width(utf8, points * factor_, bold);
    }
    double text_height(const std::string& utf8, double points, bool bold, double wrap_width = 0) const override
    {
        return base_->text_height(utf8, points * factor_, bold, wrap_width);
    }

  private:
    const TextMeasure* base_; // the platform's, owned by the runtime
    const double& factor_;    // follows the runtime's setting
};

} // namespace sky
