/*
 * Checks how the data folder is chosen, created and published to Application. The environment
 * decides the outcome, so the tests set variables through a scoped helper that restores them. The
 * published path is process-wide state, which the failure test uses to see that a failed Prepare
 * leaves it alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Application.hpp"
#include "engine/storage/DataFolder.hpp"
#include "tests/engine/storage/TempFolder.hpp"

using namespace Engine;
using StorageTest::TempFolder;
using StorageTest::WriteText;

namespace {
// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied before the variable changes, because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null means unset, which differs from set to an empty value.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* what;
        const char* xdg;
        std::optional<std::string> overrideDir;
        std::string expected;
    };
    // The environment paths get "tintora" appended, while an override is taken as the folder
    // itself.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME", "/xdg/data", std::nullopt, "/xdg/data/tintora"},
        {"no XDG_DATA_HOME", nullptr, std::nullopt, "/home/someone/.local/share/tintora"},
        {"relative XDG_DATA_HOME is ignored", "rel/data", std::nullopt, "/home/someone/.local/share/tintora"},
        {"--data-dir wins", "/xdg/data", std::string("/my/dir"), "/my/dir"},
        {"relative --data-dir is made absolute", "/xdg/data", std::string("rel/dir"),
         (std::filesystem::current_path() / "rel/dir").string()},
    };
    EnvVar home("HOME", "/home/someone");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so the old value is back before the next case.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Resolve(c.overrideDir), c.expected);
    }
}

TEST(DataFolder, PrepareCreatesTheFolderAndPublishesIt) {
    TempFolder dir;
    // Neither level exists yet, so Prepare has to create the whole chain.
    EnvVar xdg("XDG_DATA_HOME", (dir / "deep/er").c_str());
    DataFolderResult r = DataFolder::Prepare();
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.path, dir / "deep/er/tintora");
    EXPECT_TRUE(std::filesystem::is_directory(r.path));
    EXPECT_TRUE(std::filesystem::is_empty(r.path)) << "the write probe must be removed";
    EXPECT_EQ(Application::persistentDataPath(), r.path);
}

TEST(DataFolder, PrepareFailsWithAClearMessageWhenTheFolderCannotBeMade) {
    TempFolder dir;
    WriteText(dir / "file", "x");
    Application::SetPersistentDataPath("/untouched");
    // An existing file, a path that runs through a file, and an empty override, which is an error
    // and not a fallback to the environment.
    for (const std::string& bad : {dir / "file", dir / "file/sub", std::string()}) {
        SCOPED_TRACE(bad);
        DataFolderResult r = DataFolder::Prepare(bad);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        // Searching for an empty string always succeeds, so that case would prove nothing.
        if (!bad.empty()) { EXPECT_NE(r.error.find(bad), std::string::npos) << r.error; }
    }
    EXPECT_EQ(Application::persistentDataPath(), "/untouched");
}
