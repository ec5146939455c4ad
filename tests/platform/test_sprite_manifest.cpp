// The manifest read by column name, whatever the order of its columns, and the folder's
// frames found whether the manifest names them or not.
#include "platform/sprite_manifest.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sky;

TEST(SpriteManifest, RowsAreReadByColumnNameSkippingBlanksAndComments)
{
    const ManifestRows rows = parse_manifest("# artists' notes\r\n"
                                             "Frames\tname\tWIDTH\r\n"
                                             "\n"
                                             "3\tsun\t 120 \r\n"
                                             "2\t\t50\n" // no name: skipped
                                             "1\tmoon\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("sun").at("frames"), "3");
    EXPECT_EQ(rows.at("sun").at("width"), "120");
    EXPECT_EQ(rows.at("moon").count("width"), 0u);
    EXPECT_TRUE(parse_manifest("").empty());
}

TEST(SpriteManifest, TheFolderFillsWhatTheManifestLeavesOut)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sprites/sun");
    QDir(dir.path()).mkpath("sprites/moon");
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 30'/>";
    for (const char* f :
         {"sprites/sun/0.svg", "sprites/sun/1.svg", "sprites/moon/0.svg", "sprites/moon/1.svg", "sprites/moon/3.svg"})
        test::write_file(dir.path() + "/" + f, svg);
    test::write_file(dir.path() + "/manifest.tsv", "name\tframes\twidth\theight\torigin_x\torigin_y\n"
                                                   "sun\t3\t100\t80\t10\t20\n");
    const auto sprites = read_sprites(dir.path());
    ASSERT_EQ(sprites.size(), 2u);
    const SpriteSource& sun = sprites.at("sun");
    EXPECT_EQ(sun.info.frames, 3);
    EXPECT_EQ(sun.info.width, 100);
    EXPECT_EQ(sun.info.origin_y, 20);
    ASSERT_EQ(sun.files.size(), 3u);
    EXPECT_TRUE(sun.files[2].isEmpty()); // named but missing: drawn as a placeholder
    const SpriteSource& moon = sprites.at("moon");
    EXPECT_EQ(moon.info.frames, 2); // up to the first gap
    EXPECT_EQ(moon.info.width, 40);
    EXPECT_EQ(moon.info.origin_x, 20);
}

TEST(SpriteManifest, AFrameCountOutOfRangeFallsBackToTheFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sprites/sun");
    test::write_file(dir.path() + "/sprites/sun/0.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>");
    for (const char* count : {"inf", "1e12", "-3", "nan"}) {
        test::write_file(dir.path() + "/manifest.tsv", QByteArray("name\tframes\nsun\t") + count + "\n");
        const auto sprites = read_sprites(dir.path());
        ASSERT_EQ(sprites.count("sun"), 1u);
        EXPECT_EQ(sprites.at("sun").info.frames, 1) << count;
    }
}
