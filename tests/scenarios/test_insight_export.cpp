// The export for the doctor, pressed on the insight screen: the CSV and the one-page PDF
// report in the documents folder under today's date, private, replacing the same day's
// files; a failed write said on the screen and nothing else touched. The report is read
// back with poppler's tools, as a doctor's reader would read it.

#include "screens/insight/insight_export.h"
#include "screens/insight/diary_report.h"
#include "support/drawn_text.h"
#include "test_insight_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <iterator>
#include <sstream>
#include <vector>
#include <sys/stat.h>

namespace sky::app {
namespace {

using namespace insight_test;

const std::string kCsv = "/skyease-diary-2026-06-15.csv", kPdf = "/skyease-report-2026-06-15.pdf";

// A poppler tool's output on a file; empty when it could not be run.
std::string run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

std::string pdf_text(const std::string& path) { return run("pdftotext", {"-layout", QString::fromStdString(path), "-"}); }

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

TEST(InsightExport, WritesTheDiaryAndTheReportPrivatelyAndSaysWhere)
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
              "Saved skyease-report-2026-06-15.pdf\nand skyease-diary-2026-06-15.csv\nin " + h.documents_dir());
    EXPECT_EQ(mode_of(h.documents_dir()), 0700);
    EXPECT_EQ(mode_of(h.documents_dir() + kCsv), 0600);
    EXPECT_EQ(mode_of(h.documents_dir() + kPdf), 0600);
    EXPECT_EQ(h.savefile(), before) << "the export changes nothing in the diary";
    h.step();
    h.render_png("insight_export_done");

    // The table: the header, then 35 days oldest first.
    const std::string csv = read(h.documents_dir() + kCsv);
    const std::string header = "date,Joint Pain,Undefined,Headache,Hayfever,Unspecified,temperature_c,pressure_hpa,"
                               "humidity_pct,wind_ms,clouds_pct,condition,condition_words,place,"
                               "pressure_change_24h_hpa,pollen_alder,pollen_birch,pollen_grass,pollen_mugwort,"
                               "pollen_olive,pollen_ragweed,european_aqi\r\n";
    ASSERT_EQ(csv.substr(0, header.size()), header);
    int rows = 0;
    for (char c : csv)
        rows += c == '\n';
    EXPECT_EQ(rows, 1 + 35);
    const std::string first = "2026-05-12,", last = "2026-06-15,";
    EXPECT_EQ(csv.substr(header.size(), first.size()), first);
    EXPECT_NE(csv.find("\r\n" + last), std::string::npos);
    // A diary of before the pollen: its days end in seven empty cells, never zeros.
    EXPECT_NE(csv.find(",803,broken clouds,\"Brighton, England, United Kingdom\",-6.2,,,,,,,\r\n"), std::string::npos);


    // The report: one page whose text a reader finds: the period, the place, the level
    // names, every day of the period in its table, the insight's words.
    const std::string pdf = h.documents_dir() + kPdf;
    EXPECT_EQ(read(pdf).rfind("%PDF-", 0), 0u);
    const std::string info = run("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const std::string text = pdf_text(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) read nothing";
    for (const char* words : {"Symptom diary", "Period: 17 May 2026 to 15 June 2026 (30 days)",
                              "Brighton, England, United Kingdom", "Mild", "Moderate", "Severe", "Unbearable",
                              "Joint Pain", "Headache", "Hayfever", "Levels day by day", "The days",
                              "What went together", "not why", "Humidity", "Temp.", "Pressure hPa", "24-h change"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    for (int d = 0; d < 30; ++d) {
        const DateTime day = kToday.plus_days(-d);
        EXPECT_NE(text.find(insight::long_date(day)), std::string::npos) << insight::long_date(day);
    }
    EXPECT_EQ(text.find(insight::long_date(kToday.plus_days(-30)) + " "), std::string::npos) << "a day before the period";
    // Joint Pain goes with the humidity in this diary: the insight's clear link is there.
    EXPECT_NE(text.find("Joint Pain: clear link with Humidity"), std::string::npos);
    // Every font it uses is embedded.
    const std::string fonts = run("pdffonts", {QString::fromStdString(pdf)});
    int fonts_listed = 0;
    std::istringstream lines(fonts);
    std::string line;
    for (int k = 0; std::getline(lines, line); ++k) {
        if (k < 2 || line.empty()) continue; // the heading and its rule
        ++fonts_listed;
        // Its columns end in: emb sub uni object ID.
        std::istringstream cells(line);
        std::vector<std::string> cell{std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>()};
        ASSERT_GE(cell.size(), 6u) << line;
        EXPECT_EQ(cell[cell.size() - 5], "yes") << "embedded: " << line;
        EXPECT_EQ(cell[cell.size() - 3], "yes") << "its text mapped to Unicode: " << line;
    }
    EXPECT_GE(fonts_listed, 1) << fonts;
    // Its page as a picture, to look at: an A4 page, white at its margins, ink inside.
    const QString stem = QString(SKYEASE_TEST_OUTPUT_DIR) + "/insight_export_report";
    run("pdftoppm", {"-r", "110", "-png", "-singlefile", QString::fromStdString(pdf), stem});
    const QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 297.0 / 210.0, 0.01);
    EXPECT_EQ(page.pixelColor(5, 5), QColor(255, 255, 255));
}

TEST(InsightExport, TheReportShowsThePressureLineOnItsOwnScaleWhenItIsOn)
{
    for (const bool on : {false, true}) {
        const std::string file = diary_file(35) + "[Preferences]\nGraph Pressure=\"" + (on ? "true" : "false") + "\"\n";
        Harness h({.time = kToday, .savefile = file});
        ASSERT_NO_FATAL_FAILURE(enter_insight(h));
        ASSERT_NO_FATAL_FAILURE(finish_work(h));
        const InsightExport* e = press_export(h);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->result().ok) << e->result().message;
        const std::string text = pdf_text(h.documents_dir() + kPdf);
        ASSERT_FALSE(text.empty());
        // Its scale's unit and its words, only when it is on.
        EXPECT_EQ(text.find("hPa in 24 h") != std::string::npos, on);
        EXPECT_EQ(text.find("change of air pressure") != std::string::npos, on);
        if (!on) continue;
        // The changes here are -6.2 and +1.5 hPa: a scale of 10 hPa either side of 0.
        EXPECT_NE(text.find("+10"), std::string::npos);
        EXPECT_NE(text.find("\u221210"), std::string::npos);
        const QString stem = QString(SKYEASE_TEST_OUTPUT_DIR) + "/insight_export_report_pressure";
        run("pdftoppm", {"-r", "110", "-png", "-singlefile", QString::fromStdString(h.documents_dir() + kPdf), stem});
    }
}

TEST(InsightExport, TheMessageNamesEachFileWholeOnItsOwnLine)
{
    Harness h({.time = kToday, .savefile = diary_file(25)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    ASSERT_NE(press_export(h), nullptr);
    h.step();
    const auto texts = test::drawn_texts(h.rt());
    const auto said = test::find_text_containing(texts, "skyease-report-2026-06-15.pdf");
    ASSERT_TRUE(said.has_value());
    // As high as its lines laid out one by one: the wrapping broke no line, so no name.
    const TextMeasure& m = h.rt().drawn_measure();
    const TextStyle& st = said->style;
    double lines = 0;
    std::istringstream in(said->text);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_LE(m.text_width(line, st.points, st.bold), st.wrap_width) << line;
        lines += m.text_height(line, st.points, st.bold, 0);
    }
    EXPECT_NEAR(m.text_height(said->text, st.points, st.bold, st.wrap_width), lines, 1.0);
    EXPECT_NE(said->text.find("\nand skyease-diary-2026-06-15.csv\n"), std::string::npos);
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
    EXPECT_FALSE(pdf_text(h.documents_dir() + kPdf).empty());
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
    EXPECT_EQ(mode_of(QDir::cleanPath(real).toStdString() + kPdf), 0600);
    EXPECT_TRUE(QFileInfo(docs).isSymLink());
}

TEST(InsightExport, AFailedWriteIsSaidAndTouchesNothingElse)
{
    Harness h({.time = kToday, .savefile = diary_file(25)});
    ASSERT_NO_FATAL_FAILURE(enter_insight(h));
    ASSERT_NO_FATAL_FAILURE(finish_work(h));
    // Today's earlier table stays; the report's name is taken by a folder, so the export
    // cannot finish.
    QDir().mkpath(QString::fromStdString(h.documents_dir() + kPdf));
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
    EXPECT_TRUE(QFileInfo(QString::fromStdString(h.documents_dir() + kPdf)).isDir());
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
