#pragma once
// The insight worked out a little each frame, since the app has one thread: the diary is
// read in the first slice, then each symptom's figures follow, slice by slice, until the
// time given to a frame is spent.

#include "screens/insight/insight_figures.h"
#include "storage/diary.h"

#include <chrono>
#include <string>
#include <vector>

namespace sky::app::insight {

class InsightWork {
public:
    InsightWork(std::string data_dir, double fall_threshold);

    // Works until `budget` is spent or everything is done (the first call reads the file,
    // whatever it costs); true when done.
    bool step(std::chrono::microseconds budget);
    bool loaded() const { return loaded_; }
    bool done() const { return loaded_ && next_ >= symptoms_.size(); }

    const storage::Diary& diary() const { return diary_; }
    // One per card, in slot order.
    const std::vector<SymptomFigures>& symptoms() const { return symptoms_; }
    // Raised whenever more is known: the file read, a symptom finished.
    int revision() const { return revision_; }

private:
    void load();

    std::string data_dir_;
    double threshold_;
    storage::Diary diary_;
    std::vector<SymptomFigures> symptoms_;
    std::size_t next_ = 0; // the symptom being worked on
    bool loaded_ = false;
    int revision_ = 0;
};

// The time a frame gives the work: well inside the 4 ms a frame may spend on it.
inline constexpr std::chrono::microseconds kFrameBudget{3000};

} // namespace sky::app::insight
