#pragma once
// The insight worked out a little each frame, since the app has one thread: the save file
// is read in the first slice, its day sections taken in the next ones, each symptom's
// figures set up in a slice of their own, then worked out slice by slice, until the time
// given to a frame is spent.

#include "screens/insight/insight_figures.h"
#include "storage/diary.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace sky::app::insight {

class InsightWork {
  public:
    InsightWork(std::string data_dir, double fall_threshold);

    // Works until `budget` is spent or everything is done; the file is read and parsed
    // alone in the first call, whatever it costs. True when done.
    bool step(std::chrono::microseconds budget);
    bool loaded() const { return loaded_; }
    bool done() const { return loaded_ && symptoms_.size() == slots_.size() && next_ >= symptoms_.size(); }

    const storage::Diary& diary() const { return diary_; }
    // The tracked slots, in slot order: one card each.
    const std::vector<int>& tracked() const { return slots_; }
    // The figures of the first slots, one per slot once set up.
    const std::vector<SymptomFigures>& symptoms() const { return symptoms_; }
    // Raised whenever more is known: the file read, a symptom finished.
    int revision() const { return revision_; }

  private:
    std::string data_dir_;
    double threshold_;
    std::unique_ptr<storage::DiaryReader> reader_; // while the diary is being read
    storage::Diary diary_;
    std::vector<int> slots_;
    std::vector<SymptomFigures> symptoms_;
    std::size_t next_ = 0; // the symptom being worked on
    bool loaded_ = false;
    int revision_ = 0;
};

// The time a frame gives the work: well inside the 4 ms a frame may spend on it.
inline constexpr std::chrono::microseconds kFrameBudget{3000};

} // namespace sky::app::insight
