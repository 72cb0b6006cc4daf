/*
 * Picks at compile time which concrete handlers stand behind the three interfaces. With
 * WATERSORT_HANDLERS_Android defined the Android classes are used, otherwise the desktop ones.
 */
#include "platform/HandlerSet.h"

#if defined(WATERSORT_HANDLERS_Android)
#if !__has_include("platform/android/AndroidHandler.h")
#error "WATERSORT_HANDLERS=Android needs the Android handlers in platform/android/"
#endif
#include "platform/android/AdsVivoHandler.h"
#include "platform/android/AnalyticsVivoHandler.h"
#include "platform/android/AndroidHandler.h"
namespace Quorlen::Tools::HandlerSet {
// The handler is created on the first call and the same one is returned later, so a repeated Init
// binds the same object.
IPlatformHandler* PlatformHandler() { return AndroidHandler::Instance(); }
IAdsHandler* AdsHandler() { return AdsVivoHandler::Instance(); }
IAnalyticsHandler* AnalyticsHandler() { return AnalyticsVivoHandler::Instance(); }
}  // namespace Quorlen::Tools::HandlerSet
#else
#include "platform/desktop/AdsDummyHandler.h"
#include "platform/desktop/AnalyticsDummyHandler.h"
#include "platform/desktop/PCHandler.h"
namespace Quorlen::Tools::HandlerSet {
// These signatures must match the Android branch, since callers see only the shared header.
IPlatformHandler* PlatformHandler() { return PCHandler::Instance(); }
IAdsHandler* AdsHandler() { return AdsDummyHandler::Instance(); }
IAnalyticsHandler* AnalyticsHandler() { return AnalyticsDummyHandler::Instance(); }
}  // namespace Quorlen::Tools::HandlerSet
#endif
