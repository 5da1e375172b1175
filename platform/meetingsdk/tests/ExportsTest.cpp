/*
 * Checks the loaded sdk module's exports. The first test looks up each of the sixteen entry points
 * with GetProcAddress by its plain name. The second checks that creating the customized-UI manager
 * before initialisation fails and writes null to its out-pointer.
 */
#include <zovider/zovider_sdk.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// GetModuleHandleW does not load anything: it returns null unless the module is already in the
// process.
HMODULE SdkModule()
{
    return GetModuleHandleW(L"sdk.dll");
}

TEST(Exports, AllSixteenFunctionsHaveTheirPlainNames)
{
    // Linking already proves the import library; the names must also be
    // found by GetProcAddress, undecorated, on both targets.
    ASSERT_NE(SdkModule(), nullptr);
    for (const char* name :
         {"InitSDK", "CleanUPSDK", "CreateAuthService", "DestroyAuthService", "CreateMeetingService",
          "DestroyMeetingService", "CreateSettingService", "DestroySettingService", "CreatePreMeetingService",
          "DestroyPreMeetingService", "CreateNetworkConnectionHelper", "DestroyNetworkConnectionHelper",
          "CreateCustomizedUIMgr", "DestroyCustomizedUIMgr", "RetrieveCustomizedResourceHelper", "GetDoroLastError"})
        EXPECT_NE(GetProcAddress(SdkModule(), name), nullptr) << name;
}

TEST(Exports, CustomizedUIManagerBeforeInitAnswersUninitialisedWithNull)
{
    // A non-null starting value shows that the failing call itself writes null, rather than
    // leaving the pointer untouched.
    ZOVIDER::ICustomizedUIMgr* manager = reinterpret_cast<ZOVIDER::ICustomizedUIMgr*>(1);
    EXPECT_EQ(ZOVIDER::CreateCustomizedUIMgr(&manager), ZOVIDER::SDKERR_UNINITIALIZED);
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(ZOVIDER::DestroyCustomizedUIMgr(nullptr), ZOVIDER::SDKERR_SUCCESS);
}

}  // namespace
