#pragma once
// What the app may know of an image without touching pixels: size, origin, frame count.

#include <string>

namespace sky {

struct SpriteInfo {
    bool found = false;  // false: unknown name; drawing it shows a placeholder
    int frames = 1;
    double width = 64, height = 64;    // logical pixels at scale 1
    double origin_x = 32, origin_y = 32; // drawn position within the image
};

class SpriteCatalog {
public:
    virtual ~SpriteCatalog() = default;
    virtual SpriteInfo info(const std::string& name) const = 0;
};

} // namespace sky
