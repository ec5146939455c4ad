#pragma once
// The operations the frame renderer lays itself, without QPainter: plain rectangles and
// images, straight, stretched or turned. Each is first put in its blit form (what to lay,
// worked out once from the operation, the placement and the sprite bank) and then laid
// inside clip rectangles by software_blend, a pure function of the images.

#include "platform/display_list.h"
#include "platform/frame_placement.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <optional>
#include <span>

namespace sky {

class SpriteBank;

struct Blit {
    enum class Kind { none, fill, image, scaled, turned };
    Kind kind = Kind::none;
    QRect rect; // fill
    QRgb color = 0;
    QImage image;        // image, scaled, turned
    QPoint at;           // image
    QRectF target;       // scaled
    QTransform to_image; // turned: device px to the image's px
    double opacity = 1;
    bool laid = false; // the image is laid on the colour beneath already: opaque
};

// Lays a blit into `dst`, whose top-left corner is device pixel `origin`, inside each clip
// (device px, disjoint).
void lay_blit(const Blit& b, QImage& dst, QPoint origin, std::span<const QRect> clips);

// An operation's blit form, when it has one. `approximate`: a sprite changing size, taken
// from its reference rendering. `under`: the opaque colour the image is known to be laid
// on, so that its picture is fetched laid on it already where the bank holds it so.
std::optional<Blit> blit_form(const DrawOp& op, const FramePlacement& where, const SpriteBank& sprites,
                              bool approximate, std::optional<QRgb> under = {});

// Whether the operation has an unturned blit form, told without fetching its image: what
// may join the backdrop or stand alone without a surface.
bool lays_flat(const DrawOp& op, const FramePlacement& where, const SpriteBank& sprites);

} // namespace sky
