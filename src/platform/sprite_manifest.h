#pragma once
// What the artwork folder holds: for each sprite its size, origin, frame count and the file
// of each frame. Layout under the root: sprites/<name>/<frame>.svg, frames from 0, and
// manifest.tsv, a tab-separated table with a header line naming the columns name, frames,
// width, height, origin_x, origin_y (others, such as daynight and used_by, are for the
// artists). Sizes are logical pixels at scale 1. A folder missing from the manifest gets
// its size from the SVG's viewBox, a centred origin and as many frames as it has files.

#include "platform/sprites.h"

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace sky {

struct SpriteSource {
    SpriteInfo info;
    std::vector<QString> files; // one per frame; empty where the file is missing
};

// The manifest's rows by name, each its cells by column name (lower case), whatever the
// columns' order; blank lines and those starting with '#' skipped, a row without a name too.
using ManifestRows = std::map<QString, std::map<QString, QString>>;
ManifestRows parse_manifest(const QString& text);

// Every sprite under a root (":/assets" for the compiled-in artwork, or a folder).
std::map<std::string, SpriteSource> read_sprites(const QString& root);

} // namespace sky
