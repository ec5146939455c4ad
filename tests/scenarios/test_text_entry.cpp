// The app's own text entry: what it answers for Done, return, Cancel, the close mark and a
// release outside; one answer each; a masked text never drawn in the clear; the length
// limit; the screen beneath inert while it is up.

#include "app/screen_navigation.h"
#include "app/text_entry_popup.h"
#include "harness/harness.h"
#include "platform/display_list.h"
#include "platform/utf8.h"
#include "support/pixels.h"
#include "support/scenario.h"

#include <QImage>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace sky::app {
namespace {

using test::texts_shown;
using test::Harness;

// Positions are pixels of a 1080 by 1920 screen, so the popup's top centre works out at x 540, y
// 268.8.
constexpr double kW = 1080, kH = 1920;
// The popup once in place: its top centre at 14 % of the screen's height.
constexpr double kTop = 0.14 * kH, kMid = 0.5 * kW;
// 340 is the middle of the buttons' 295 to 385, so both are tapped at y 608.8, Cancel at x 300 and
// Done at x 780.
constexpr double kButtonsY = kTop + 340; // Cancel and Done, 295 .. 385 below the top
constexpr double kCancelX = kMid - 240, kDoneX = kMid + 240;
const DateTime kNoon{2026, 6, 15, 12, 0, 0};
const std::string kReturning = "[General]\nHaveUsed=\"true\"\n";

// The vector's size tells how often the entry answered. Within one answer, nullopt means nothing
// was entered, which is not the same as an empty text.
struct Answers {
    std::vector<std::optional<std::string>> got;
};

// Replaces any on_done in the request with one that records into answers by reference, so answers
// must be alive whenever the popup can still answer. Gives null when an entry is already up.
TextEntryPopup* open(Harness& h, Answers& answers, TextEntryRequest r = {})
{
    if (r.title.empty()) r.title = "Rename symptom";
    r.on_done = [&answers](Runtime&, std::optional<std::string> text) { answers.got.push_back(std::move(text)); };
    TextEntryPopup* p = text_entry_open(h.rt(), std::move(r));
    // The taps aim at fixed places, which are right only once the popup has stopped moving.
    h.step(40); // popped into place over 0.5 s
    return p;
}

// The initial text counts as typed already, so typing goes on at its end: "Head" and "ache" give
// "Headache".
TEST(TextEntry, DoneAnswersTheTypedTextOnceAndTheEntryGoes)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    h.step(3);
    Answers a;
    ASSERT_NE(open(h, a, {.initial = "Head"}), nullptr);
    EXPECT_TRUE(h.keyboard().shown);
    EXPECT_EQ(h.rt().input().typed_text(), "Head");
    h.type("ache");
    h.step();
    h.tap(kDoneX, kButtonsY);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0], std::optional<std::string>("Headache"));
    EXPECT_FALSE(h.keyboard().shown);
    h.tap(kDoneX, kButtonsY); // closing: answers nothing more
    // An answered entry stays for its closing frames, so its absence is checked one frame after
    // them.
    h.step(TextEntryPopup::kCloseFrames + 1);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(h.rt().exists<TextEntryPopup>());
}

TEST(TextEntry, TheKeyboardsReturnAnswersAsDoneDoes)
{
    for (const bool as_key : {true, false}) {
        SCOPED_TRACE(as_key ? "return key" : "line break typed");
        Harness h({.time = kNoon, .savefile = kReturning});
        h.step(3);
        Answers a;
        ASSERT_NE(open(h, a), nullptr);
        if (as_key) {
            h.type("Migraine");
            h.key(Key::enter);
        } else {
            // The line break ends the entry and is no part of the answer, which stays "Migraine".
            h.type("Migraine\n");
        }
        h.step();
        ASSERT_EQ(a.got.size(), 1u);
        EXPECT_EQ(a.got[0], std::optional<std::string>("Migraine"));
    }
}

TEST(TextEntry, CancelTheCloseMarkAndAReleaseOutsideAnswerNothingTyped)
{
    struct Case {
        const char* what;
        double x, y;
    };
    // The four points are (300, 608.8), (990, 318.8), (540, 868.8) and (540, 228.8).
    const Case cases[] = {{"Cancel", kCancelX, kButtonsY},
                          {"close mark", kMid + 500 - 50, kTop + 50},
                          {"below the popup", kMid, kTop + 600},
                          {"above the popup", kMid, kTop - 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h({.time = kNoon, .savefile = kReturning});
        h.step(3);
        Answers a;
        // With an initial text, handing back the unchanged "kept" would show up as different from
        // answering nothing.
        ASSERT_NE(open(h, a, {.initial = "kept"}), nullptr);
        h.tap(c.x, c.y);
        ASSERT_EQ(a.got.size(), 1u);
        EXPECT_EQ(a.got[0], std::nullopt);
    }
}

TEST(TextEntry, TapsOnTheFaceOrTheBoxAnswerNothing)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    h.step(3);
    Answers a;
    ASSERT_NE(open(h, a), nullptr);
    h.tap(kMid, kTop + 200);  // the text box
    // At the same height as the buttons, so only the x decides that neither is hit.
    h.tap(kMid, kTop + 340);  // between Cancel and Done
    h.tap(kMid - 200, kTop + 60); // the title band
    EXPECT_TRUE(a.got.empty());
    EXPECT_TRUE(h.rt().exists<TextEntryPopup>());
}

TEST(TextEntry, AMaskedTextIsDrawnAsDotsOnly)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    h.step(3);
    Answers a;
    ASSERT_NE(open(h, a, {.title = "Weather key", .masked = true}), nullptr);
    // Eight one-byte characters and a two-byte one: ten bytes, but nine characters to mask.
    const std::string secret = "Ab-Cd_Ef\xc3\xa9"; // 9 characters, one of two bytes
    h.type(secret);
    h.step(2);
    std::string dots;
    for (int i = 0; i < 9; ++i) dots += TextEntryPopup::kDot;
    bool dotted = false;
    for (const auto& t : texts_shown(h)) {
        EXPECT_EQ(t.find("Ab"), std::string::npos) << t;
        EXPECT_EQ(t.find("Ef"), std::string::npos) << t;
        // Matches only at the start of a drawn text, so something drawn after the nine dots does
        // no harm.
        if (t.rfind(dots, 0) == 0) dotted = true;
    }
    EXPECT_TRUE(dotted);
    // The mask changes the drawing alone: Done hands over the text as typed.
    h.tap(kDoneX, kButtonsY);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0], std::optional<std::string>(secret));
}

TEST(TextEntry, TypingStopsAtTheLengthLimitInCharacters)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    h.step(3);
    Answers a;
    ASSERT_NE(open(h, a, {.max_chars = 5}), nullptr);
    // Fourteen bytes typed. The limit of five characters keeps ten of them, where a limit in bytes
    // would cut the third "é" in half.
    h.type("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"); // seven "é"
    h.step();
    EXPECT_EQ(h.rt().input().typed_text(), "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    // One, two and three bytes make three characters, and a prefix of two characters is the first
    // three bytes whole.
    EXPECT_EQ(utf8_length("a\xc3\xa9\xe2\x82\xac"), 3u);
    EXPECT_EQ(utf8_prefix("a\xc3\xa9\xe2\x82\xac", 2), "a\xc3\xa9");
}

TEST(TextEntry, OneAtATimeAndTheScreenBeneathIsInert)
{
    Harness h({.time = kNoon, .savefile = kReturning});
    h.step(3);
    // A fatal failure inside a helper only leaves the helper, so this wrapper is what ends the
    // test if the screen was not reached.
    ASSERT_NO_FATAL_FAILURE(test::enter_screen(h, 4, 70)); // settings, whose card reacts to releases
    Answers a;
    ASSERT_NE(open(h, a), nullptr);
    // A second request is refused with null while the first entry stays up and still answers
    // below.
    EXPECT_EQ(text_entry_open(h.rt(), {}), nullptr);
    h.tap(kMid + 270, 800 + 165); // the reduced-motion switch, below the popup
    EXPECT_FALSE(h.state().prefs.reduced_motion);
    ASSERT_EQ(a.got.size(), 1u) << "the release outside closed the entry instead";
    EXPECT_EQ(a.got[0], std::nullopt);
}

// Pictures by day and at night, for a look; checked where the face, the box and the
// dimmed screen must be.
TEST(TextEntryRender, DayAndNight)
{
    const Palette pal;
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Harness h({.time = {2026, 6, 15, night ? 22 : 12, 0, 0}, .savefile = kReturning, .draw = false});
        h.step(3);
        Answers a;
        ASSERT_NE(open(h, a, {.title = "Rename symptom", .initial = "Joint Pain, left knee"}), nullptr);
        const QImage img(QString::fromStdString(h.render_png(night ? "text_entry_night" : "text_entry_day")));
        // An image that could not be loaded has width 0 and stops here. At 1080 wide, picture
        // pixels and the screen positions used below are the same.
        ASSERT_EQ(img.width(), 1080);
        const Color face = night ? pal.col_base_dark : Color::white();
        EXPECT_TRUE(test::pixel_near(img, kMid + 300, kTop + 130, face, 6)) << "the face between title and box";
        // The box is white at night too. By day the face is white as well, so it is the night pass
        // that tells the two apart.
        EXPECT_TRUE(test::pixel_near(img, kMid + 300, kTop + 200, Color::white(), 6)) << "the text box";
        // Near the left edge and 700 below the popup's top, clear of the popup. Lightness runs
        // from 0 to 255.
        const QColor below = img.pixelColor(20, static_cast<int>(kTop + 700));
        EXPECT_LT(below.lightness(), 140) << "the screen beneath dimmed";
    }
}

} // namespace
} // namespace sky::app
