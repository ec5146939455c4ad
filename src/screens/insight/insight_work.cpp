#include "screens/insight/insight_work.h"

#include "screens/insight/insight_days.h"

#include <utility>

namespace sky::app::insight {

InsightWork::InsightWork(std::string data_dir, double fall_threshold)
    : data_dir_(std::move(data_dir)), threshold_(fall_threshold)
{
}

bool InsightWork::step(std::chrono::microseconds budget)
{
    using clock = std::chrono::steady_clock;
    if (!reader_ && !loaded_) {
        reader_ = std::make_unique<storage::DiaryReader>(data_dir_);
        return false;
    }
    const auto until = clock::now() + budget;
    while (!loaded_ && clock::now() < until) {
        constexpr std::size_t kSectionsPerSlice = 40;
        if (!reader_->step(kSectionsPerSlice)) continue;
        diary_ = reader_->take();
        reader_.reset();
        slots_ = tracked_slots(diary_);
        loaded_ = true;
        ++revision_;
    }
    while (loaded_ && !done() && clock::now() < until) {
        if (next_ >= symptoms_.size()) {
            symptoms_.emplace_back(symptom_sample(diary_, slots_[symptoms_.size()]), threshold_);
            continue;
        }
        if (symptoms_[next_].step()) {
            ++next_;
            ++revision_;
        }
    }
    return done();
}

} // namespace sky::app::insight
