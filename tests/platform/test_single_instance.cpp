// The data folder's lock within one process: held until released, then free for the next
// copy (a restart starts it while the old one is still ending). Two real processes are in
// tests/e2e/test_one_app.cpp.
#include "platform/single_instance.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using sky::SingleInstance;

TEST(SingleInstance, HeldUntilReleasedThenFreeForTheNext)
{
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString();
    SingleInstance first(data);
    ASSERT_TRUE(first.acquire());
    ASSERT_TRUE(QFile::exists(dir.filePath(SingleInstance::kLockName)));
    {
        SingleInstance second(data);
        EXPECT_FALSE(second.acquire());
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(SingleInstance::kLockName))) << "a refused start leaves the lock alone";
    first.release();
    EXPECT_FALSE(QFile::exists(dir.filePath(SingleInstance::kLockName)));
    SingleInstance next(data);
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, NoDataFolderHoldsNothing)
{
    SingleInstance none("");
    EXPECT_TRUE(none.acquire());
}
