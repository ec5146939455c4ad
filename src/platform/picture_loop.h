#pragma once
// An animation's frames kept as a loop: the first frame asked for whole, and for each frame
// after it only the tiles where it differs from the frame before, with one frame whole, the
// current one, moved on in place. A 48-frame weather picture then takes about a fifth of
// the memory of its 48 frames, and each frame is still rendered only once per loop. Played
// backwards (back and forth), a loop also keeps, for each step it has gone back over, the
// pixels that step undoes, so that it moves back in place too.
//
// A loop may be laid on an opaque colour once it has gone round whole: every frame held
// opaque, as if that colour were filled beneath it, with each pixel's own alpha kept beside
// so that it comes off again exactly.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sky {

class PictureLoop {
  public:
    // Renders a frame of the loop whole, at the loop's size; a null image when it cannot.
    using Render = std::function<QImage(int frame)>;
    // Changes are kept in tiles of this many px a side; a tile counts as changed when a
    // pixel one beyond its edge did, since a scaled frame's pixels blend in their neighbours.
    static constexpr int kChangeTile = 8;

    explicit PictureLoop(int frames);

    int frames() const { return static_cast<int>(steps_.size()); }
    // The frame last moved to, -1 before the first; and its pixels.
    int current_frame() const { return current_frame_; }
    const QImage& current() const { return current_; }
    // Moves on by `frames` (back when negative, round the loop either way), rendering only
    // what no step kept yet; the frame's pixels, null when one could not be rendered.
    QImage step(int frames, const Render& render);
    // Moves to a frame: by one step either way in place, else along the known steps from
    // the first frame, else rendered.
    QImage go_to(int frame, const Render& render);
    // Forgets every frame and step.
    void reset();

    // Where `frame` differs from the frame before it (runs of kChangeTile-square tiles), null
    // while unknown.
    const std::vector<QRect>* changes_into(int frame) const;
    // Every step known: the loop has gone round whole.
    bool gone_round() const;

    // Laid on an opaque colour, or taken off it again (nothing when not laid).
    void lay_on(QRgb under);
    void lift_off();
    const std::optional<QRgb>& under() const { return under_; }

    // Bytes held: the first frame, the current one when apart from it, and the steps.
    qint64 bytes() const;

  private:
    // Where one frame differs from the one before it, and its pixels there, row by row.
    struct Step {
        std::vector<QRect> rects;
        std::vector<QRgb> pixels;
        std::vector<QRgb> back;               // the frame before's pixels there, once played backwards
        bool undoable = false;                // back is known
        std::vector<uchar> alpha, back_alpha; // their own alpha, while laid on a colour
    };
    std::unique_ptr<Step> new_step(const QImage& from, const QImage& to);

    QImage first_; // the first frame rendered, whole
    int first_frame_ = -1;
    std::optional<QRgb> under_;
    std::vector<uchar> first_alpha_;
    std::vector<std::unique_ptr<Step>> steps_; // steps_[k]: from frame k - 1 (mod frames) to k
    QImage current_;
    int current_frame_ = -1;
    qint64 step_bytes_ = 0;
};

// Runs of t-square tiles where two images of one size and format differ, row by row; a tile
// counts as changed when a pixel one beyond its edge did.
std::vector<QRect> changed_tiles(const QImage& a, const QImage& b, int t);

} // namespace sky
