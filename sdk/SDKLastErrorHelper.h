#pragma once

#include <string>
#include <vector>

#include <zovider/zovider_sdk.h>

// The SDK's account of its last error (type, code, description) as the one
// text that failure message boxes show. Every reading is taken from the SDK
// afresh, through the access point, so after the SDK's clean-up nothing of an
// earlier error is shown.
class CSDKLastErrorHelper {
public:
    static CSDKLastErrorHelper& GetInstance();

    // "错误类型: <type>\n错误码: <code>\n错误描述: <description>", or
    // "There is an unknown error." without an initialised SDK. The buffer is
    // the same for every call; its text is valid until the next call.
    const wchar_t* FormatLastError();

    // Takes the SDK's last-error object from the access point (null while the
    // SDK is not initialised); true when there is one.
    bool Init();
    // The text of the error type; empty for a type without a text.
    const std::wstring& GetErrorTypeText();
    int GetErrorCode();
    // Null when the SDK gives no description.
    const wchar_t* GetErrorDescription();

private:
    CSDKLastErrorHelper() = default;
    CSDKLastErrorHelper(const CSDKLastErrorHelper&) = delete;
    CSDKLastErrorHelper& operator=(const CSDKLastErrorHelper&) = delete;

    const ZOVIDER::ISDKLastError* lastError_ = nullptr;
    const wchar_t* description_ = nullptr;
    int code_ = 0;
    std::wstring typeText_;
    std::vector<wchar_t> buffer_;
};
