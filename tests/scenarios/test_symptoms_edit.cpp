// Renaming and deleting a symptom slot: the popup's hit zones, the app's text entry (only
// a confirmed text of the latest request counts), the confirmation, and the 31 days a
// deletion zeroes.

#include "app/text_entry_popup.h"
#include "screens/symptoms/symptom_single_delete_confirm.h"
#include "screens/symptoms/symptom_single_edit.h"
#include "screens/symptoms/symptoms_continue.h"
#include "screens/symptoms/symptoms_graph.h"
#include "screens/symptoms/symptoms_tracked_list.h"
#include "support/drawn_text.h"
#include "test_symptoms_support.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace sky::app {
namespace {

using namespace symptoms_test;

// Drives the tracker's slot editing with simulated taps and checks the outcome in memory, in the
// save file and on a rendered picture. A test builds a harness from a save file with five titles,
// enters the tracker, lets open_edit bring up the popup for one row, then taps an action point or
// answers the text dialog. Frames are stepped between actions because popups slide in and stay for
// some frames while closing, so a popup is looked up afresh once it may have gone.
const DateTime kToday{2026, 6, 15, 12, 0, 0};
const std::array<std::string, 5> kNamed = {"Knees", "Back", "Headache", "Hayfever", "Unspecified"};

// The popups' top centre once slid in, and their zones measured from it.
constexpr double kPopX = 540, kPopY = 240;
// Works out to x 360 and 720 at y 440. The edit popup and the confirmation rest at the same
// centre, so these points serve for both: left renames or keeps the slot, right asks for the
// deletion or carries it out.
constexpr double kLeftActionX = kPopX - 180, kRightActionX = kPopX + 180, kActionY = kPopY + 200;

// Row k's middle is at y 1182 + 150 * k, so slot 2 is tapped at 1482; that holds while the list is
// unscrolled. The result is null if no popup came up, so callers assert it.
SymptomSingleEdit* open_edit(Harness& h, int slot)
{
    h.tap(kRowRightPart, row_mid(slot));
    h.step(80);
    return h.rt().first<SymptomSingleEdit>();
}

// The app's text entry once popped into place: its top centre at 14 % of the screen's
// height, Cancel and Done 295 to 385 below it, 30 to 450 px either side of the middle.
constexpr double kEntryButtonsY = 0.14 * 1920 + 340;
constexpr double kEntryCancelX = 540 - 240, kEntryDoneX = 540 + 240;

// Taps the popup's rename half and lets the text entry pop into place.
TextEntryPopup* ask_rename(Harness& h)
{
    h.tap(kLeftActionX, kActionY);
    h.step(40);
    return h.rt().first<TextEntryPopup>();
}

// Puts the text into the entry's box, as the keyboard does, and answers Done.
void answer_rename(Harness& h, const std::string& text)
{
    h.rt().input().typed_text() = text;
    h.rt().mark_all(); // typed by hand, not through the input queue
    h.step();
    h.tap(kEntryDoneX, kEntryButtonsY);
}

TEST(SymptomsEdit, RenameThroughTheTextEntryOnlyAConfirmedTextCounts)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    SymptomSingleEdit* popup = open_edit(h, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->slot, 2);
    EXPECT_NEAR(popup->y, kPopY, 0.5);
    EXPECT_NEAR(popup->bg_alpha, 0.5, 0.01);

    // The entry opens with the title in its box and the keyboard up.
    TextEntryPopup* entry = ask_rename(h);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->request().title, "Rename Symptom");
    EXPECT_EQ(h.rt().input().typed_text(), "Headache");
    EXPECT_TRUE(h.keyboard().shown);
    // While it is up the popup beneath takes no tap: another on its rename half (under the
    // entry's text box) asks nothing more.
    h.tap(kLeftActionX, kActionY);
    EXPECT_EQ(h.rt().count<TextEntryPopup>(), 1);
    EXPECT_EQ(popup->request_id, 1);

    // Cancelled, then confirmed empty: the title stays and the popup stays open.
    h.tap(kEntryCancelX, kEntryButtonsY);
    h.step(TextEntryPopup::kCloseFrames + 1);
    ASSERT_FALSE(h.rt().exists<TextEntryPopup>());
    ASSERT_NE(ask_rename(h), nullptr);
    answer_rename(h, "");
    h.step(TextEntryPopup::kCloseFrames + 1);
    for (const char* what : {"cancelled", "empty"}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(h.state().symptoms.symptom_title[2], "Headache");
        ASSERT_EQ(h.rt().first<SymptomSingleEdit>(), popup);
        EXPECT_FALSE(popup->closing);
    }
    EXPECT_EQ(popup->request_id, 2);

    // An answer to an earlier request does not count, the latest one's does.
    popup->renamed(1, std::string("Old request"));
    EXPECT_EQ(h.state().symptoms.symptom_title[2], "Headache");
    EXPECT_FALSE(popup->closing);
    EXPECT_FALSE(section_stored(h, "Symptoms") &&
                 IniFile(h.savefile_path()).read_text("Symptoms", "Symptom Title 2", "") != "Headache");

    ASSERT_NE(ask_rename(h), nullptr);
    answer_rename(h, " Migraine, left side ");
    EXPECT_FALSE(h.keyboard().shown);
    h.step(2);
    EXPECT_EQ(h.state().symptoms.symptom_title[2], " Migraine, left side "); // as typed
    EXPECT_EQ(IniFile(h.savefile_path()).read_text("Symptoms", "Symptom Title 2", ""), " Migraine, left side ");
    EXPECT_TRUE(popup->closing);
    h.step(31);
    EXPECT_EQ(h.rt().first<SymptomSingleEdit>(), nullptr); // closed and gone
    EXPECT_FALSE(h.rt().exists<TextEntryPopup>());
}

// The screen left while the entry is up: the entry goes with it and renames nothing.
TEST(SymptomsEdit, LeavingWithTheEntryOpenRenamesNothing)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    ASSERT_NE(open_edit(h, 0), nullptr);
    ASSERT_NE(ask_rename(h), nullptr);
    h.rt().input().typed_text() = "Elbow";
    close_current_screen(h.rt(), ScreenId::rm_main);
    h.step(45);
    EXPECT_EQ(h.rt().screen(), "rm_main");
    EXPECT_FALSE(h.rt().exists<TextEntryPopup>());
    EXPECT_EQ(h.state().symptoms.symptom_title[0], "Knees");
    EXPECT_EQ(IniFile(h.savefile_path()).read_text("Symptoms", "Symptom Title 0", ""), "Knees");
}

TEST(SymptomsEdit, HitZonesOfThePopup)
{
    struct Case {
        const char* what;
        double x, y;
        bool closes;
    } cases[] = {{"band left of the close mark", kPopX + 100, kPopY + 60, false},
                 {"centre line below the band", kPopX, kActionY, false},
                 {"close mark", kPopX + 340, kPopY + 60, true},
                 {"outside", kPopX, 1000, true}};
    for (const Case& c : cases) {
        Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
        ASSERT_NE(open_edit(h, 0), nullptr) << c.what;
        auto* graph = h.rt().first<SymptomsGraph>();
        ASSERT_NE(graph, nullptr);
        h.tap(c.x, c.y);
        h.step(31);
        EXPECT_EQ(h.rt().first<SymptomSingleEdit>() == nullptr, c.closes) << c.what;
        EXPECT_FALSE(h.rt().exists<TextEntryPopup>()) << c.what;
        EXPECT_FALSE(h.rt().exists<SymptomSingleDeleteConfirm>()) << c.what;
        EXPECT_EQ(graph->days_to_display, 7) << c.what;
        EXPECT_EQ(h.rt().screen(), "rm_symptoms") << c.what;
    }
}

TEST(SymptomsEdit, WhileAPopupIsUpTheListAndTheButtonsBeneathStayStill)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    ASSERT_NE(open_edit(h, 0), nullptr);
    auto* graph = h.rt().first<SymptomsGraph>();
    auto* list = h.rt().first<SymptomsTrackedList>();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(list, nullptr);
    // With no popup up, a drag this long, 450 px, would take the list to its end at offset -300.
    drag(h, 540, 1650, 1200); // outside the popup: closes it, nothing else
    EXPECT_EQ(list->offset, 0);
    h.step(31);
    ASSERT_EQ(h.rt().first<SymptomSingleEdit>(), nullptr);

    ASSERT_NE(open_edit(h, 1), nullptr);
    h.tap(kRightActionX, kActionY); // on to the confirmation
    h.step(100);
    ASSERT_NE(h.rt().first<SymptomSingleDeleteConfirm>(), nullptr);
    EXPECT_EQ(h.rt().first<SymptomSingleEdit>(), nullptr);
    h.tap(kRowLeftPart, row_mid(3)); // outside the confirmation: it closes, the row is not chosen
    // Had the tap reached row 3, its line alone would be drawn: 0, 0, 0, 1, 0.
    EXPECT_EQ(graph->do_draw_line, (std::array<int, 5>{1, 1, 1, 1, 1}));
    h.step(31);
    EXPECT_FALSE(h.rt().exists<SymptomSingleDeleteConfirm>());
    EXPECT_EQ(h.state().symptoms.symptom_title[1], "Back");
}

TEST(SymptomsEdit, DeleteZeroesTheNewest31DaysAndCreatesNoSection)
{
    Diary diary;
    // Forty days reach past the 31 that get zeroed, so days 31 to 39 show where the deletion
    // stops.
    for (int d = 0; d < 40; ++d)
        if (d != 5) diary.days[d] = {2, 3, 1, 0, 0}; // day 5 has no record
    Harness h({.time = kToday, .savefile = savefile_with(kToday, diary, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    ASSERT_NE(open_edit(h, 1), nullptr);
    h.tap(kRightActionX, kActionY);
    h.step(100);
    auto* confirm = h.rt().first<SymptomSingleDeleteConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->slot, 1);
    EXPECT_NEAR(confirm->x, kPopX, 0.5);
    h.tap(kRightActionX, kActionY);

    const AppState& s = h.state();
    EXPECT_EQ(s.symptoms.symptom_title[1], "Undefined");
    IniFile ini(h.savefile_path());
    EXPECT_EQ(ini.read_text("Symptoms", "Symptom Title 1", ""), "Undefined");
    for (int d = 0; d < 40; ++d) {
        const std::string day = storage::day_section(kToday.plus_days(-d));
        if (d == 5) {
            EXPECT_FALSE(ini.section_exists(day));
            continue;
        }
        // Day 30, 16 May, is the last one zeroed; day 31, 15 May, keeps its 3. The default -1
        // tells a missing key from a stored 0.
        EXPECT_EQ(ini.read_number(day, "Symptom Pain 1", -1), d <= 30 ? 0 : 3) << d;
        EXPECT_EQ(ini.read_number(day, "Symptom Pain 0", -1), 2) << d; // other slots keep theirs
        if (d < 30) {
            EXPECT_EQ(s.symptoms.symptom_pain_day[1][d], 0) << d;
        }
    }
    h.step(31);
    EXPECT_FALSE(h.rt().exists<SymptomSingleDeleteConfirm>());
}

TEST(SymptomsEdit, TheConfirmationsLeftHalfKeepsTheSlot)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {{{0, {1, 2, 3, 4, 1}}}}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    // Taken after the tracker is entered, so anything written on the way there does not count as a
    // change.
    const std::string before = h.savefile();
    ASSERT_NE(open_edit(h, 3), nullptr);
    h.tap(kRightActionX, kActionY);
    h.step(100);
    ASSERT_NE(h.rt().first<SymptomSingleDeleteConfirm>(), nullptr);
    h.tap(kLeftActionX, kActionY);
    h.step(31);
    EXPECT_FALSE(h.rt().exists<SymptomSingleDeleteConfirm>());
    EXPECT_EQ(h.state().symptoms.symptom_title[3], "Hayfever");
    EXPECT_EQ(h.state().symptoms.symptom_pain_day[3][0], 4);
    EXPECT_EQ(h.savefile(), before);
}

// A slot renamed "Undefined" needs no level before Continue, as a deleted one.
TEST(SymptomsEdit, RenamedToUndefinedTheSlotNeedsNoLevel)
{
    Harness h({.time = kToday, .savefile = savefile_with(kToday, {{{0, {1, 0, 3, 4, 0}}}}, &kNamed)});
    ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
    ASSERT_NE(open_edit(h, 1), nullptr);
    ASSERT_NE(ask_rename(h), nullptr);
    answer_rename(h, "Undefined");
    h.step(40);
    ASSERT_NO_FATAL_FAILURE(enter_todays_from_tracker(h));
    auto* cont = h.rt().first<SymptomsContinue>();
    ASSERT_NE(cont, nullptr);
    EXPECT_TRUE(cont->enabled);
}

TEST(SymptomsRender, EditPopupByDayAndAtNight)
{
    for (const auto& [hour, tag] : {std::pair{12, "day"}, std::pair{22, "night"}}) {
        const DateTime now{2026, 6, 15, hour, 0, 0};
        Harness h({.time = now, .savefile = savefile_with(now, {}, &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
        ASSERT_NE(open_edit(h, 2), nullptr);
        const QImage img(QString::fromStdString(h.render_png(std::string("symptoms_edit_popup_") + tag)));
        // The screen beneath is dimmed by half: the backdrop beside the popup is darker.
        const QColor dim = img.pixelColor(40, 1000);
        const Color bg = hour == 12 ? Color{194, 228, 236} : h.state().pal.col_bg_nighttime_dark;
        // Half black over the backdrop: by day red 194 becomes 97 and blue 236 becomes 118, give
        // or take 4.
        EXPECT_NEAR(dim.red(), bg.r / 2, 4) << tag;
        EXPECT_NEAR(dim.blue(), bg.b / 2, 4) << tag;
    }
}

// The rename's text entry over the tracker: the slot's title in its box on the entry's
// face, drawn over all the rest, which is dimmed beneath it.
TEST(SymptomsRender, RenameEntryByDayAndAtNight)
{
    for (const auto& [hour, tag] : {std::pair{12, "day"}, std::pair{22, "night"}}) {
        SCOPED_TRACE(tag);
        const DateTime now{2026, 6, 15, hour, 0, 0};
        Harness h({.time = now, .savefile = savefile_with(now, {}, &kNamed)});
        ASSERT_NO_FATAL_FAILURE(enter_tracker(h));
        ASSERT_NE(open_edit(h, 2), nullptr);
        ASSERT_NE(ask_rename(h), nullptr);
        const QImage img(QString::fromStdString(h.render_png(std::string("symptoms_rename_entry_") + tag)));
        ASSERT_EQ(img.width(), 1080);
        // The face, 1000 x 420 from its top centre at 14 % of the height, is drawn last.
        const double top = 0.14 * 1920;
        const test::Box face{540 - 500, top, 540 + 500, top + 420};
        const test::Box box{540 - 455, top + 200 - 45, 540 + 455, top + 200 + 45};
        const auto texts = test::drawn_texts(h.rt());
        const auto title = test::find_text(texts, "Rename Symptom");
        ASSERT_TRUE(title.has_value());
        EXPECT_TRUE(title->box.inside(face));
        EXPECT_FALSE(title->box.overlaps(box));
        // The slot's title is the last text drawn (the cursor may stand after it), in the box.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().text.rfind("Headache", 0), 0u) << texts.back().text;
        EXPECT_TRUE(texts.back().box.inside(box));
        // Beside the face the tracker lies dimmed twice, under the popup and under the entry.
        const QColor beside = img.pixelColor(20, 1800);
        EXPECT_LT(beside.lightness(), 90);
    }
}

} // namespace
} // namespace sky::app
