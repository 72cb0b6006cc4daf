#include "tests/android/JvmTest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/jni/HostMessages.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppManager.h"
#include "tests/android/HostStandIn.h"
#include "tests/android/TestJvm.h"
#include "tests/support/CleanSlate.h"

namespace androidtest {
namespace {

void ExpectNoJvmComplaints(const char* when) {
    // Taking the output also empties it, so a complaint is reported once, by the first check after
    // it.
    const std::string output = TestJvm::TakeOutput();
    const bool complained = output.find("WARNING") != std::string::npos || output.find("FATAL") != std::string::npos ||
                            output.find("ERROR") != std::string::npos;
    EXPECT_FALSE(complained) << "the JVM complained " << when << ":\n" << output;
}

}  // namespace

void JvmTest::SetUp() {
    ExpectNoJvmComplaints("before the test");
    // The clean slate forgets the Android handlers too: they register their resets.
    testsupport::CleanSlate();
    engine::java::HostMessages::ResetForTests();
    ResetHost();
    logHandle_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& message) {
        logLines.push_back(std::string(engine::LogLevelName(level)) + " " + message);
    });
}

void JvmTest::TearDown() {
    engine::Log::Unsubscribe(logHandle_);
    testsupport::CleanSlate();
    Quorlen::Tools::AppManager::ResetForTests();
    Quorlen::Tools::AdsManager::ResetForTests();
    Quorlen::Tools::AnalyticsManager::ResetForTests();
    engine::java::HostMessages::ResetForTests();
    ExpectNoJvmComplaints("during the test");
}

bool JvmTest::Logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
}

int JvmTest::LoggedContaining(const std::string& text) const {
    // Counts lines, not occurrences: a line with the text in it twice adds one.
    return static_cast<int>(
        std::count_if(logLines.begin(), logLines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace androidtest
