#pragma once
// The common fixture with the dialogs' click sound counted.
#include "app/dialogs/DialogManager.hpp"
#include "tests/app/common/CommonTestSupport.hpp"

namespace ShellTest {

class Fixture : public CommonTest::Fixture {
protected:
    void SetUp() override {
        CommonTest::Fixture::SetUp();
        clicks = 0;
        Tintora::Dialogs::DialogManager::SetClickSound([this] { ++clicks; });
    }
    void TearDown() override {
        Tintora::Dialogs::DialogManager::SetClickSound(nullptr);
        CommonTest::Fixture::TearDown();
    }

    int clicks = 0;
};

}  // namespace ShellTest
