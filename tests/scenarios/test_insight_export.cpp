// The export for the doctor, pressed on the insight screen: the CSV and the graph's PNG in
// the documents folder under today's date, private, replacing the same day's files; a
// failed write said on the screen and nothing else touched.

#include "screens/insight/insight_export.h"
#include "test_insight_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <sys/stat.h>

namespace sky::app {
namespace {

using namespace insight_test;

const std::string kCsv = "/skyease-diary-2026-06-15.csv", kPng = "/skyease-graph-2026-06-15.png";

std::string read(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

int mode_of(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

const InsightExport* press_export(Harness& h)
{
    h.tap(kExportX, h.rt().height() - 125);
    return h.rt().first<InsightExport>();
}

TEST(InsightExport, WritesTheDiaryAndTheGraphPrivatelyAndSaysWhere)
{
    Harness h({.time = kToday, .savefile = diary_file(35)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    const std::string before = h.savefile();
    const InsightExport* e = press_export(h);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->exported());
    EXPECT_TRUE(e->result().ok) << e->result().message;
    EXPECT_EQ(e->result().message,
              "Saved skyease-diary-2026-06-15.csv and skyease-graph-2026-06-15.png in " + h.documents_dir());
    EXPECT_EQ(mode_of(h.documents_dir()), 0700);
    EXPECT_EQ(mode_of(h.documents_dir() + kCsv), 0600);
    EXPECT_EQ(mode_of(h.documents_dir() + kPng), 0600);
    EXPECT_EQ(h.savefile(), before) << "the export changes nothing in the diary";
    h.step();
    h.render_png("insight_export_done");

    // The table: the header, then 35 days oldest first.
    const std::string csv = read(h.documents_dir() + kCsv);
    const std::string header = "date,Joint Pain,Undefined,Headache,Hayfever,Unspecified,temperature_c,pressure_hpa,"
                               "humidity_pct,wind_ms,clouds_pct,condition,place,pressure_change_24h_hpa\r\n";
    ASSERT_EQ(csv.substr(0, header.size()), header);
    int rows = 0;
    for (char c : csv)
        rows += c == '\n';
    EXPECT_EQ(rows, 1 + 35);
    const std::string first = "2026-05-12,", last = "2026-06-15,";
    EXPECT_EQ(csv.substr(header.size(), first.size()), first);
    EXPECT_NE(csv.find("\r\n" + last), std::string::npos);
    EXPECT_NE(csv.find(",\"Brighton, England, United Kingdom\",-6.2\r\n"), std::string::npos);

    // The picture: 1080 px wide, the graph's card with the 30-day mode's calendar and lines.
    const QImage png(QString::fromStdString(h.documents_dir() + kPng));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 1080);
    EXPECT_EQ(png.pixelColor(540 - 380, 100 + 300), QColor(255, 255, 255)) << "the card, by day";
    // Today's point at the plot's right end: Joint Pain and Headache both at level 1, the
    // Headache's red drawn over it; 29 days before, Joint Pain's yellow alone at level 4.
    const QColor today = png.pixelColor(540 + 320, 100 + 480 - 82.5);
    EXPECT_TRUE(std::abs(today.red() - 234) < 30 && std::abs(today.green() - 95) < 30 &&
                std::abs(today.blue() - 96) < 30)
        << today.name().toStdString();
    const QColor oldest = png.pixelColor(540 - 320, 100 + 480 - 4 * 82.5);
    EXPECT_TRUE(std::abs(oldest.red() - 254) < 30 && std::abs(oldest.green() - 212) < 40 && oldest.blue() < 160)
        << oldest.name().toStdString();
    png.save(QString(SKYEASE_TEST_OUTPUT_DIR) + "/insight_export_graph.png");
}

TEST(InsightExport, ThePictureNamesThePressureLineWhenItIsOn)
{
    for (const bool on : {false, true}) {
        const std::string file = diary_file(35) + "[Preferences]\nGraph Pressure=\"" + (on ? "true" : "false") + "\"\n";
        Harness h({.time = kToday, .savefile = file});
        ASSERT_NO_FATAL_FAILURE(enter_insight(h));
        ASSERT_NO_FATAL_FAILURE(finish_work(h));
        const InsightExport* e = press_export(h);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->result().ok) << e->result().message;
        const QImage png(QString::fromStdString(h.documents_dir() + kPng));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.width(), 1080);
        // A line more under the legend, dark, left of its words.
        EXPECT_EQ(png.height(), on ? 810 : 760);
        if (on) png.save(QString(SKYEASE_TEST_OUTPUT_DIR) + "/insight_export_graph_pressure.png");
    }
}

TEST(InsightExport, ASecondExportTheSameDayReplacesTheFiles)
{
    Harness h({.time = kToday, .savefile = diary_file(25)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    ASSERT_NE(press_export(h), nullptr);
    const std::string first = read(h.documents_dir() + kCsv);
    h.write_savefile(diary_file(28));
    const InsightExport* e = press_export(h);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->result().ok);
    const std::string second = read(h.documents_dir() + kCsv);
    EXPECT_NE(first, second);
    EXPECT_NE(second.find("2026-05-19,"), std::string::npos); // 27 days before the 15th
    // Only the two files: no temporaries left beside them.
    EXPECT_EQ(QDir(QString::fromStdString(h.documents_dir())).entryList(QDir::Files).size(), 2);
}

// People move their documents elsewhere and link the folder back: the export goes through
// a folder link to a folder of their own, and the link stays.
TEST(InsightExport, GoesThroughAFolderLinkToAFolderOfTheUsersOwn)
{
    Harness h({.time = kToday, .savefile = diary_file(25)});
    const QString docs = QString::fromStdString(h.documents_dir());
    const QString real = QFileInfo(docs).path() + QStringLiteral("/../moved/Skyease");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(docs).path()));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(real), docs));
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    const InsightExport* e = press_export(h);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->result().ok) << e->result().message;
    EXPECT_EQ(read(QDir::cleanPath(real).toStdString() + kCsv).rfind("date,", 0), 0u);
    EXPECT_EQ(mode_of(QDir::cleanPath(real).toStdString() + kPng), 0600);
    EXPECT_TRUE(QFileInfo(docs).isSymLink());
}

TEST(InsightExport, AFailedWriteIsSaidAndTouchesNothingElse)
{
    Harness h({.time = kToday, .savefile = diary_file(25)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    // Today's earlier table stays; the picture's name is taken by a folder, so the export
    // cannot finish.
    QDir().mkpath(QString::fromStdString(h.documents_dir() + kPng));
    QFile old(QString::fromStdString(h.documents_dir() + kCsv));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier export\r\n");
    old.close();
    const std::string before = h.savefile();

    const InsightExport* e = press_export(h);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->result().ok);
    EXPECT_EQ(e->result().message.rfind("Could not export your diary: ", 0), 0u) << e->result().message;
    EXPECT_NE(e->result().message.find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(read(h.documents_dir() + kCsv), "earlier export\r\n");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(h.documents_dir() + kPng)).isDir());
    EXPECT_EQ(QDir(QString::fromStdString(h.documents_dir())).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(h.savefile(), before);
    h.render_png("insight_export_failed");

    // A documents folder that is a file: said too, the file left as it was.
    Harness g({.time = kToday, .savefile = diary_file(25)});
    QDir().mkpath(QFileInfo(QString::fromStdString(g.documents_dir())).path());
    QFile blocker(QString::fromStdString(g.documents_dir()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();
    ASSERT_NO_FATAL_FAILURE(enter_insight(g));
    const InsightExport* f = press_export(g);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->result().ok);
    EXPECT_EQ(read(g.documents_dir()), "x");
}

} // namespace
} // namespace sky::app
