#include "screens/insight/insight_work.h"

#include "screens/insight/insight_days.h"

#include <utility>

namespace sky::app::insight {

InsightWork::InsightWork(std::string data_dir, double fall_threshold)
    : data_dir_(std::move(data_dir)), threshold_(fall_threshold)
{
}

void InsightWork::load()
{
    diary_ = storage::diary_load(data_dir_);
    for (int slot : tracked_slots(diary_)) symptoms_.emplace_back(symptom_sample(diary_, slot), threshold_);
    loaded_ = true;
    ++revision_;
}

bool InsightWork::step(std::chrono::microseconds budget)
{
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + budget;
    if (!loaded_) load();
    while (next_ < symptoms_.size() && clock::now() < until) {
        if (symptoms_[next_].step()) {
            ++next_;
            ++revision_;
        }
    }
    return done();
}

} // namespace sky::app::insight
