#pragma once
// The three Android handlers created and initialised as AppManager.Init does on the phone, the
// host stand-in's record emptied.
#include "platform/android/AdsVivoHandler.h"
#include "platform/android/AnalyticsVivoHandler.h"
#include "platform/android/AndroidHandler.h"
#include "tests/android/HostStandIn.h"
#include "tests/android/JvmTest.h"
#include "tests/support/CleanSlate.h"

namespace androidtest {

class AndroidHandlersTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        configs.UserProtocolURL = "https://docs.example.com/conditioncn.html";
        configs.PrivacyPolicyURL = "https://docs.example.com/privacycn.html";
        android = Quorlen::Tools::AndroidHandler::Instance();
        ads = Quorlen::Tools::AdsVivoHandler::Instance();
        analytics = Quorlen::Tools::AnalyticsVivoHandler::Instance();
        android->Init(&configs);
        ads->Init(&configs);
        analytics->Init(&configs);
        TakeHostCalls();
    }

    // The host sends a callback; the game takes it at the next frame.
    void HostCallback(const std::string& object, const std::string& method, const std::string& payload = "") {
        HostSend(object, method, payload);
        testsupport::StepFrames(1);
    }

    Quorlen::Tools::AppConfigs configs;
    Quorlen::Tools::AndroidHandler* android = nullptr;
    Quorlen::Tools::AdsVivoHandler* ads = nullptr;
    Quorlen::Tools::AnalyticsVivoHandler* analytics = nullptr;
};

// One expected host call: method and argument values as text.
struct Expected {
    std::string method;
    std::vector<std::string> values;
    bool operator==(const Expected&) const = default;
};

inline std::vector<Expected> AsExpected(const std::vector<HostCall>& calls) {
    std::vector<Expected> out;
    for (const auto& c : calls) out.push_back({c.method, c.Values()});
    return out;
}

inline void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.method << "(";
    for (size_t i = 0; i < e.values.size(); ++i) *os << (i ? ", " : "") << e.values[i];
    *os << ")";
}

}  // namespace androidtest
