// The app shell through the whole app: the menu and the screens it leads to, the
// transition protocol, the backdrop by day and night, and the splash screen.

#include "app/background.h"
#include "app/fab_plus.h"
#include "app/fab_tab.h"
#include "app/room_transition_controller.h"
#include "app/screen_code.h"
#include "app/screen_navigation.h"
#include "app/splash_logo.h"
#include "app/splash_logo_text.h"
#include "app/text_contrast.h"
#include "harness/harness.h"
#include "support/drawn_text.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <string>

namespace sky::app {
namespace {

using test::Harness;
using test::the;
using test::HarnessOptions;

const char* kReturning = "[General]\nHaveUsed=\"true\"\n";
constexpr Color kSky{194, 228, 236};

// Boots a returning user onto the home screen.
HarnessOptions returning(DateTime t = {2026, 6, 15, 12, 0, 0}) { return {.time = t, .savefile = kReturning}; }

void boot_home(Harness& h)
{
    h.step(3);
    ASSERT_EQ(h.rt().screen(), "rm_main");
}

// Leaves the current screen as a tap on a menu entry would, and waits for the target.
void go(Harness& h, int screen_code)
{
    close_current_screen(h.rt(), screen_for_code(screen_code));
    h.step(40);
    ASSERT_EQ(h.rt().screen(), screen_for_code(screen_code).name());
}

// Waits for the menu button to arrive, taps it and waits for the entries to fan out.
void open_menu(Harness& h)
{
    h.step(80);
    FabPlus* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr) << "no menu on " << h.rt().screen();
    h.tap(fab->x, fab->y);
    ASSERT_EQ(fab->selected, 1);
    h.step(60);
}

FabTab* entry(Harness& h, int index)
{
    for (FabTab* t : h.rt().all_of<FabTab>())
        if (t->index == index) return t;
    return nullptr;
}

void tap_entry(Harness& h, int index)
{
    FabTab* t = entry(h, index);
    ASSERT_NE(t, nullptr);
    h.tap(t->x, t->y);
}

TEST(ScreenCode, PicksTheTargetScreen)
{
    const std::pair<int, const char*> cases[] = {
        {0, "rm_main"},     {1, "rm_locations"}, {2, "rm_travel"},          {3, "rm_symptoms"}, {4, "rm_settings"},
        {5, "rm_breathing"}, {8, "rm_symptoms_todays"}, {6, "rm_main"}, {7, "rm_main"}, {-1, "rm_main"}, {99, "rm_main"},
    };
    for (const auto& [code, screen] : cases) EXPECT_EQ(screen_for_code(code).name(), screen) << code;
}

TEST(Screens, EveryScreenIsRegistered)
{
    Harness h;
    for (const char* s : {"rm_init", "rm_splash", "rm_main", "rm_locations", "rm_travel", "rm_symptoms",
                          "rm_symptoms_todays", "rm_breathing", "rm_settings", "r_test"})
        EXPECT_TRUE(h.rt().has_screen(s)) << s;
}

// From every screen with a menu, each of the six entries leads to the screen named on it.
class MenuFrom : public testing::TestWithParam<int> {};

TEST_P(MenuFrom, EachEntryLeadsToItsScreen)
{
    const int from = GetParam();
    Harness h(returning());
    boot_home(h);
    for (int i = 0; i < FabPlus::kEntries; ++i) {
        SCOPED_TRACE(std::string("entry ") + FabTab::kLabels[i]);
        if (h.rt().screen() != screen_for_code(from).name()) go(h, from);
        open_menu(h);
        tap_entry(h, i);
        ASSERT_TRUE(h.rt().exists<RoomTransitionController>());
        h.step(38);
        EXPECT_EQ(h.rt().screen(), screen_for_code(from).name()); // 40 frames from the tap
        h.step();
        EXPECT_EQ(h.rt().screen(), screen_for_code(i).name());
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, MenuFrom, testing::Values(0, 1, 2, 3, 4, 5, 8),
                         [](const auto& info) { return screen_for_code(info.param).text(); });

TEST(Menu, HomeOnTheHomeScreenEntersItAfresh)
{
    Harness h(returning());
    boot_home(h);
    const int old_fab = the<FabPlus>(h.rt()).id();
    open_menu(h);
    tap_entry(h, 0);
    h.step(39);
    EXPECT_EQ(h.rt().screen(), "rm_main");
    FabPlus* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    EXPECT_NE(fab->id(), old_fab);
    EXPECT_EQ(fab->selected, 0);
    EXPECT_FALSE(h.rt().exists<FabTab>());
}

TEST(Menu, OpensAndClosesWithEntriesRemovedThirtyFramesLater)
{
    Harness h(returning());
    boot_home(h);
    open_menu(h);
    FabPlus* fab = h.rt().first<FabPlus>();
    ASSERT_NE(fab, nullptr);
    ASSERT_EQ(h.rt().count<FabTab>(), 6);
    for (int i = 0; i < 6; ++i) {
        FabTab* t = entry(h, i);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_DOUBLE_EQ(t->x, fab->x);
        EXPECT_DOUBLE_EQ(t->y, fab->y - 225.0 * (i + 1));
        EXPECT_DOUBLE_EQ(t->scale, 1);
    }
    EXPECT_DOUBLE_EQ(fab->scale, 0); // the close image shows in full
    h.tap(fab->x, fab->y);
    EXPECT_EQ(fab->selected, 0);
    h.step(29);
    EXPECT_EQ(h.rt().count<FabTab>(), 6);
    h.step();
    EXPECT_EQ(h.rt().count<FabTab>(), 0);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

TEST(Menu, AShrunkenEntryIsHitOnlyWithinItsScaledRadius)
{
    Harness h(returning());
    boot_home(h);
    open_menu(h);
    FabTab* loc = entry(h, 1);
    ASSERT_NE(loc, nullptr);
    const double base = h.rt().sprites().info(FabTab::kImage).width / 2;
    loc->scale = 0.5; // as while growing or shrinking: a quarter of the full radius
    h.tap(loc->x + 0.3 * base, loc->y);
    EXPECT_FALSE(h.rt().exists<RoomTransitionController>());
    h.tap(loc->x + 0.2 * base, loc->y);
    ASSERT_TRUE(h.rt().exists<RoomTransitionController>());
    EXPECT_EQ(the<RoomTransitionController>(h.rt()).room_target, ScreenId::rm_locations);
}

TEST(Menu, AnEntrysLabelIsPartOfItsTarget)
{
    // Each entry is tapped on its label pill's far left end, on its middle and just right
    // of the pill; each leads to the entry's screen. Just outside the pill nothing happens.
    struct Spot {
        const char* where;
        double dx; // from the entry's centre, for an entry at rest; negative: left of it
        bool hits;
    };
    for (int i = 0; i < FabPlus::kEntries; ++i) {
        Harness h0(returning());
        const double lw = h0.rt().measure().text_width(FabTab::kLabels[i], 28, true);
        const Spot spots[] = {
            {"the pill's left end", -105 - lw - 6 + 4, true},
            {"the label's middle", -105 - lw / 2, true},
            {"between the pill and the picture", -100, true},
            {"left of the pill", -105 - lw - 6 - 4, false},
        };
        for (const Spot& spot : spots) {
            SCOPED_TRACE(std::string(FabTab::kLabels[i]) + ", " + spot.where);
            Harness h(returning());
            boot_home(h);
            open_menu(h);
            const FabTab* t = entry(h, i);
            ASSERT_NE(t, nullptr);
            h.tap(t->x + spot.dx, t->y + 20);
            EXPECT_EQ(h.rt().exists<RoomTransitionController>(), spot.hits);
            if (!spot.hits) continue;
            h.step(40);
            EXPECT_EQ(h.rt().screen(), screen_for_code(i).name());
        }
    }
}

TEST(Menu, AScrimLiesBehindTheOpenMenuAndTheNightButtonHasARing)
{
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        Harness h(returning(night ? DateTime{2026, 6, 15, 22, 0, 0} : DateTime{2026, 6, 15, 12, 0, 0}));
        boot_home(h);
        h.step(80);
        const FabPlus& fab = the<FabPlus>(h.rt());
        // Closed: no scrim; at night a light ring around the button's dark disc.
        const auto scrim = [&h] {
            for (const ShapeOp& s : test::drawn_shapes(h.rt()))
                if (s.shape == ShapeOp::Shape::rect && !s.outline && s.x1 <= 0 && s.y1 <= 0 &&
                    s.x2 >= h.rt().width() && s.y2 >= h.rt().height() && s.color.same_as(Color::black()))
                    return s.opacity;
            return 0.0;
        };
        const auto ring = [&h, &fab] {
            for (const ShapeOp& s : test::drawn_shapes(h.rt()))
                if (s.shape == ShapeOp::Shape::circle && s.outline && s.x1 == fab.x && s.y1 == fab.y) return s;
            return ShapeOp{};
        };
        EXPECT_EQ(scrim(), 0);
        const ShapeOp r = ring();
        if (night) {
            EXPECT_GE(r.radius, FabPlus::kDiscRadius); // round the visible disc, not inside it
            EXPECT_GE(r.line_width, 3);
            // Against the night backdrop the ring stands out, where the disc does not.
            const Color backdrop = h.state().pal.col_bg_nighttime;
            EXPECT_GE(contrast_ratio(r.color, backdrop), 3) << "a ring a person can see";
            EXPECT_LT(contrast_ratio(h.state().pal.col_base_dark, backdrop), 1.5) << "why it needs one";
        } else {
            EXPECT_EQ(r.radius, 0) << "by day the button stands out by itself";
        }
        open_menu(h);
        EXPECT_GE(scrim(), 0.3);
        EXPECT_LE(scrim(), 0.6);
        h.render_png(night ? "shell_menu_open_night" : "shell_menu_open_day");
        // Drawn before the entries, so they stand on it.
        DisplayList list(h.rt().width(), h.rt().height());
        h.rt().draw(list);
        std::size_t scrim_at = 0, first_label = 0;
        for (std::size_t k = 0; k < list.ops().size(); ++k) {
            if (const auto* s = std::get_if<ShapeOp>(&list.ops()[k]))
                if (s->shape == ShapeOp::Shape::rect && s->color.same_as(Color::black()) && s->x2 >= h.rt().width())
                    scrim_at = scrim_at ? scrim_at : k + 1;
            if (const auto* t = std::get_if<TextOp>(&list.ops()[k]))
                if (t->text == FabTab::kLabels[0]) first_label = first_label ? first_label : k + 1;
        }
        ASSERT_GT(scrim_at, 0u);
        ASSERT_GT(first_label, 0u);
        EXPECT_LT(scrim_at, first_label);
    }
}

TEST(Transition, SecondClosingDuringATransitionDoesNotChangeTheTarget)
{
    Harness h(returning());
    boot_home(h);
    open_menu(h);
    tap_entry(h, 1); // "Locations"
    h.step(5);
    close_current_screen(h.rt(), ScreenId::rm_travel); // a second tap, towards the route planner
    EXPECT_EQ(h.rt().count<RoomTransitionController>(), 2);
    h.step(33);
    EXPECT_EQ(h.rt().screen(), "rm_main");
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_locations");
    h.step(60);
    EXPECT_EQ(h.rt().screen(), "rm_locations"); // the second transition went with its screen
    EXPECT_FALSE(h.rt().exists<RoomTransitionController>());
}

TEST(Backdrop, HomeScreenEntryBlendsByDayAndAtNight)
{
    struct Case {
        DateTime t;
        Color expected;
    } cases[] = {{{2026, 6, 15, 12, 0, 0}, kSky}, {{2026, 6, 15, 22, 0, 0}, {29, 67, 110}}};
    for (const auto& c : cases) {
        Harness h(returning(c.t));
        boot_home(h);
        Background* bg = background_of(h.rt());
        ASSERT_NE(bg, nullptr);
        EXPECT_TRUE(bg->color.same_as({0, 65, 107})); // still the splash colour
        EXPECT_TRUE(bg->bg_col_target.same_as(c.expected));
        EXPECT_EQ(bg->tweening, 1);
        h.step(30);
        EXPECT_FALSE(bg->color.same_as(c.expected));
        h.step(30);
        EXPECT_TRUE(bg->color.same_as(c.expected)); // over 1 s
    }
}

TEST(Backdrop, ListScreensAtNightAndTodaysSymptomsUnchanged)
{
    Harness h(returning({2026, 6, 15, 23, 0, 0}));
    boot_home(h);
    Background* bg = background_of(h.rt());
    ASSERT_NE(bg, nullptr);
    go(h, 1);
    h.step(60);
    EXPECT_TRUE(bg->color.same_as({15, 35, 55}));
    go(h, 5);
    h.step(60);
    EXPECT_TRUE(bg->color.same_as({29, 67, 110}));
    go(h, 8);
    EXPECT_EQ(bg->tweening, 0);
    h.step(60);
    EXPECT_TRUE(bg->color.same_as({29, 67, 110}));
}

TEST(Backdrop, WeatherRequestsWithinTheLockAreIgnored)
{
    const Color grey{240, 240, 240}, white{250, 250, 250};
    Harness h(returning());
    boot_home(h);
    Background* bg = background_of(h.rt());
    ASSERT_NE(bg, nullptr);
    // Within 30 frames of the entry's blend.
    h.step(5);
    background_tween_weather(h.rt(), grey);
    EXPECT_TRUE(bg->bg_col_target.same_as(grey));
    h.step(55);
    EXPECT_TRUE(bg->color.same_as(kSky));
    // Free again: blends, and locks for 60 frames.
    background_tween_weather(h.rt(), grey);
    h.step(30);
    background_tween_weather(h.rt(), white);
    h.step(29);
    EXPECT_TRUE(bg->color.same_as(grey));
    EXPECT_EQ(bg->tweening, 1);
    h.step();
    EXPECT_EQ(bg->tweening, 0);
    background_tween_weather(h.rt(), white);
    h.step(60);
    EXPECT_TRUE(bg->color.same_as(white));
}

// Splash frames count from its entry at the end of the first frame.
void enter_splash(Harness& h)
{
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_splash");
}

// Every screen's entry colour by day and at night, reached over 1 s; today's symptoms
// leave the colour as the screen before left it.
TEST(Backdrop, EveryScreenEntersWithItsColourByDayAndAtNight)
{
    const Color night{29, 67, 110}, dark{15, 35, 55};
    struct Row {
        int code;
        Color day, night;
    } rows[] = {
        {0, kSky, night},     {1, kSky, dark},  {2, kSky, dark},  {3, kSky, dark},
        {5, {8, 69, 104}, night}, {4, kSky, night},
    };
    for (const int hour : {12, 22}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(screen_for_code(r.code).text() + (hour == 12 ? " by day" : " at night"));
            Harness h(returning({2026, 6, 15, hour, 0, 0}));
            boot_home(h);
            h.step(120);
            if (r.code == 0) go(h, 1); // home is entered from elsewhere
            h.step(120);
            go(h, r.code);
            Background* bg = background_of(h.rt());
            ASSERT_NE(bg, nullptr);
            const Color want = hour == 12 ? r.day : r.night;
            EXPECT_TRUE(bg->bg_col_target.same_as(want));
            if (r.code == 0) continue; // from here on the home screen's weather decides
            h.step(60);
            EXPECT_TRUE(bg->color.same_as(want));
        }
        Harness h(returning({2026, 6, 15, hour, 0, 0}));
        boot_home(h);
        go(h, 1);
        h.step(60);
        Background* bg = background_of(h.rt());
        ASSERT_NE(bg, nullptr);
        const Color before = bg->color;
        go(h, 8);
        h.step(60);
        EXPECT_TRUE(bg->color.same_as(before)) << "today's symptoms at " << hour;
    }
}

// The splash screen leaves by blending to the sky colour over 1.5 s; entered again it
// starts from its own colour at once.
TEST(Backdrop, SplashExitBlendsToTheSkyAndEntryResets)
{
    Harness h;
    enter_splash(h);
    h.step(4);
    h.tap(540, 960); // the logo takes it: the splash closes
    Background* bg = background_of(h.rt());
    ASSERT_NE(bg, nullptr);
    h.step(45); // half-way through the 1.5 s, still on the splash screen
    ASSERT_EQ(h.rt().screen(), "rm_splash");
    EXPECT_FALSE(bg->color.same_as(kSky));
    EXPECT_FALSE(bg->color.same_as({0, 65, 107}));
    // The home screen, entered 50 frames after the tap, blends the rest of the way in 1 s.
    h.step(70);
    ASSERT_EQ(h.rt().screen(), "rm_main");
    EXPECT_TRUE(bg->color.same_as(kSky));
    h.rt().goto_screen("rm_splash");
    h.step();
    ASSERT_EQ(h.rt().screen(), "rm_splash");
    h.step();
    EXPECT_TRUE(bg->color.same_as({0, 65, 107}));
}

TEST(Splash, TapsBeforeTheLogoDoNothing)
{
    Harness h;
    enter_splash(h);
    for (int f = 1; f <= 4; ++f) {
        h.tap(540, 960);
        EXPECT_FALSE(h.rt().exists<SplashLogo>()) << f;
        EXPECT_FALSE(h.rt().exists<RoomTransitionController>()) << f;
    }
    h.tap(540, 960); // frame 5: the logo is there and takes the tap
    EXPECT_TRUE(h.rt().exists<SplashLogo>());
    auto* t = h.rt().first<RoomTransitionController>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->timer_max, 50);
    EXPECT_EQ(t->room_target, ScreenId::rm_main);
}

TEST(Splash, FirstTapDecidesAndLaterOnesDoNotDelay)
{
    Harness h;
    enter_splash(h);
    h.step(4);
    h.tap(100, 100); // splash frame 5
    h.step(10);
    h.tap(900, 1500);
    h.step(38);
    EXPECT_EQ(h.rt().screen(), "rm_splash");
    h.step();
    EXPECT_EQ(h.rt().screen(), "rm_main"); // 50 frames after the first tap
    EXPECT_EQ(h.state().mainscreen_emptystate_show, 1);
    EXPECT_FALSE(h.rt().exists<FabPlus>()); // the empty home screen has no menu
}

TEST(Splash, ClosesByItselfWhenTheLogoAnimationEnds)
{
    Harness h;
    enter_splash(h);
    h.step(5);
    const int frames = h.rt().sprites().info(SplashLogo::kImage).frames;
    // Half a frame per frame: the last frame ends 2 x frames after the logo appeared.
    h.step(2 * frames - 2);
    EXPECT_FALSE(h.rt().exists<RoomTransitionController>());
    h.step();
    ASSERT_TRUE(h.rt().exists<RoomTransitionController>());
    EXPECT_EQ(the<SplashLogo>(h.rt()).image_speed, 0);
    h.step(50);
    EXPECT_EQ(h.rt().screen(), "rm_main");
}

TEST(Splash, LetteringRisesAndTheTextBlinks)
{
    Harness h;
    enter_splash(h);
    h.step(5);
    SplashLogo* logo = h.rt().first<SplashLogo>();
    ASSERT_NE(logo, nullptr);
    logo->image_speed = 0; // hold the animation, so the screen stays
    EXPECT_DOUBLE_EQ(logo->x, 540);
    EXPECT_DOUBLE_EQ(logo->y, 0.5 * 1920 - 150);
    h.step(44);
    ASSERT_FALSE(h.rt().exists<SplashLogoText>());
    h.step();
    SplashLogoText* text = h.rt().first<SplashLogoText>();
    ASSERT_NE(text, nullptr);
    h.step(60);
    EXPECT_DOUBLE_EQ(text->opacity, 1);
    EXPECT_NEAR(text->y, 0.5 * 1920 + 150, 0.5);
    // Rising 0.005 a frame to 0.9, then pulsing between 0.5 and 0.9.
    double lo = 1, hi = 0;
    h.step(200);
    EXPECT_DOUBLE_EQ(logo->circle_radius, 180); // 2.5 s after the logo appeared
    for (int i = 0; i < 400; ++i) {
        h.step();
        lo = std::min(lo, logo->alpha);
        hi = std::max(hi, logo->alpha);
    }
    EXPECT_NEAR(hi, 0.9, 0.006);
    EXPECT_NEAR(lo, 0.5, 0.006);
}

TEST(Pictures, SplashMidAnimationAndOpenMenu)
{
    {
        Harness h;
        enter_splash(h);
        h.step(5);
        SplashLogo* logo = h.rt().first<SplashLogo>();
        ASSERT_NE(logo, nullptr);
        logo->image_index = h.rt().sprites().info(SplashLogo::kImage).frames / 2; // held mid-way
        logo->image_speed = 0;
        h.step(55);
        h.render_png("shell_splash_mid_animation");
        // The logo is drawn at the frame it is held at, not restarted or run on.
        bool drawn = false;
        for (const SpriteOp& op : test::drawn_sprites(h.rt()))
            if (op.name == SplashLogo::kImage) drawn = op.frame == h.rt().sprites().info(SplashLogo::kImage).frames / 2;
        EXPECT_TRUE(drawn);
    }
    {
        Harness h(returning());
        boot_home(h);
        open_menu(h);
        h.render_png("shell_menu_open");
        // Every entry's label lies inside its own dark pill, left of its icon.
        const auto texts = test::drawn_texts(h.rt());
        const auto shapes = test::drawn_shapes(h.rt());
        for (const char* label : FabTab::kLabels) {
            const auto text = test::find_text(texts, label);
            ASSERT_TRUE(text.has_value()) << label;
            bool in_pill = false;
            for (const ShapeOp& s : shapes)
                if (s.shape == ShapeOp::Shape::round_rect && s.color.same_as(h.state().pal.col_base_dark))
                    in_pill = in_pill || text->box.inside({s.x1, s.y1, s.x2, s.y2});
            EXPECT_TRUE(in_pill) << label;
        }
    }
}

} // namespace
} // namespace sky::app
