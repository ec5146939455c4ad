/*
 * A list ordered by use holds the images and a map points into it by key; erase() keeps both and
 * the byte count in step.
 */
#include "platform/frame_cache.h"

namespace sky {

const QImage* FrameCache::get(const std::string& key)
{
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Relinks the node without moving it, so the iterator in index_ stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->image;
}

void FrameCache::put(const std::string& key, const QImage& image)
{
    // Left in the list, the old node would on eviction take the new one's index entry with it.
    if (auto it = index_.find(key); it != index_.end()) erase(it->second);
    lru_.push_front(Cached{key, image});
    index_[key] = lru_.begin();
    used_ += image.sizeInBytes();
    while (used_ > budget_ && lru_.size() > 1)
        erase(std::prev(lru_.end()));
}

void FrameCache::drop_prefix(const std::string& prefix)
{
    for (auto it = lru_.begin(); it != lru_.end();) {
        const auto next = std::next(it);
        if (it->key.compare(0, prefix.size(), prefix) == 0) erase(it);
        it = next;
    }
}

void FrameCache::erase(std::list<Cached>::iterator it)
{
    // Size and key are read before the node holding them is destroyed.
    used_ -= it->image.sizeInBytes();
    index_.erase(it->key);
    lru_.erase(it);
}

} // namespace sky
