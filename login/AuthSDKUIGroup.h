#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "sdk/SDKInitAuthWorkFlow.h"

class CSDKInitAuthUIMgr;

// The auth step: authenticates the SDK with the installation's key and secret
// (or by hand, when the layout holds the manual-authentication page).
class CAuthSDKUIGroup : public CAuthSDKWorkFlowUIEvent {
public:
    virtual ~CAuthSDKUIGroup() = default;
    void Init(DuiLib::WindowUiManager& manager, CSDKInitAuthUIMgr* window);
    void AuthWithConfiguredKey();
    // An empty key or secret ends start-up as a refused request does.
    void AuthWithKey(const std::wstring& key, const std::wstring& secret);
    void OnSDKAuthed(ZOVIDER::AuthResult result) override;
    std::wstring GetAuthErrorText(int code) const;
    // The manual-authentication page, when the layout holds it: a click on
    // btn_auth, and on chk_jwttoken_auth (before the box toggles).
    void HandleClick(DuiLib::CControlUI* sender);
    void DoManualAuth();
    void OnJWTCheckClicked();
    // The window is going: no result reaches the group, nor the auth pool its workflow.
    void Uninit();

private:
    DuiLib::CControlUI* page_sdkauth_ = nullptr;
    DuiLib::CControlUI* btn_auth_ = nullptr;
    std::wstring savedSecret_;
    DuiLib::CRichEditUI* edit_sdk_key_ = nullptr;
    DuiLib::CRichEditUI* edit_sdk_secret_ = nullptr;
    DuiLib::CCheckBoxUI* chk_jwttoken_auth_ = nullptr;
    CSDKInitAuthUIMgr* window_ = nullptr;
    CAuthSDKWorkFlow workflow_;
};
