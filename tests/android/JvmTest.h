#pragma once
// Base of the JVM tests: a clean slate for the game and the host stand-in, the engine log
// collected, and a failure when the VM's JNI checker said anything during the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace androidtest {

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Log lines since SetUp, "LEVEL message".
    std::vector<std::string> logLines;
    bool Logged(const std::string& line) const;
    // Lines containing the text.
    int LoggedContaining(const std::string& text) const;

private:
    int logHandle_ = -1;
};

}  // namespace androidtest
