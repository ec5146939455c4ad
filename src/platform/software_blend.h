#pragma once
// The renderer's own pixel work for what most of a frame is made of: solid fills and
// premultiplied images laid over a 32-bit image, source over. QPainter spends some
// microseconds setting up every draw and is slow under clip regions of many rectangles;
// these take a plain clip rectangle, so that a frame's damage can be repainted piece by
// piece for about what its pixels cost.
//
// Destinations are Format_RGB32 or Format_ARGB32_Premultiplied; sources are
// Format_ARGB32_Premultiplied. Opacity is 0..1 and multiplies the source.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <span>

namespace sky {

// Fills the part of `rect` inside `clip` with a colour (alpha ignored) at an opacity.
void blend_fill(QImage& dst, const QRect& clip, const QRect& rect, QRgb color, double opacity = 1);

// Lays `src` with its top-left corner on device pixel `at`, pixel for pixel.
void blend_image(QImage& dst, const QRect& clip, const QImage& src, QPoint at, double opacity = 1);

// Lays `src` stretched over `target` (device pixels, fractional), sampled bilinearly at
// pixel centres with edges clamped; a pixel belongs to the target when its centre does.
void blend_image_scaled(QImage& dst, const QRect& clip, const QImage& src, const QRectF& target, double opacity = 1);
// The same inside each of several clip rectangles, which must not overlap; the sampling
// is worked out once for all of them.
void blend_image_scaled(QImage& dst, std::span<const QRect> clips, const QImage& src, const QRectF& target,
                        double opacity = 1);

// The same laid on a solid colour: as blend_fill of each whole clip with `under` (alpha
// ignored) and then the blend, pixel for pixel, in one pass that never reads the
// destination. A backdrop's picture over its fill costs one write a pixel instead of three
// passes.
void blend_image_on(QImage& dst, const QRect& clip, QRgb under, const QImage& src, QPoint at, double opacity = 1);
void blend_image_scaled_on(QImage& dst, std::span<const QRect> clips, QRgb under, const QImage& src,
                           const QRectF& target, double opacity = 1);

// Premultiplied pixels laid on an opaque colour in place, to the pixels blend_image_on
// gives: opaque ones.
void lay_on(std::span<QRgb> pixels, QRgb under);
// And taken off it again, given each pixel's alpha from before: the very pixels laid.
void lift_off(std::span<QRgb> pixels, std::span<const uchar> alpha, QRgb under);

// Lays `src` turned and scaled by an affine map: `to_src` takes a device point to a point
// in the source's pixels (a texel's centre at + 0.5), each pixel centre is sampled
// bilinearly there, with transparency beyond the source's edges, which so fade over one
// texel. Inside each of several clip rectangles, which must not overlap. Maps that shear
// or project draw nothing.
void blend_image_transformed(QImage& dst, std::span<const QRect> clips, const QImage& src, const QTransform& to_src,
                             double opacity = 1);

} // namespace sky
