#pragma once
// Rendered frames by key, bounded in bytes: the least recently used go first once the
// budget is passed, but the newest stays even when it alone is over it.

#include <QImage>
#include <list>
#include <string>
#include <unordered_map>

namespace sky {

class FrameCache {
  public:
    explicit FrameCache(qint64 budget_bytes) : budget_(budget_bytes) {}

    // The image under a key, made the most recent; null when none is kept.
    const QImage* get(const std::string& key);
    // Keeps an image under a key (replacing one there) and drops the oldest over budget.
    void put(const std::string& key, const QImage& image);
    // Drops every image whose key starts with `prefix`.
    void drop_prefix(const std::string& prefix);

    qint64 bytes() const { return used_; }
    qint64 budget() const { return budget_; }
    std::size_t size() const { return lru_.size(); }

  private:
    struct Cached {
        std::string key;
        QImage image;
    };
    void erase(std::list<Cached>::iterator it);

    qint64 budget_;
    qint64 used_ = 0;
    std::list<Cached> lru_; // most recent first
    std::unordered_map<std::string, std::list<Cached>::iterator> index_;
};

} // namespace sky
